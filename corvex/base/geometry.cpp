/*
 * Combines rectangles and builds, multiplies and inverts affine matrices. Shapes are transformed
 * corner by corner, and their bounds are taken afterwards.
 */
#include "base/geometry.h"

#include <cmath>

#include "base/error.h"

namespace corvex {

double Point::Length() const {
  return std::hypot(x, y);
}

Rect Rect::United(const Rect& r) const {
  return {std::min(x1, r.x1), std::min(y1, r.y1), std::max(x2, r.x2), std::max(y2, r.y2)};
}

Rect Rect::Intersected(const Rect& r) const {
  const Rect shared{std::max(x1, r.x1), std::max(y1, r.y1), std::min(x2, r.x2), std::min(y2, r.y2)};
  // Rectangles that share just an edge still meet and give a result without width or height.
  return shared.x1 <= shared.x2 && shared.y1 <= shared.y2 ? shared : Rect{};
}

Rect Quad::Bounds() const {
  return Rect::Around(corners[0], corners[1]).United(Rect::Around(corners[2], corners[3]));
}

Matrix Matrix::Rotation(double radians) {
  // In doubles the cosine of a quarter turn comes out near 6e-17 rather than 0, which would tilt
  // upright edges slightly.
  const auto exact = [](double value) { return std::abs(value) < 1e-15 ? 0.0 : value; };
  const double cos = exact(std::cos(radians)), sin = std::sin(radians);
  return {cos, exact(sin), exact(-sin), cos, 0, 0};
}

Matrix Matrix::Mapping(const Rect& from, const Rect& to) {
  // A source without width keeps the scale 1 instead of dividing by zero. Mapping 10..20 onto
  // 5..25 gives the scale 2 and the offset 5 - 10 * 2 = -15.
  const double x = from.Width() != 0 ? to.Width() / from.Width() : 1;
  const double y = from.Height() != 0 ? to.Height() / from.Height() : 1;
  return {x, 0, 0, y, to.x1 - from.x1 * x, to.y1 - from.y1 * y};
}

Matrix Matrix::operator*(const Matrix& m) const {
  const Point origin = m.Apply(Point{h, v});
  return {a * m.a + b * m.c, a * m.b + b * m.d, c * m.a + d * m.c, c * m.b + d * m.d, origin.x, origin.y};
}

bool Matrix::IsInvertible() const {
  // Refuses a determinant that is zero, subnormal, infinite or NaN.
  return std::isnormal(Determinant());
}

Matrix Matrix::Inverse() const {
  Require(IsInvertible(), "The matrix has no inverse");
  const double det = Determinant();
  // Adding zero turns -0 into 0.
  const auto over = [det](double value) { return value / det + 0.0; };
  return {over(d), over(-b), over(-c), over(a), over(c * v - d * h), over(b * h - a * v)};
}

Quad Matrix::Apply(const Quad& quad) const {
  Quad moved;
  for (size_t i = 0; i < 4; ++i) moved.corners[i] = Apply(quad.corners[i]);
  return moved;
}

}  // namespace corvex
