// Fonts from a web server of the client's.
#pragma once

#include "corvex/types.h"

// Steers font downloads; no call takes a handle or a document, so the address, the switch and the
// cache cannot differ between documents.
VLM_BEGIN_DECLS

VLM_Exception VLM_WebFontDownloaderIsAvailable(VLM_Bool* result);
VLM_Exception VLM_WebFontDownloaderSetCustomWebFontURL(VLM_UString url);
VLM_Exception VLM_WebFontDownloaderEnableDownloads(void);
VLM_Exception VLM_WebFontDownloaderDisableDownloads(void);
VLM_Exception VLM_WebFontDownloaderPreCacheAsync(void);
VLM_Exception VLM_WebFontDownloaderClearCache(void);

VLM_END_DECLS
