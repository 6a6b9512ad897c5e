/*
 * Measures text runs under a text state, and turns distances into TJ numbers and back. Walk is the
 * core: it moves a pen through the pieces, splits off codes with the font and hands each glyph to
 * a visitor. Advance takes the pen it returns, RemoveGlyphs rebuilds the pieces from the pens it
 * reports, and WalkGlyphs adds the origins and boxes for Glyphs and Box.
 */
#include "content/textrun.h"

#include <cmath>

#include "graphics/shapedtext.h"

namespace corvex {
namespace {

// Is asked before the font is: without one, a run shows no glyphs and moves by its adjustments
// alone.
bool HasFont(const GState& state) {
  return state.font.obj().Exists();
}

bool IsVertical(const GState& state) {
  return HasFont(state) && state.font.IsVertical();
}

// From thousandths of the font size to text space.
Matrix GlyphScale(const GState& state) {
  return Matrix::Scaling(state.fontSize * state.horizontalScale / 100000, state.fontSize / 1000);
}

// Calls visit(piece, code, bytes, pen, advance) for each glyph, and returns the pen behind the last (9.4.4).
template <class Visit>
Point Walk(const TextRun& run, const GState& state, Visit visit) {
  const bool vertical = IsVertical(state);
  const Matrix scale = GlyphScale(state);
  Point pen;
  for (const TextRun::Piece& piece : run.pieces) {
    pen = pen + AdjustmentOffset(piece.adjustment, state);
    for (ByteView rest = piece.codes; !rest.empty() && HasFont(state);) {
      const ByteView before = rest;
      // TakeCode shortens `rest`, so the glyph's bytes are what `before` has more than `rest`.
      const CharCode code = state.font.TakeCode(rest);
      const double spacing = state.charSpacing + (code.IsWordSpace() ? state.wordSpacing : 0);
      // scale.a already holds the horizontal scale but the spacing does not, so it is applied
      // here; it plays no part in vertical text.
      const Point advance = vertical ? Point{0, state.font.Vertical(code.code).advance * scale.d + spacing}
                                     : Point{code.width * scale.a + spacing * state.horizontalScale / 100, 0};
      visit(piece, code, before.substr(0, before.size() - rest.size()), pen, advance);
      pen = pen + advance;
    }
  }
  return pen;
}

// Calls visit(glyph) for each glyph laid out.
template <class Visit>
void WalkGlyphs(const TextRun& run, const GState& state, Visit visit) {
  const Font& font = state.font;
  const Matrix scale = GlyphScale(state);
  Walk(run, state,
       [&](const TextRun::Piece& piece, const CharCode& code, ByteView bytes, Point pen, Point advance) {
         const Point origin = pen + Point{0, state.textRise + piece.rise * scale.d};
         const Point corner =
             origin - scale.Apply(font.IsVertical() ? font.Vertical(code.code).position : Point{});
         const Rect box = Rect::Around(corner + scale.Apply(Point{0, font.Descent()}),
                                       corner + scale.Apply(Point{code.width, font.Ascent()}));
         visit(Glyph{code.code, Bytes(bytes), origin, advance, box});
       });
}

}  // namespace

Point AdjustmentOffset(double adjustment, const GState& state) {
  if (adjustment == 0) return {};
  return GlyphScale(state).Apply(IsVertical(state) ? Point{0, -adjustment} : Point{-adjustment, 0});
}

// Undoes AdjustmentOffset: at size 10 and a horizontal scale of 100, an offset of 2 gives -200.
// There is no number for movement across the line, nor where a font size of 0 leaves a scale
// without an inverse.
std::optional<double> AdjustmentFor(Point offset, const GState& state) {
  const Matrix scale = GlyphScale(state);
  if (!scale.IsInvertible()) return std::nullopt;
  Point thousandths = scale.Inverse().Apply(offset);
  if (IsVertical(state)) std::swap(thousandths.x, thousandths.y);
  if (!(std::abs(thousandths.y) < 1e-4)) return std::nullopt;
  return std::abs(thousandths.x) < 1e-4 ? 0 : -thousandths.x;
}

void TextRun::Append(const GlyphRun& run, double& end) {
  // Only the first piece takes the gap, hence the exchange for 0: a gap of 3 at size 12 adds -250
  // to its adjustment.
  double gap = run.origin.x - end;
  for (const auto& [adjustment, codes, rise, spelling] : run.pieces) {
    pieces.push_back({adjustment - std::exchange(gap, 0) * 1000 / run.size, codes,
                      rise + run.origin.y * 1000 / run.size, spelling});
  }
  end = run.origin.x + run.advance;
}

Bytes TextRun::Codes() const {
  Bytes codes;
  for (const Piece& piece : pieces) codes += piece.codes;
  return codes;
}

std::vector<Glyph> TextRun::Glyphs(const GState& state) const {
  std::vector<Glyph> glyphs;
  WalkGlyphs(*this, state, [&](Glyph&& glyph) { glyphs.push_back(std::move(glyph)); });
  return glyphs;
}

std::optional<Rect> TextRun::Box(const GState& state) const {
  std::optional<Rect> box;
  WalkGlyphs(*this, state, [&](Glyph&& glyph) { box = box.value_or(glyph.box).United(glyph.box); });
  return box;
}

Point TextRun::Advance(const GState& state) const {
  return Walk(*this, state, [](const auto&...) {});
}

// Indices count through all pieces, in the order of Glyphs. Taking out the middle one of three
// glyphs that each advance 5 at size 10 leaves a gap of 5, so the third starts a new piece with
// -500. Movement behind the last glyph kept is dropped, which can shorten Advance.
void TextRun::RemoveGlyphs(const GState& state, const std::function<bool(size_t)>& removes) {
  std::vector<Piece> kept;
  size_t index = 0;
  Point end;
  Walk(*this, state, [&](const Piece& piece, const CharCode&, ByteView bytes, Point pen, Point advance) {
    if (removes(index++)) return;
    const double gap = AdjustmentFor(pen - end, state).value_or(0);
    if (kept.empty() || gap != 0 || kept.back().rise != piece.rise) kept.push_back({gap, {}, piece.rise});
    kept.back().codes += bytes;
    end = pen + advance;
  });
  pieces = std::move(kept);
}

}  // namespace corvex
