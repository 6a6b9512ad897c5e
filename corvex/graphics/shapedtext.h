#pragma once

#include "graphics/font.h"
#include "graphics/spelling.h"

namespace corvex {

// Glyphs of one font that a single TJ operator shows.
struct GlyphRun {
  struct Piece {
    // The number before the string in the TJ array: thousandths of the font size, positive to the left.
    double adjustment = 0;
    Bytes codes;
    // Above the run's baseline, in thousandths too. Only the marks of a spelled syllable have one.
    double rise = 0;
    SyllableSpelling spelling;
  };

  Font font;
  double size = 1;
  // The start of the run's baseline.
  Point origin;
  double width = 0;
  std::vector<Piece> pieces;
  // Which of the laid out spans it comes from, and so which colour it has.
  size_t span = 0;
  // How far showing it moves on: not its width if it ends in a kerned glyph or a moved mark.
  double advance = 0;
};

// Lengths are in thousandths of the font size.
struct ShapedGlyph {
  uint32_t code = 0;
  // The index of the first character that it comes from, and those that it stands for when text is extracted.
  size_t cluster = 0;
  std::u32string text;
  double advance = 0;
  Point offset;
  // It stands in for a character that the font lacks.
  bool is_missing = false;
  SyllableSpelling spelling;
};

// One line of text as the glyphs of one font, from left to right. Lengths are in thousandths of the font
// size.
class ShapedText {
 public:
  // Only a Unicode font (Font::Unicode) has ligatures, kerning and joining; another maps each character.
  enum class Status { kShaped, kUnshaped, kIncomplete };
  enum class Failure { kNone, kUnsupportedFont, kMissingGlyphs };

  static constexpr double kScale = 0.001;

  ShapedText(Font font, std::string text);
  void Hold() const { m_font.Hold(); }

  const Font& font() const { return m_font; }
  const std::string& text() const { return m_text; }
  Failure failure() const { return m_failure; }
  Status status() const { return static_cast<Status>(m_failure); }
  const std::vector<ShapedGlyph>& glyphs() const { return m_glyphs; }
  Point PositionOf(size_t index) const;

  // From the origin. There are several only where marks are raised or lowered.
  std::vector<GlyphRun> Runs(double size) const;

 private:
  Font m_font;
  std::string m_text;
  Failure m_failure = Failure::kNone;
  std::vector<ShapedGlyph> m_glyphs;
  std::vector<double> m_pens;  // Where each glyph starts.
};

}  // namespace corvex
