#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string_view>
#include <vector>

#include "base/geometry.h"

namespace corvex {

// The codes start at 1, because they also travel as the characters of a text.
enum class Segment : uint8_t { kMove = 1, kLine, kCurve, kClose, kRect };

// ISO 32000-1, 8.5.2. A move and a line take one point, a curve three, and a rectangle its corner and its
// size.
class Path {
 public:
  static Path Of(const Rect& rect) { return Path().AddRect(rect); }
  static size_t PointCount(Segment segment);

  Path& MoveTo(Point p) { return Add(Segment::kMove, {p}); }
  Path& LineTo(Point p) { return Add(Segment::kLine, {p}); }
  Path& CurveTo(Point first, Point second, Point end) { return Add(Segment::kCurve, {first, second, end}); }
  Path& Close() { return Add(Segment::kClose, {}); }
  // A rectangle that is not normalized keeps its direction.
  Path& AddRect(const Rect& r) { return AddRect({r.x1, r.y1}, {r.Width(), r.Height()}); }
  Path& AddRect(Point corner, Point size) { return Add(Segment::kRect, {corner, size}); }
  Path& AddRoundedRect(const Rect& rect, double radius);
  Path& AddEllipse(const Rect& box);
  Path& AddPolyline(std::span<const Point> vertices);
  Path& AddPolygon(std::span<const Point> vertices);
  // Part of the ellipse in `box`, counter-clockwise in radians. A line joins it to an open subpath.
  Path& Arc(const Rect& box, double start, double extent);
  // An arc from the current point to `end`, chosen as SVG does; `rotation` turns the ellipse, in radians.
  Path& ArcTo(Point radii, double rotation, bool large, bool counter_clockwise, Point end);

  bool empty() const { return segments.empty(); }
  void clear();
  // Whether the points are as many as the segments take. Everything below needs that.
  bool IsConsistent() const;
  Point CurrentPoint() const;
  void ForEach(const std::function<void(Segment, const Point*)>& visit) const;
  // Rectangles become lines.
  Path Transformed(const Matrix& matrix) const;
  // Of the curves themselves, not of their control points.
  Rect Bounds() const;

  bool operator==(const Path&) const = default;

  std::vector<Segment> segments;
  std::vector<Point> points;

 private:
  Path& Add(Segment segment, std::initializer_list<Point> added);
  // `ellipse` maps the unit circle onto the ellipse.
  Path& AddArcCurves(const Matrix& ellipse, double start, double extent);
};

// A path's two halves as a client gives them. A code that is no segment's, or half a point, is an error.
std::vector<Segment> SegmentsOf(std::string_view codes);
std::vector<Point> PointsOf(const std::vector<double>& coordinates);

// The point at `t`, from 0 to 1, of a cubic Bézier curve.
Point PointOnCurve(const std::array<Point, 4>& curve, double t);

}  // namespace corvex
