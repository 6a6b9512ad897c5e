#pragma once

#include "annots/annot.h"
#include "annots/defaultappearance.h"
#include "content/contentwriter.h"
#include "graphics/textlayout.h"

namespace corvex {

constexpr double kDefaultFontSize = 12;

// The font that a name in /DA stands for: a resource of the annotation or the form, one of the customary
// short names such as Helv, or the name of a font.
Font FindFont(const Annot& annot, const std::string& name);

// Text in spans, each with its colour.
class StyledText {
 public:
  StyledText() = default;
  StyledText(Font font, double size, Color color, std::string text) {
    Add(std::move(font), size, std::move(color), std::move(text));
  }

  void Add(Font font, double size, Color color, std::string text);
  TextLayout LayOut(const LayoutOptions& options) const { return LayOutText(m_spans, options); }
  // `matrix` places the top left corner of the layout.
  void Draw(ContentWriter& content, const TextLayout& layout, const Matrix& matrix) const;

 private:
  std::vector<TextSpan> m_spans;
  std::vector<Color> m_colors;
};

}  // namespace corvex
