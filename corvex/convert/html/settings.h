// What a client can ask of a conversion from HTML; docs/html.md says what each does.
#pragma once

#include <map>
#include <optional>
#include <string>

namespace corvex {

struct WebProxy {
  enum class Type { kSystem, kNone, kHttp, kSocks5, kLast = kSocks5 };

  Type type = Type::kSystem;
  std::string host;
  int port = 0;
  std::string username, password;
};

struct WebPageSettings {
  enum class OnLoadError { kAbort, kSkip, kIgnore, kLast = kIgnore };

  bool background = true, images = true, scripts = true, print_media = true;
  bool in_outline = true, external_links = true, internal_links = true, forms = false;
  bool stop_slow_scripts = false, log_console = false;
  // Unless it is set, only a page that is itself a local file may read others.
  std::optional<bool> block_local_files;
  int minimum_font_size = 0;
  int script_delay = 0, timeout = 0;  // Milliseconds.
  double zoom = 1;
  std::string encoding, style_sheet, username, password;
  OnLoadError on_load_error = OnLoadError::kAbort;
  WebProxy proxy;
};

struct ContentsSettings {
  bool dotted_lines = true, links = true;
  std::string caption = "Table of Contents";
  int indentation = 15;  // Points for each level.
  double shrink = 0.9;
  std::string xsl;
};

// Lengths are in points.
struct PaperSettings {
  enum class Size { kLetter, kA4, kA3, kA5, kLegal, kTabloid, kLast = kTabloid };

  void SetSize(Size size);
  void SetCustomSize(std::string_view css_width, std::string_view css_height);
  void SetMargins(std::string_view css_top, std::string_view css_bottom, std::string_view css_left,
                  std::string_view css_right);

  double width = 612, height = 792;
  // Until a size is set, the page's own @page rule may choose one.
  bool is_chosen = false;
  bool landscape = false;
  double top = 36, bottom = 36, left = 36, right = 36;
  std::string header, footer;
};

// What goes with the requests to a page's own origin.
struct WebSession {
  std::map<std::string, std::string> cookies, headers;
  std::string cookie_jar;
};

}  // namespace corvex
