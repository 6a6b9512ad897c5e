/*
 * Finds fonts by name, and lays out and draws text whose spans differ in look. Spans and looks are
 * two parallel lists: Add extends both, and the span index that the layout leaves in each run
 * leads back to the look. LayOut must come before Draw, on the same object and with no other text
 * in between, because the runs carry only that index.
 */
#include "annots/styledtext.h"

#include <cmath>

#include "sdf/document.h"

namespace corvex {
namespace {

// In the order of StandardFont.
constexpr std::string_view kShortNames[] = {"TiRo", "TiBo", "TiIt", "TiBI", "Helv", "HeBo", "HeOb",
                                            "HeBO", "Cour", "CoBo", "CoOb", "CoBO", "Symb", "ZaDb"};

// As shares of the font size.
constexpr double kLeastAscent = 0.9, kRuleWidth = 0.06, kUnderlineHeight = -0.15, kStrikeHeight = 0.25;

// How much of a line's spare room is to its left.
double ShareToTheLeft(TextAlign align) {
  return align == TextAlign::kCenter ? 0.5 : align == TextAlign::kRight ? 1 : 0;
}

}  // namespace

Font FindFont(const Annot& annot, const std::string& name) {
  Document& document = annot.document();
  // The annotation's own resources win over the form's, and either wins over the built-in short
  // names below.
  for (const Obj& resources : {annot.obj().Inherited("DR"), document.Catalog()["AcroForm"]["DR"]}) {
    if (const Obj font = resources["Font"][name]; font.IsDict()) return Font(font);
  }
  if (const auto found = std::ranges::find(kShortNames, name); found != std::end(kShortNames))
    return Font::Standard(document, static_cast<StandardFont>(found - kShortNames));
  return name.empty() ? Font::Standard(document) : Font::Named(document, name);
}

// With a first line of size 12 and an ascent of 8.6 this is 10.8 - 8.6 = 2.2; a taller ascent
// gives 0.
double Headroom(const TextLayout& layout) {
  return layout.lines.empty() ? 0
                              : std::max(kLeastAscent * layout.lines[0].size - layout.lines[0].ascent, 0.0);
}

void StyledText::Add(TextSpan span, Look look) {
  // A colour without components would paint nothing, so it becomes black.
  if (look.color.components.empty()) look.color = {{0}};
  m_spans.push_back(std::move(span));
  m_looks.push_back(std::move(look));
}

TextLayout StyledText::LayOut(const LayoutOptions& options) const {
  TextLayout layout = LayOutText(m_spans, options);
  for (TextLine& line : layout.lines) {
    // The span of a line's first run decides for the whole line. Without a finite width there is
    // no spare room to share out.
    const auto own = line.runs.empty() ? std::nullopt : m_looks[line.runs[0].span].align;
    if (!own || !std::isfinite(options.width)) continue;
    // The lines are already placed by the layout's alignment, so only the difference is added: 80
    // to spare, centred in a left-aligned layout, moves by 40. A line that is too wide stays put.
    const double shift =
        std::max(options.width - line.width, 0.0) * (ShareToTheLeft(*own) - ShareToTheLeft(options.align));
    line.origin.x += shift;
    // Runs hold origins of their own and would otherwise stay behind.
    for (GlyphRun& run : line.runs) run.origin.x += shift;
  }
  return layout;
}

void StyledText::Draw(ContentWriter& content, const TextLayout& layout, const Matrix& matrix) const {
  if (layout.lines.empty()) return;
  content.Save().BeginText();
  for (const TextLine& line : layout.lines) {
    for (const GlyphRun& run : line.runs) content.SetFillColor(m_looks[run.span].color).ShowRun(run, matrix);
  }
  content.EndText();
  // A second pass, because paths may not be painted inside a text object.
  for (const TextLine& line : layout.lines) {
    for (const GlyphRun& run : line.runs) DrawRules(content, run, matrix);
  }
  content.Restore();
}

void StyledText::DrawRules(ContentWriter& content, const GlyphRun& run, const Matrix& matrix) const {
  const Look& look = m_looks[run.span];
  const auto rule = [&](double height) {
    // Measured from the baseline: at size 10 an underline reaches from -1.5 to -0.9.
    const Point start = run.origin + Point{0, height * run.size};
    const Rect box = Rect::Around(start, start + Point{run.width, kRuleWidth * run.size});
    content.SetFillColor(look.color).Fill(Path::Of(box).Transformed(matrix));
  };
  if (look.underline) rule(kUnderlineHeight);
  if (look.line_through) rule(kStrikeHeight);
}

}  // namespace corvex
