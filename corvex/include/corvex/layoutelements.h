// Makes a document of pages with placed text, paths and images. docs/content.md describes the JSON.
#pragma once

#include "corvex/types.h"

VLM_BEGIN_DECLS

VLM_Exception VLM_PDFDocCreateFromLayoutEls(VLM_Bytes buf, VLM_PDFDoc* result);

VLM_END_DECLS
