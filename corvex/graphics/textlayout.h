// The one text layout: font fallback, shaping, right-to-left text, line breaking and alignment.
//
//   const TextLayout layout = LayOutText({{"Hello", font, 12}}, {.width = 200});
//   for (const TextLine& line : layout.lines)
//     for (const GlyphRun& run : line.runs) ...  // Tf, a text matrix at run.origin, TJ.
//
// The origin is the top left corner of the text and y grows upwards, so baselines are negative. All spacing
// is in the runs' adjustments; they are to be shown with no character or word spacing.
#pragma once

#include <functional>
#include <limits>

#include "graphics/shapedtext.h"

namespace corvex {

struct TextSpan {
  // UTF-8. CR, LF, CR LF, U+2028 and U+2029 end a line.
  std::string text;
  // Characters that it lacks come from installed fonts, which are embedded in its document.
  Font font;
  double size = 12;
  // In points: after each character, after each space, and above the baseline.
  double char_spacing = 0, word_spacing = 0, rise = 0;
};

// The first three are the values of /Q.
enum class TextAlign { kLeft, kCenter, kRight, kJustify, kLast = kJustify };

struct LayoutOptions {
  // Lines are aligned within it, or within the longest of them if it is infinite.
  double width = std::numeric_limits<double>::infinity();
  TextAlign align = TextAlign::kLeft;
  // Whether lines break at `width`. A word that is longer than a line is broken too.
  bool wrap = true;
  // From baseline to baseline, as a multiple of the font size; 0 to go by the fonts' ascent and descent.
  double line_spacing = 0;
  // Of the first line of each paragraph.
  double indent = 0;
  // False for text that is only measured, so that no glyph is added to a font for it.
  bool keep_glyphs = true;
  // Otherwise the first letter of each paragraph gives its direction.
  bool right_to_left = false;
  // The width of a tab, from where it begins in its line and the width of a space. Without it, four spaces.
  std::function<double(double position, double space)> tab_width;
};

struct TextLine {
  // From left to right.
  std::vector<GlyphRun> runs;
  // The left end of the baseline.
  Point origin;
  // Without the spaces at which it was broken.
  double width = 0;
  // The descent is negative.
  double ascent = 0, descent = 0;
  // The largest font size in it.
  double size = 0;
  // Its bytes within the spans' texts joined, with the spaces and the line end that follow it.
  size_t begin = 0, end = 0;
};

struct TextLayout {
  // An empty text has one empty line, unless there are no spans.
  std::vector<TextLine> lines;
  // Of the longest line, and from the top to the last line's descent.
  double width = 0, height = 0;
};

TextLayout LayOutText(const std::vector<TextSpan>& spans, const LayoutOptions& options = {});
// The width of the longest line when nothing wraps.
double MeasureText(const TextSpan& span);

}  // namespace corvex
