/*
 * Gives access to the points of ink strokes and erases parts of them. The eraser is a disc swept
 * from one point to another, so it covers whatever lies nearer than its radius to that segment.
 * Erase passes each stroke through Eraser::Cut, which gathers the remaining pieces in one array
 * that then replaces /InkList.
 */
#include "annots/ink.h"

#include <utility>

#include "annots/outline.h"

namespace corvex {
namespace {

// Sixty steps that keep two thirds shrink a segment to about 3e-11 of its length, and halving goes
// further still.
constexpr int kSearchSteps = 60;
// So that an eraser without width still cuts the strokes that it crosses.
constexpr double kMinRadius = 0.01;

struct Eraser {
  double DistanceTo(Point p) const {
    const Point way = to - from, offset = p - from;
    const double square = way.x * way.x + way.y * way.y;
    // An eraser that stays in place has no direction, and t = 0 then measures from its one point.
    // Otherwise t is clamped to the segment: from (0,0) to (10,0), the point (13,4) has t = 1.3,
    // is measured from (10,0) and lies 5 away.
    const double t = square > 0 ? (offset.x * way.x + offset.y * way.y) / square : 0;
    return (offset - way * std::clamp(t, 0.0, 1.0)).Length();
  }
  bool Covers(Point p) const { return DistanceTo(p) < radius; }

  // The distance is convex along a segment, so the eraser covers one stretch of it, around the nearest point.
  std::optional<Point> CoveredPointOf(Point a, Point b) const {
    if (!Rect::Around(from, to).Inflated(radius, radius).Overlaps(Rect::Around(a, b))) return std::nullopt;
    for (int step = 0; step < kSearchSteps; ++step) {
      const Point third = (b - a) * (1.0 / 3), near_a = a + third, near_b = b - third;
      DistanceTo(near_a) < DistanceTo(near_b) ? b = near_b : a = near_a;
    }
    return Covers(a) ? std::optional(a) : std::nullopt;
  }

  // Bisects with `outside` always uncovered and `inside` always covered. Returning `outside` keeps
  // the new end of a piece clear of the eraser.
  Point EdgeBetween(Point outside, Point inside) const {
    for (int step = 0; step < kSearchSteps; ++step) {
      const Point middle = (outside + inside) * 0.5;
      (Covers(middle) ? inside : outside) = middle;
    }
    return outside;
  }

  // Adds what is left of the stroke to `pieces`, and tells whether it was touched.
  bool Cut(const std::vector<Point>& stroke, Array& pieces) const {
    bool touched = !stroke.empty() && Covers(stroke[0]);
    std::vector<Point> piece;
    if (!stroke.empty() && !touched) piece.push_back(stroke[0]);
    for (size_t i = 1; i < stroke.size(); ++i) {
      const Point a = stroke[i - 1], b = stroke[i];
      // A stroke from (0,0) to (10,0) under an eraser of width 2 at (5,0) leaves a piece up to
      // about (4,0) and another from about (6,0).
      if (const auto covered = CoveredPointOf(a, b)) {
        touched = true;
        if (!Covers(a)) piece.push_back(EdgeBetween(a, *covered));
        if (!piece.empty()) pieces.items.push_back(ToNumbers(std::exchange(piece, {})));
        // The piece stays empty while the stroke runs under the eraser, and starts again at the
        // edge where it comes out.
        if (Covers(b)) continue;
        piece.push_back(EdgeBetween(b, *covered));
      }
      piece.push_back(b);
    }
    if (!piece.empty()) pieces.items.push_back(ToNumbers(piece));
    return touched;
  }

  Point from, to;
  double radius;
};

}  // namespace

Obj InkAnnot::Stroke(int64_t index) const {
  return obj()["InkList"].At(CheckedIndex(index, StrokeCount(), "Path"));
}

Point InkAnnot::GetPoint(int64_t stroke, int64_t index) const {
  return PointAt(Stroke(stroke), index);
}

void InkAnnot::SetPoint(int64_t stroke, int64_t index, Point point) const {
  // Compared without converting the sign, so that -1 cannot pass for a huge count.
  if (std::cmp_not_equal(stroke, StrokeCount())) return SetPointAt(Stroke(stroke), index, point);
  CheckedIndex(index, 1, "Point");
  obj().EnsureArray("InkList").PushBack(ToNumbers({point}));
}

bool InkAnnot::Erase(Point from, Point to, double width) const {
  Require(width >= 0, "An eraser's width cannot be negative");
  const Eraser eraser{from, to, std::max(width / 2, kMinRadius)};
  Array pieces;
  bool touched = false;
  // Unlike ||, |= runs Cut on every stroke. Skipping the rest after the first hit would lose them
  // from `pieces`.
  for (const Obj& stroke : obj()["InkList"].Items()) touched |= eraser.Cut(PointsOf(stroke), pieces);
  if (touched) obj().Put("InkList", pieces);
  return touched;
}

}  // namespace corvex
