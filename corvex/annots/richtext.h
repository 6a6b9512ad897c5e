// The style strings and rich text of ISO 32000-1, 12.7.3.4.
#pragma once

#include "annots/styledtext.h"

namespace corvex {

// #rgb, #rrggbb or rgb(r, g, b).
std::optional<Color> ParseCssColor(std::string_view text);

struct TextStyle {
  // Applies CSS declarations; those that it does not know change nothing.
  void Apply(std::string_view css);
  Font FontFor(const Annot& annot) const;

  // A name as FindFont takes it.
  std::string font_name;
  double size = kDefaultFontSize;
  bool bold = false, italic = false;
  Color color;
  TextAlign align = TextAlign::kLeft;
  bool underline = false, line_through = false;
  // Above the baseline.
  double rise = 0;
};

// Nothing if the text is malformed. The alignment of its first paragraph is left in `style`.
std::optional<StyledText> ParseRichText(const Annot& annot, std::string_view xhtml, TextStyle& style);

}  // namespace corvex
