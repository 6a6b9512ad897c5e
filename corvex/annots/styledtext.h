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

// The room that accented capitals need above the first line, for they stand higher than some fonts' ascent.
double Headroom(const TextLayout& layout);

// Text in spans, each with its look.
class StyledText {
 public:
  struct Look {
    Color color;
    bool underline = false, line_through = false;
    // Of the lines that begin with the span, in place of the layout's.
    std::optional<TextAlign> align;
  };

  StyledText() = default;
  StyledText(Font font, double size, Color color, std::string text) {
    Add({std::move(text), std::move(font), size}, {std::move(color)});
  }

  void Add(TextSpan span, Look look);
  TextLayout LayOut(const LayoutOptions& options) const;
  // `matrix` places the top left corner of the layout.
  void Draw(ContentWriter& content, const TextLayout& layout, const Matrix& matrix) const;

 private:
  void DrawRules(ContentWriter& content, const GlyphRun& run, const Matrix& matrix) const;

  std::vector<TextSpan> m_spans;
  std::vector<Look> m_looks;
};

}  // namespace corvex
