// From glyphs as a page draws them to lines in the order in which a person reads them.
#pragma once

#include "text/pagetext.h"

namespace corvex {

struct DrawnGlyph {
  std::u32string text;
  Quad quad;
  Point origin;
  Point direction;  // Of length 1.
  double advance = 0;
  double size = 0;
  uint32_t style = 0;
  // Of replacement text, in which a space counts however narrow it is.
  bool respelled = false;
};

// A stretch of one line with no wide gap in it.
struct Fragment {
  // Where a point lies along the line, and above it.
  double Along(Point p) const { return p.x * direction.x + p.y * direction.y; }
  double Across(Point p) const { return p.y * direction.x - p.x * direction.y; }
  bool IsParallel(Point other) const { return Along(other) > 0.995; }

  std::vector<const DrawnGlyph*> glyphs;  // From left to right, spaces included.
  Point direction;
  double start = 0, end = 0, baseline = 0, size = 0;
  int paragraph = 0, flow = 0;
};

// In the order in which they were drawn. Text that is printed twice over for boldness counts once.
std::vector<Fragment> FindFragments(const std::vector<DrawnGlyph>& glyphs);

// Numbers their paragraphs and flows and, with `reorder`, sorts them into reading order.
void ArrangeFragments(std::vector<Fragment>& fragments, bool reorder, bool right_to_left);

// Finds the words and fills in all but the styles. `right_to_left` decides lines that mix directions.
void SpellOut(const std::vector<Fragment>& fragments, bool right_to_left, PageText& page);

}  // namespace corvex
