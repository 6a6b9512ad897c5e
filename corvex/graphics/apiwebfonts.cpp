#include "base/serve.h"
#include "base/settings.h"
#include "corvex/webfonts.h"

using namespace corvex;

VLM_Exception VLM_WebFontDownloaderSetCustomWebFontURL(VLM_UString url) {
  return Serve([](const std::string& address) { settings::web_font_url.Set(address); }, url);
}
