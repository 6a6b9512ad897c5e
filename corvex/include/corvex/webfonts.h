// Fonts that are fetched for documents that do not embed them.
#pragma once

#include "corvex/types.h"

VLM_BEGIN_DECLS

VLM_Exception VLM_WebFontDownloaderSetCustomWebFontURL(VLM_UString url);

VLM_END_DECLS
