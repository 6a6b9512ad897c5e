#pragma once

#include <vector>

#include "base/subprocess.h"
#include "convert/html/settings.h"

namespace corvex {

struct WebSource {
  // An address or a path; empty where `html` is the page.
  std::string url;
  std::string html;
  WebPageSettings settings;
};

// A control of an HTML form. The printed page has a link to "pagewright:<index>" in its place.
struct WebControl {
  std::string type, name, value;
  bool checked = false;
  std::vector<std::string> options;
};

constexpr std::string_view kMarkerScheme = "pagewright:";

struct PrintedPage {
  // Empty if the page could not be loaded.
  Bytes pdf;
  // Of the page itself, if that was an error.
  int http_status = 0;
  std::vector<WebControl> controls;
  std::vector<std::string> problems;
};

PrintedPage PrintWebPage(const Program& browser, const WebSource& source, const PaperSettings& paper,
                         const WebSession& session);

}  // namespace corvex
