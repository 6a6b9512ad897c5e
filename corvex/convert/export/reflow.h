// A page as HTML that wraps to any width (docs/export.md).
#pragma once

#include "convert/export/picture.h"
#include "convert/export/svg.h"
#include "sdf/document.h"

namespace corvex {

class Options;

struct ReflowZone {
  enum class Type { kContent, kImage, kIgnored };

  // None for the empty text, and for an empty list or object.
  static std::vector<ReflowZone> Parse(std::string_view json);

  Rect box;  // In default user space.
  Type type;
};

struct Reflow {
  Reflow(const Page& reflowed, std::string_view json_zones);
  void Hold() const { page.Hold(); }

  // A whole HTML file.
  std::string Html() const;
  // A `section` element, which is also well-formed XML.
  std::string Section() const;

  DocumentPtr document;
  Page page;
  std::vector<ReflowZone> zones;

  bool include_images = true, include_markup = true, include_boxes = false;
  bool hide_background_images = true, hide_images_under_text = false, hide_images_under_invisible_text = true;
  bool keep_text_on_images = false;
  std::string font_family, custom_styles;
  std::string message_when_empty, message_when_failed;

  PictureOptions pictures;
  std::function<std::string(const Picture&)> picture_address = &Picture::DataUri;
  PageAddress page_address;
};

// The style sheet that sections need.
extern const std::string_view kReflowStyles;

// `styles` is CSS, and `body` markup.
std::string HtmlFile(std::string_view title, std::string_view styles, std::string_view body,
                     std::string_view viewport = "width=device-width, initial-scale=1");

}  // namespace corvex
