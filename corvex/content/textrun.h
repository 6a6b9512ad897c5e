#pragma once

#include <functional>

#include "content/gstate.h"
#include "graphics/spelling.h"

namespace corvex {

struct GlyphRun;

// Lengths are in text space, from the origin of the run's matrix.
struct Glyph {
  uint32_t code = 0;
  Bytes bytes;
  Point origin;
  // To the next glyph, with the spacing.
  Point advance;
  // As wide as the glyph's width, and from the font's descent to its ascent.
  Rect box;
};

// Codes that are shown one after the other (ISO 32000-1, 9.4.3). What they mean and measure depends on the
// text state, which the functions take.
struct TextRun {
  // The numbers are thousandths of the font size.
  struct Piece {
    // Moves back before the codes are shown, as in a TJ array.
    double adjustment = 0;
    Bytes codes;
    double rise = 0;
    SyllableSpelling spelling;
  };

  // Appends laid out glyphs where they belong, given that the run so far ends at `end`, which is moved on.
  void Append(const GlyphRun& run, double& end);

  Bytes Codes() const;
  std::vector<Glyph> Glyphs(const GState& state) const;
  // What the boxes of all glyphs cover, without keeping them; nothing if there are none.
  std::optional<Rect> Box(const GState& state) const;
  // From the start of the run to its end, in text space.
  Point Advance(const GState& state) const;
  // Takes glyphs out, by their index, and leaves the others where they are.
  void RemoveGlyphs(const GState& state, const std::function<bool(size_t)>& removes);

  // A reader gives one piece for each string.
  std::vector<Piece> pieces;
  // The text matrix at the start; of a new line, that of the line before.
  Matrix matrix;
  // Whether the content states the matrix here, rather than going on from what came before.
  bool hasMatrix = false;
};

// How far the number of a TJ array moves, in text space.
Point AdjustmentOffset(double adjustment, const GState& state);
// The number that moves by `offset` along the line; nothing if no number can.
std::optional<double> AdjustmentFor(Point offset, const GState& state);

// Where the next run and the next line of a text object start (9.4.2).
struct TextCursor {
  void MoveTo(Matrix matrix) { pen = line = matrix; }
  void NewLine(Point offset) { MoveTo(Matrix::Translation(offset.x, offset.y) * line); }
  void Advance(Point offset) { pen = Matrix::Translation(offset.x, offset.y) * pen; }

  Matrix pen, line;
};

}  // namespace corvex
