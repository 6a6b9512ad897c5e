/*
 * Estimates how far the marks of an element extend on the page, by widening its bounds with
 * margins taken from its graphics state. Lengths in the element's own units are brought to the
 * page by the greater stretch of its matrix.
 */
#include "edit/reach.h"

#include <cmath>

namespace corvex {

using enum ElementType;

double StretchOf(const Matrix& m) {
  return std::max(std::hypot(m.a, m.b), std::hypot(m.c, m.d));
}

bool IsStencil(const Element& element) {
  if (!element.IsImage()) return false;
  return (element.type == kImage ? element.object : element.inlineImage->dictionary)["ImageMask"].AsBool();
}

std::pair<bool, bool> InksOf(const Element& element) {
  if (element.type == kPath) return {element.painting.fill, element.painting.stroke};
  if (element.type != kText) return {element.Paints(), false};
  // Modes 4 to 7 repeat 0 to 3 and add clipping, so 6 counts as 2, which fills and strokes, and 7
  // as 3, which does neither.
  const int mode = static_cast<int>(element.state.textRenderMode) % 4;
  return {mode == 0 || mode == 2, mode == 1 || mode == 2};
}

std::optional<Rect> ReachOf(const Element& element) {
  const std::optional<Rect> bounds = element.Bounds();
  if (!bounds) return std::nullopt;
  const GState& state = element.state;
  double margin = kFringe;
  if (element.type == kText) margin += std::abs(state.fontSize) * StretchOf(element.TextToPage()) / 4;
  if (InksOf(element).second) {
    // A path of two segments, such as a move and a line, has no corner to mitre. The factor 1.5
    // also has room for square caps, whose corners reach 1.42 half widths. With a width of 2, a
    // limit of 10 and no scaling, mitred corners add 10.
    const bool is_mitred = state.lineJoin == LineJoin::kMiter && element.path.segments.size() != 2;
    const double corner = is_mitred ? std::clamp(state.miterLimit, 1.0, 10.0) : 1.5;
    margin += std::abs(state.lineWidth) * StretchOf(state.transform) * corner / 2;
  }
  return bounds->Inflated(margin, margin);
}

}  // namespace corvex
