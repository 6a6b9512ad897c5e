// The entries that say where an annotation lies: its points, quadrilaterals and padding.
#pragma once

#include "annots/annot.h"

namespace corvex {

std::vector<Point> PointsOf(const Obj& numbers);
Value ToNumbers(const std::vector<Point>& points);

// `numbers` is an array of coordinates. Setting item number `count` appends.
Point PointAt(const Obj& numbers, int64_t index);
void SetPointAt(const Obj& numbers, int64_t index, Point point);

// Corners are kept in the order in which they are given.
std::vector<Quad> QuadsOf(const Annot& annot);
size_t QuadCount(const Annot& annot);
Quad QuadAt(const Annot& annot, int index);
void SetQuadAt(const Annot& annot, int index, const Quad& quad);
// What a text markup, link or redaction covers: its quadrilaterals, or else its rectangle. Whatever order the
// file has, each starts with the baseline and runs counter-clockwise.
std::vector<Quad> CoveredQuads(const Annot& annot);

// The two ends of a line annotation.
std::array<Point, 2> LineOf(const Annot& line);
void SetLineEnd(const Annot& line, size_t index, Point point);

// /RD as the margins left, below, right and above, which is how readers take it.
Rect PaddingOf(const Annot& annot);
void SetPadding(const Annot& annot, const Rect& padding);
// The rectangle less the padding.
Rect ContentRectOf(const Annot& annot);
// The rectangle grows if it does not hold `content`.
void SetContentRect(const Annot& annot, const Rect& content);

// Sets the rectangle, and moves and scales all of the above with it.
void Resize(const Annot& annot, const Rect& rect);

}  // namespace corvex
