// How far on the page an element may leave marks.
#pragma once

#include "content/element.h"

namespace corvex {

// For the pixels that anti-aliasing touches, in points.
constexpr double kFringe = 0.5;

// The greater of the lengths that the matrix gives the two unit vectors.
double StretchOf(const Matrix& matrix);
// An image that paints with the fill colour.
bool IsStencil(const Element& element);
// Whether it fills, and whether it strokes.
std::pair<bool, bool> InksOf(const Element& element);
// Element::Bounds, with room for overhanging glyphs, mitred corners and the fringe.
std::optional<Rect> ReachOf(const Element& element);

}  // namespace corvex
