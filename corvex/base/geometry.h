/*
 * Value types for points, rectangles, quadrilaterals and affine transforms in double coordinates.
 * A rectangle goes through a matrix as a Quad, since a rotation can tilt it, and comes back as the
 * upright box around the moved corners.
 */
#pragma once

#include <algorithm>
#include <array>

namespace corvex {

struct Point {
  double x = 0, y = 0;

  friend Point operator+(Point a, Point b) { return {a.x + b.x, a.y + b.y}; }
  friend Point operator-(Point a, Point b) { return {a.x - b.x, a.y - b.y}; }
  friend Point operator*(Point a, double factor) { return {a.x * factor, a.y * factor}; }
  bool operator==(const Point&) const = default;
  double Length() const;
};

// Apart from Normalized and Around, the operations expect x1 <= x2 and y1 <= y2.
struct Rect {
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;

  static Rect Around(Point a, Point b) { return Rect{a.x, a.y, b.x, b.y}.Normalized(); }

  bool operator==(const Rect&) const = default;
  double Width() const { return x2 - x1; }
  double Height() const { return y2 - y1; }
  Point Center() const { return {(x1 + x2) / 2, (y1 + y2) / 2}; }
  // Written as a negation so that a NaN coordinate makes the rectangle empty.
  bool IsEmpty() const { return !(x1 < x2 && y1 < y2); }
  // Edges count as inside, unlike in Overlaps: 0..10 and 10..20 both contain 10 but do not
  // overlap.
  bool Contains(Point p) const { return x1 <= p.x && p.x <= x2 && y1 <= p.y && p.y <= y2; }
  bool Contains(const Rect& r) const { return Contains(Point{r.x1, r.y1}) && Contains(Point{r.x2, r.y2}); }
  bool Overlaps(const Rect& r) const { return x1 < r.x2 && r.x1 < x2 && y1 < r.y2 && r.y1 < y2; }

  Rect Normalized() const { return {std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)}; }
  // Negative amounts shrink it; more than half the width or height turns it inside out, which the
  // other operations do not expect.
  Rect Inflated(double x, double y) const { return {x1 - x, y1 - y, x2 + x, y2 + y}; }
  // A default Rect is the point 0,0 and not nothing, so a box grown from one also takes in the
  // origin.
  Rect Including(Point p) const { return United({p.x, p.y, p.x, p.y}); }
  Rect United(const Rect& r) const;
  // All zeros where the two do not meet.
  Rect Intersected(const Rect& r) const;
};

struct Quad {
  std::array<Point, 4> corners;

  // Counter-clockwise from the lower left corner.
  static Quad Of(const Rect& r) { return {{{{r.x1, r.y1}, {r.x2, r.y1}, {r.x2, r.y2}, {r.x1, r.y2}}}}; }
  Rect Bounds() const;
};

// ISO 32000-1, 8.3.4. As there, `first * second` applies `first` first.
struct Matrix {
  double a = 1, b = 0, c = 0, d = 1, h = 0, v = 0;

  static Matrix Translation(double h, double v) { return {1, 0, 0, 1, h, v}; }
  static Matrix Scaling(double x, double y) { return {x, 0, 0, y, 0, 0}; }
  // Counter-clockwise; quarter turns are exact.
  static Matrix Rotation(double radians);
  // Scales and moves `from` onto `to`.
  static Matrix Mapping(const Rect& from, const Rect& to);

  bool operator==(const Matrix&) const = default;
  Matrix operator*(const Matrix& second) const;
  double Determinant() const { return a * d - b * c; }
  bool IsInvertible() const;
  Matrix Inverse() const;

  Point Apply(Point p) const { return {a * p.x + c * p.y + h, b * p.x + d * p.y + v}; }
  Quad Apply(const Quad& quad) const;
  // The box can be larger than the moved shape: a unit square turned by 45 degrees gets one about
  // 1.41 wide. Multiplying matrices first avoids growing it at each step.
  Rect Apply(const Rect& rect) const { return Apply(Quad::Of(rect)).Bounds(); }
};

}  // namespace corvex
