#include "annots/styledtext.h"

#include "sdf/document.h"

namespace corvex {
namespace {

// In the order of StandardFont.
constexpr std::string_view kShortNames[] = {"TiRo", "TiBo", "TiIt", "TiBI", "Helv", "HeBo", "HeOb",
                                            "HeBO", "Cour", "CoBo", "CoOb", "CoBO", "Symb", "ZaDb"};

}  // namespace

Font FindFont(const Annot& annot, const std::string& name) {
  Document& document = annot.document();
  for (const Obj& resources : {annot.obj().Inherited("DR"), document.Catalog()["AcroForm"]["DR"]}) {
    if (const Obj font = resources["Font"][name]; font.IsDict()) return Font(font);
  }
  if (const auto found = std::ranges::find(kShortNames, name); found != std::end(kShortNames))
    return Font::Standard(document, static_cast<StandardFont>(found - kShortNames));
  return name.empty() ? Font::Standard(document) : Font::Named(document, name);
}

void StyledText::Add(Font font, double size, Color color, std::string text) {
  m_spans.push_back({std::move(text), std::move(font), size});
  m_colors.push_back(color.components.empty() ? Color{{0}} : std::move(color));
}

void StyledText::Draw(ContentWriter& content, const TextLayout& layout, const Matrix& matrix) const {
  if (layout.lines.empty()) return;
  content.Save().BeginText();
  for (const TextLine& line : layout.lines) {
    for (const GlyphRun& run : line.runs) content.SetFillColor(m_colors[run.span]).ShowRun(run, matrix);
  }
  content.EndText().Restore();
}

}  // namespace corvex
