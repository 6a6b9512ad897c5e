#include "content/textreplacement.h"

#include <cmath>
#include <deque>
#include <numbers>

#include "content/rewrite.h"
#include "graphics/textlayout.h"

namespace corvex {
namespace {

// In multiples of the font size: how far a glyph may lie off the baseline or behind the one before it, and
// the gaps that stand for a space and that part two columns.
constexpr double kBaselineSlack = 0.5, kOverlap = 1, kWordGap = 0.15, kColumnGap = 4;

bool IsLegibleRun(const Element& element) {
  return element.type == ElementType::kText && element.state.font.obj() && element.state.fontSize != 0 &&
         element.state.horizontalScale != 0 && element.TextToPage().IsInvertible();
}

Font FontFor(Document& document, const Font& old, const std::string& text) {
  std::string printable = text;
  std::erase_if(printable,
                [](char character) { return character == '\n' || character == '\r' || character == '\t'; });
  if (old.type() != Font::Type::kType3 && old.CanEncode(printable)) return old;
  return Font::Named(document, old.PlainName(), old.IsBold(), old.IsItalic(), printable);
}

// The size at which another font looks as large. The glyphs of a Type 3 font can be of any size.
double ApparentSize(const GState& state) {
  const double widest = state.font.type() == Font::Type::kType3 ? state.font.MaxWidth() / 1000 : 1;
  return state.fontSize * (widest > 2 || (widest > 0 && widest < 0.25) ? widest : 1);
}

Matrix FromUnitSize(const GState& state) {
  const double size = ApparentSize(state);
  return Matrix::Scaling(size * state.horizontalScale / 100, size);
}

// A Type 3 font may be drawn upside down, under a text matrix that makes up for it.
Matrix Upright(const Element& run) {
  const bool mirrored = run.state.font.type() == Font::Type::kType3 && run.TextToPage().Determinant() < 0;
  return Matrix::Scaling(1, mirrored ? -1 : 1);
}

// Writes a layout of size 1 in the state of `model`. `matrix` is the text matrix of its origin.
void WriteLayout(ElementWriter& writer, const TextLayout& layout, Element model, const Matrix& matrix) {
  const Matrix scale = FromUnitSize(model.state);
  model.state.fontSize = scale.d;
  model.state.charSpacing = model.state.wordSpacing = model.state.textRise = 0;
  for (const TextLine& line : layout.lines) {
    for (const GlyphRun& run : line.runs) {
      const Point origin = scale.Apply(run.origin);
      model.state.font = run.font;
      model.text = {{}, Matrix::Translation(origin.x, origin.y) * matrix};
      model.text.hasMatrix = true;
      for (const auto& [adjustment, codes, rise, spelling] : run.pieces)
        model.text.pieces.push_back({adjustment, codes, rise, spelling});
      writer.Write(model);
    }
  }
}

// A glyph of the page, and what is to become of it. Points are on the page.
struct PlacedGlyph {
  Point start, end;
  // Along the line, as long as the font size.
  Point em;
  std::string text;
  const GState* state;

  bool removed = false;
  Point shift;
  // What is written at its start.
  std::unique_ptr<TextLayout> replacement;
};

// How far `glyph` begins behind the end of `before`, in font sizes. Nothing if it is not on the same line.
std::optional<double> GapBetween(const PlacedGlyph& before, const PlacedGlyph& glyph) {
  const Matrix line{before.em.x, before.em.y, -before.em.y, before.em.x, before.end.x, before.end.y};
  if (!line.IsInvertible()) return std::nullopt;
  const Point gap = line.Inverse().Apply(glyph.start);
  return std::abs(gap.y) < kBaselineSlack && gap.x > -kOverlap ? std::optional(gap.x) : std::nullopt;
}

class Substituter {
 public:
  explicit Substituter(const Page& page);

  // Returns whether anything was found.
  bool Plan(const std::vector<TextSubstitution>& substitutions);
  void Apply();

 private:
  void Collect(const Element& run);
  void JoinText();
  void Replace(size_t first, size_t last, const std::string& text);
  bool IsSpacingUndone(size_t first, size_t last, double spacing) const;
  void ShiftRestOfLine(size_t last, Point shift);
  void WriteRun(const Element& run, std::span<const PlacedGlyph> glyphs, ElementWriter& writer) const;

  Page m_page;
  std::deque<GState> m_states;
  // In the order of the content.
  std::vector<PlacedGlyph> m_glyphs;
  // Their text, with the spaces and line ends that their positions stand for, and the glyph of each byte.
  std::string m_text;
  std::vector<size_t> m_glyphAt;
};

Substituter::Substituter(const Page& page) : m_page(page) {
  ElementReader(page).ForEach([this](const Element& element) {
    if (IsLegibleRun(element)) Collect(element);
  });
  JoinText();
}

void Substituter::Collect(const Element& run) {
  if (m_states.empty() || !m_states.back().DifferencesFrom(run.state).empty()) m_states.push_back(run.state);
  const Matrix to_page = run.TextToPage();
  const Point along = run.state.font.IsVertical() ? Point{0, -1} : Point{1, 0};
  const Point em = to_page.Apply(FromUnitSize(run.state).Apply(along)) - to_page.Apply(Point{});
  for (const Glyph& glyph : run.Glyphs()) {
    m_glyphs.push_back({to_page.Apply(glyph.origin), to_page.Apply(glyph.origin + glyph.advance), em,
                        run.state.font.ToText(glyph.bytes), &m_states.back()});
  }
}

void Substituter::JoinText() {
  for (size_t i = 0; i < m_glyphs.size(); ++i) {
    const std::optional<double> gap = i > 0 ? GapBetween(m_glyphs[i - 1], m_glyphs[i]) : 0;
    if (!gap) m_text += '\n';
    if (gap > kWordGap && !m_text.ends_with(' ') && m_glyphs[i].text != " ") m_text += ' ';
    m_text += m_glyphs[i].text;
    m_glyphAt.resize(m_text.size(), i);
  }
}

bool Substituter::Plan(const std::vector<TextSubstitution>& substitutions) {
  bool found = false;
  for (size_t at = 0; at < m_text.size();) {
    const TextSubstitution* longest = nullptr;
    for (const TextSubstitution& substitution : substitutions) {
      if (substitution.sought.size() > (longest ? longest->sought.size() : 0) &&
          std::string_view(m_text).substr(at).starts_with(substitution.sought))
        longest = &substitution;
    }
    if (!longest || m_glyphs[m_glyphAt[at]].removed) {
      ++at;
      continue;
    }
    Replace(m_glyphAt[at], m_glyphAt[at + longest->sought.size() - 1], longest->replacement);
    at += longest->sought.size();
    found = true;
  }
  return found;
}

void Substituter::Replace(size_t first, size_t last, const std::string& text) {
  for (size_t i = first; i <= last; ++i) m_glyphs[i].removed = true;
  PlacedGlyph& glyph = m_glyphs[first];
  const GState& state = *glyph.state;
  const double size = ApparentSize(state);
  TextSpan span{text, FontFor(m_page.document(), state.font, text), 1, state.charSpacing / size,
                state.wordSpacing / size};
  Point end = m_glyphs[last].end;
  if (IsSpacingUndone(first, last, span.char_spacing))
    end = end - glyph.em * std::exchange(span.char_spacing, 0);
  glyph.replacement = std::make_unique<TextLayout>(LayOutText({span}));
  ShiftRestOfLine(last, glyph.start + glyph.em * glyph.replacement->lines.back().width - end);
}

// Some programs set a character spacing for the sake of one gap, and take it back between the other glyphs.
bool Substituter::IsSpacingUndone(size_t first, size_t last, double spacing) const {
  double gaps = 0;
  for (size_t i = first; i < last; ++i) gaps += GapBetween(m_glyphs[i], m_glyphs[i + 1]).value_or(0);
  const double spaced = spacing * static_cast<double>(last - first);
  return std::abs(spaced + gaps) < std::abs(spaced) / 2;
}

// Another column stays where it is, unless the text would run into it.
void Substituter::ShiftRestOfLine(size_t last, Point shift) {
  const Point em = m_glyphs[last].em;
  const double ems = (shift.x * em.x + shift.y * em.y) / (em.x * em.x + em.y * em.y);
  for (size_t i = last + 1; i < m_glyphs.size(); ++i) {
    const std::optional<double> gap = GapBetween(m_glyphs[i - 1], m_glyphs[i]);
    if (!gap || (*gap > kColumnGap && *gap > ems + kWordGap)) return;
    m_glyphs[i].shift = m_glyphs[i].shift + em * ems;
  }
}

void Substituter::Apply() {
  std::span<const PlacedGlyph> rest = m_glyphs;
  RewritePage(m_page, [&](const Element& element, ElementWriter& writer) {
    if (!IsLegibleRun(element)) return Edit::kKeep;
    const std::span glyphs = rest.first(std::min(element.Glyphs().size(), rest.size()));
    rest = rest.subspan(glyphs.size());
    if (std::ranges::none_of(
            glyphs, [](const PlacedGlyph& glyph) { return glyph.removed || glyph.shift != Point{}; }))
      return Edit::kKeep;
    WriteRun(element, glyphs, writer);
    return Edit::kRemove;
  });
}

// Writes the stretches of glyphs that stay, and the replacements between them.
void Substituter::WriteRun(const Element& run, std::span<const PlacedGlyph> glyphs,
                           ElementWriter& writer) const {
  const Matrix to_text = run.TextToPage().Inverse();
  const auto moved = [&](Point offset) { return Matrix::Translation(offset.x, offset.y) * run.text.matrix; };
  for (size_t begin = 0, end = 1; begin < glyphs.size(); begin = end++) {
    const PlacedGlyph& glyph = glyphs[begin];
    if (glyph.replacement) {
      const Point top = FromUnitSize(run.state).Apply(Point{0, -glyph.replacement->lines.front().origin.y});
      const Matrix start = Upright(run) * moved(to_text.Apply(glyph.start + glyph.shift));
      WriteLayout(writer, *glyph.replacement, run, Matrix::Translation(top.x, top.y) * start);
    }
    if (glyph.removed) continue;
    while (end < glyphs.size() && !glyphs[end].removed && glyphs[end].shift == glyph.shift) ++end;
    Element stretch = run;
    stretch.text.RemoveGlyphs(run.state, [&](size_t index) { return index < begin || index >= end; });
    stretch.text.matrix = moved(to_text.Apply(glyph.shift) - to_text.Apply(Point{}));
    writer.Write(stretch);
  }
}

// Returns the first run that lost a glyph.
std::optional<Element> RemoveTextIn(const Page& page, const Rect& region) {
  std::optional<Element> first;
  RewritePage(page, [&](Element& element, ElementWriter&) {
    if (!IsLegibleRun(element)) return Edit::kKeep;
    const std::vector<Glyph> glyphs = element.Glyphs();
    const auto inside = [&](const Glyph& glyph) {
      return region.Contains(element.TextToPage().Apply(glyph.box.Center()));
    };
    if (std::ranges::none_of(glyphs, inside)) return Edit::kKeep;
    if (!first) first = element;
    element.text.RemoveGlyphs(element.state, [&](size_t index) { return inside(glyphs[index]); });
    return Edit::kChange;
  });
  return first;
}

// The quarter turn that is nearest to the direction in which a run reads.
Matrix ReadingDirection(const Element& run) {
  const Matrix m = FromUnitSize(run.state) * run.TextToPage();
  constexpr double kQuarter = std::numbers::pi / 2;
  return Matrix::Rotation(std::round(std::atan2(m.b, m.a) / kQuarter) * kQuarter);
}

}  // namespace

void SubstituteText(const Page& page, const std::vector<TextSubstitution>& substitutions) {
  Substituter substituter(page);
  if (substituter.Plan(substitutions)) substituter.Apply();
}

void ReplaceTextIn(const Page& page, const Rect& region, const std::string& text) {
  constexpr double kDefaultSize = 12, kLeastSize = 3, kShrinking = 0.93;
  Document& document = page.document();
  const std::optional<Element> old = RemoveTextIn(page, region);
  if (text.empty()) return;

  Element model{ElementType::kText};
  model.state.fontSize = kDefaultSize;
  Matrix turn = Matrix::Rotation(page.Rotation() * std::numbers::pi / 2);
  if (old) {
    const Matrix to_page = old->TextToPage();
    model.state.fontSize = std::abs(ApparentSize(old->state)) * Point{to_page.c, to_page.d}.Length();
    model.state.fill = old->state.fill;
    turn = ReadingDirection(*old);
  }
  const Font font = model.state.font =
      FontFor(document, old ? old->state.font : Font::Standard(document), text);
  const Rect box = turn.Inverse().Apply(region);
  double& size = model.state.fontSize;
  size = std::min({size, box.Height(), kDefaultMediaBox.y2});
  const auto lay_out = [&] { return LayOutText({{text, font, 1}}, {.width = box.Width() / size}); };
  TextLayout layout = lay_out();
  for (; layout.height * size > box.Height() && size > kLeastSize; layout = lay_out()) size *= kShrinking;

  ElementWriter writer(document);
  WriteLayout(writer, layout, model, Matrix::Translation(box.x1, box.y2) * turn);
  writer.content().PlaceOnPage(page.obj(), Placement::kOver);
}

}  // namespace corvex
