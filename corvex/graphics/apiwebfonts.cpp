/*
 * Passes the web font settings and cache calls on to web_fonts through Serve, with one setter
 * behind both enabling and disabling.
 */
#include "base/serve.h"
#include "corvex/webfonts.h"
#include "graphics/webfonts.h"

using namespace corvex;

// The answer is constant: it stays true after VLM_WebFontDownloaderDisableDownloads.
VLM_Exception VLM_WebFontDownloaderIsAvailable(VLM_Bool* result) {
  return Serve(result, [] { return true; });
}

VLM_Exception VLM_WebFontDownloaderSetCustomWebFontURL(VLM_UString url) {
  return Serve(web_fonts::SetAddress, url);
}

VLM_Exception VLM_WebFontDownloaderEnableDownloads() {
  return Serve([] { web_fonts::SetDownloading(true); });
}

VLM_Exception VLM_WebFontDownloaderDisableDownloads() {
  return Serve([] { web_fonts::SetDownloading(false); });
}

VLM_Exception VLM_WebFontDownloaderPreCacheAsync() {
  return Serve(web_fonts::PreCache);
}

VLM_Exception VLM_WebFontDownloaderClearCache() {
  return Serve(web_fonts::ClearCache);
}
