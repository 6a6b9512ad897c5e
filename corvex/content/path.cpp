/*
 * Builds paths from segments and a separate list of their points, and measures and transforms
 * them. Add appends to both lists, and every reader walks them in step by PointCount, so a change
 * to one list alone breaks the path. Round shapes all end in AddArcCurves, which draws on the unit
 * circle and maps the result through a matrix; it expects the current point to be at the start of
 * the arc already.
 */
#include "content/path.h"

#include <cmath>
#include <numbers>
#include <optional>

#include "base/error.h"

namespace corvex {
namespace {

using std::numbers::pi;

Point OnUnitCircle(double angle) {
  return Matrix::Rotation(angle).Apply(Point{1, 0});
}

// Maps the square around the unit circle onto the box, and so the circle onto the ellipse that
// fills it.
Matrix EllipseIn(const Rect& box) {
  return Matrix::Mapping({-1, -1, 1, 1}, box);
}

// Where one coordinate of a cubic curve may turn; values outside 0 to 1 are no turns.
std::array<double, 2> Turns(double p0, double p1, double p2, double p3) {
  // These are the coefficients of the derivative, divided by 3. Taking the roots as q / a and c /
  // q avoids subtracting nearly equal numbers and still works when a is 0: for 0, 1, 1, 0 they are
  // a = 0, b = -2, c = 1, so q = 2 and the turn is at 0.5. A negative discriminant gives NaN,
  // which the caller's range test rejects.
  const double a = p3 - 3 * p2 + 3 * p1 - p0, b = 2 * (p2 - 2 * p1 + p0), c = p1 - p0;
  const double q = -(b + std::copysign(std::sqrt(b * b - 4 * a * c), b)) / 2;
  return {a != 0 ? q / a : -1, q != 0 ? c / q : -1};
}

// Each coordinate has its extremes at an end of the curve or at a turn, so no other points need a
// look.
Rect CurveBounds(const std::array<Point, 4>& curve) {
  Rect bounds = Rect::Around(curve[0], curve[3]);
  for (const auto axis : {&Point::x, &Point::y}) {
    for (const double t : Turns(curve[0].*axis, curve[1].*axis, curve[2].*axis, curve[3].*axis)) {
      if (t > 0 && t < 1) bounds = bounds.Including(PointOnCurve(curve, t));
    }
  }
  return bounds;
}

Rect RectAt(const Point* p) {
  return {p[0].x, p[0].y, p[0].x + p[1].x, p[0].y + p[1].y};
}

}  // namespace

std::vector<Segment> SegmentsOf(std::string_view codes) {
  std::vector<Segment> segments;
  // PointCount is called only because it fails on a code that is no segment's.
  for (const char code : codes) Path::PointCount(segments.emplace_back(static_cast<Segment>(code)));
  return segments;
}

std::vector<Point> PointsOf(const std::vector<double>& coordinates) {
  Require(coordinates.size() % 2 == 0, "The coordinates do not come in pairs");
  std::vector<Point> points;
  for (size_t i = 0; i < coordinates.size(); i += 2) points.push_back({coordinates[i], coordinates[i + 1]});
  return points;
}

Point PointOnCurve(const std::array<Point, 4>& curve, double t) {
  const double s = 1 - t;
  return curve[0] * (s * s * s) + curve[1] * (3 * s * s * t) + curve[2] * (3 * s * t * t) +
         curve[3] * (t * t * t);
}

size_t Path::PointCount(Segment segment) {
  switch (segment) {
    case Segment::kMove:
    case Segment::kLine: return 1;
    case Segment::kCurve: return 3;
    case Segment::kClose: return 0;
    case Segment::kRect: return 2;
  }
  Fail("The segment type ", static_cast<int>(segment), " is not one of 1 to 5");
}

Path& Path::Add(Segment segment, std::initializer_list<Point> added) {
  segments.push_back(segment);
  points.insert(points.end(), added);
  return *this;
}

Path& Path::AddRoundedRect(const Rect& rect, double radius) {
  const auto [x1, y1, x2, y2] = rect.Normalized();
  // The diameter of the corners, held to the shorter side: radius 10 in a 30 by 12 rectangle gives
  // 12, so the corners get radius 6.
  const double size = std::min({2 * radius, x2 - x1, y2 - y1});
  if (size <= 0) return AddRect(rect);
  // Starts a subpath of its own; otherwise the first Arc would draw a line from an open one. The
  // last arc ends at this point.
  MoveTo({x1 + size / 2, y1});
  Arc({x2 - size, y1, x2, y1 + size}, -pi / 2, pi / 2);
  Arc({x2 - size, y2 - size, x2, y2}, 0, pi / 2);
  Arc({x1, y2 - size, x1 + size, y2}, pi / 2, pi / 2);
  return Arc({x1, y1, x1 + size, y1 + size}, pi, pi / 2).Close();
}

Path& Path::AddEllipse(const Rect& box) {
  return MoveTo({box.x2, box.Center().y}).AddArcCurves(EllipseIn(box), 0, 2 * pi).Close();
}

Path& Path::AddPolyline(std::span<const Point> vertices) {
  for (size_t i = 0; i < vertices.size(); ++i) Add(i == 0 ? Segment::kMove : Segment::kLine, {vertices[i]});
  return *this;
}

Path& Path::AddPolygon(std::span<const Point> vertices) {
  return vertices.empty() ? *this : AddPolyline(vertices).Close();
}

Path& Path::Arc(const Rect& box, double start, double extent) {
  const Point first = EllipseIn(box).Apply(OnUnitCircle(start));
  // A closed subpath or a rectangle leaves nothing to join. In the other cases the last point is
  // the current one, and a gap within rounding gets no line.
  if (empty() || segments.back() == Segment::kClose || segments.back() == Segment::kRect) {
    MoveTo(first);
  } else if ((points.back() - first).Length() > 1e-9) {
    LineTo(first);
  }
  return AddArcCurves(EllipseIn(box), start, std::clamp(extent, -2 * pi, 2 * pi));
}

Path& Path::ArcTo(Point radii, double rotation, bool large, bool counter_clockwise, Point end) {
  const Point start = CurrentPoint();
  if (start == end) return *this;
  const Matrix shape = Matrix::Scaling(std::abs(radii.x), std::abs(radii.y)) * Matrix::Rotation(rotation);
  if (!shape.IsInvertible()) return LineTo(end);

  // Where the ellipse is a circle, its centre lies on the bisector of the chord. Too small a one grows.
  const Point half = shape.Inverse().Apply((end - start) * 0.5);
  // Lengths here are in units of the radii, with the middle of the chord as origin. From (0, 0) to
  // (6, 0) with radii 5, small and counter-clockwise, the half chord is 0.6 and the centre (0,
  // 0.8), which maps to (3, 4). A half chord above 1 cannot fit, so the radius grows to it and the
  // centre falls on the chord.
  const double chord = half.Length(), radius = std::max(chord, 1.0);
  const double offset =
      std::sqrt(radius * radius - chord * chord) / chord * (large != counter_clockwise ? 1 : -1);
  const Point center = Point{-half.y, half.x} * offset;
  const Point from = half * -1 - center, to = half - center;
  const double first = std::atan2(from.y, from.x);
  double extent = std::atan2(to.y, to.x) - first;
  // Extreme radii can overflow on the way here; a line still reaches the end point.
  if (!std::isfinite(extent)) return LineTo(end);
  // The difference of two angles may run the wrong way round; a full turn more or less gives the
  // same end in the wanted direction.
  if ((extent > 0) != counter_clockwise) extent += counter_clockwise ? 2 * pi : -2 * pi;

  const Point origin = (start + end) * 0.5 + shape.Apply(center);
  AddArcCurves(Matrix::Scaling(radius, radius) * shape * Matrix::Translation(origin.x, origin.y), first,
               extent);
  // Removes the rounding error, so that what follows starts exactly at `end`.
  points.back() = end;
  return *this;
}

Path& Path::AddArcCurves(const Matrix& ellipse, double start, double extent) {
  // One curve covers at most a quarter turn. The small tolerance keeps a quarter that rounding
  // made slightly larger from being split in two.
  const int count = std::max(1, static_cast<int>(std::ceil(std::abs(extent) / (pi / 2) - 1e-9)));
  // The handle length, about 0.5523 for a quarter turn, makes the middle of each curve touch the
  // circle. It is negative for a clockwise step, which also turns the tangents around.
  const double step = extent / count, handle = 4.0 / 3 * std::tan(step / 4);
  for (int i = 0; i < count; ++i) {
    const Point a = OnUnitCircle(start + i * step), b = OnUnitCircle(start + (i + 1) * step);
    CurveTo(ellipse.Apply(a + Point{-a.y, a.x} * handle), ellipse.Apply(b - Point{-b.y, b.x} * handle),
            ellipse.Apply(b));
  }
  return *this;
}

void Path::clear() {
  segments.clear();
  points.clear();
}

bool Path::IsConsistent() const {
  size_t needed = 0;
  for (const Segment segment : segments) needed += PointCount(segment);
  return needed == points.size();
}

Point Path::CurrentPoint() const {
  size_t end = points.size();
  bool closed = false;
  // Walks backwards with `end` just behind the points of segment i. After a close the current
  // point is where the subpath began, so the walk goes on to its move, or to the corner of a
  // rectangle.
  for (size_t i = segments.size(); i-- > 0; end -= PointCount(segments[i])) {
    closed = closed || segments[i] == Segment::kClose;
    if (segments[i] == Segment::kRect) return points[end - 2];
    if (!closed || segments[i] == Segment::kMove) return points[end - 1];
  }
  return {};
}

void Path::ForEach(const std::function<void(Segment, const Point*)>& visit) const {
  Require(IsConsistent(), "The points of the path do not match its segment types");
  const Point* next = points.data();
  for (const Segment segment : segments) {
    // For a close, `next` points to no point of its own and must not be read.
    visit(segment, next);
    next += PointCount(segment);
  }
}

Path Path::Transformed(const Matrix& matrix) const {
  Path moved;
  ForEach([&](Segment segment, const Point* p) {
    // A turned rectangle no longer fits a corner and a size, so it becomes a polygon.
    if (segment == Segment::kRect) {
      moved.AddPolygon(matrix.Apply(Quad::Of(RectAt(p))).corners);
      return;
    }
    moved.segments.push_back(segment);
    for (size_t i = 0; i < PointCount(segment); ++i) moved.points.push_back(matrix.Apply(p[i]));
  });
  return moved;
}

Rect Path::Bounds() const {
  std::optional<Rect> bounds;
  Point start, current;
  const auto include = [&](const Rect& piece, Point end) {
    bounds = bounds ? bounds->United(piece) : piece;
    current = end;
  };
  ForEach([&](Segment segment, const Point* p) {
    switch (segment) {
      // A move alone covers nothing; its point counts once something is drawn from it.
      case Segment::kMove: start = current = p[0]; break;
      case Segment::kLine: include(Rect::Around(current, p[0]), p[0]); break;
      case Segment::kCurve: include(CurveBounds({current, p[0], p[1], p[2]}), p[2]); break;
      case Segment::kClose: current = start; break;
      case Segment::kRect: include(RectAt(p).Normalized(), start = p[0]); break;
    }
  });
  // A path that draws nothing gives an empty rectangle at its last position.
  return bounds.value_or(Rect::Around(current, current));
}

}  // namespace corvex
