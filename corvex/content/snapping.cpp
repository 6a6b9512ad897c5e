/*
 * Collects the painted paths of a page as chords and finds the point on them that is nearest to a
 * given one. The constructor cuts curves into chords and stores them in one array, in which each
 * line owns a consecutive stretch. Snap goes through all lines and offers candidates to a
 * NearestPoint; for intersections it first gathers the chords with their distances and then tries
 * them in pairs. Snapping to pixels uses only the page matrix.
 */
#include "content/snapping.h"

#include <cmath>

#include "content/elementreader.h"

namespace corvex {
namespace {

using Chord = GeometryCollection::Chord;

constexpr int kChordsPerCurve = 24;
constexpr size_t kMaxChords = 20'000'000;
// Intersections are looked for among so many of the nearest chords.
constexpr size_t kMaxCrossingChords = 4000;

class NearestPoint {
 public:
  explicit NearestPoint(Point to) : m_to(to) {}

  void Offer(Point candidate) {
    const double distance = (candidate - m_to).Length();
    // Written so that a NaN distance is refused as well. Of two candidates equally far away, the
    // first one stays.
    if (!(distance < m_distance)) return;
    m_distance = distance;
    m_point = candidate;
  }
  double distance() const { return m_distance; }
  std::optional<Point> point() const { return m_point; }

 private:
  Point m_to;
  double m_distance = INFINITY;
  std::optional<Point> m_point;
};

double Dot(Point a, Point b) {
  return a.x * b.x + a.y * b.y;
}

double Cross(Point a, Point b) {
  return a.x * b.y - a.y * b.x;
}

// The result is held within the chord. For a chord from (0, 0) to (10, 0), the point (4, 3) has t
// = 0.4 and gives (4, 0), while (12, 3) has t = 1.2 and gives the end (10, 0). A chord of no
// length makes t NaN, which gives its start.
Point Project(Point point, const Chord& chord) {
  const Point along = chord.to - chord.from;
  const double t = Dot(point - chord.from, along) / Dot(along, along);
  return !(t > 0) ? chord.from : t >= 1 ? chord.to : chord.from + along * t;
}

// Solves first.from + u * s = second.from + v * t. The chords (0, 0)-(4, 4) and (0, 4)-(4, 0) have
// s = t = -16 / -32 = 0.5 and cross at (2, 2). Parallel chords divide by zero, and the infinite or
// NaN result fails the test of the range. The slack keeps lines that just touch at their ends.
std::optional<Point> Crossing(const Chord& first, const Chord& second) {
  constexpr double kSlack = 1e-9;
  const Point u = first.to - first.from, v = second.to - second.from, between = second.from - first.from;
  const double s = Cross(between, v) / Cross(u, v), t = Cross(between, u) / Cross(u, v);
  if (!(s >= -kSlack && s <= 1 + kSlack && t >= -kSlack && t <= 1 + kSlack)) return std::nullopt;
  return first.from + u * s;
}

struct NearChord {
  double distance;
  const Chord* chord;
  size_t line;
};

// A crossing is no nearer than either of its chords, so the search ends at the first chord beyond the best.
void OfferCrossings(std::vector<NearChord> chords, NearestPoint& nearest) {
  const size_t count = std::min(chords.size(), kMaxCrossingChords);
  std::ranges::partial_sort(chords, chords.begin() + count, {}, &NearChord::distance);
  for (size_t i = 0; i < count && chords[i].distance < nearest.distance(); ++i) {
    for (size_t j = 0; j < i; ++j) {
      // Neighbouring chords of a curve share a vertex, which would otherwise pass for an
      // intersection. A curve that crosses itself therefore gives none.
      if (chords[i].line == chords[j].line) continue;
      if (const std::optional<Point> crossing = Crossing(*chords[i].chord, *chords[j].chord))
        nearest.Offer(*crossing);
    }
  }
}

}  // namespace

GeometryCollection::GeometryCollection(const Page& page, bool with_hidden_layers)
    : m_toDrawn(page.DefaultMatrix(true)) {
  ElementReader(page).ForEach([&](const Element& element) {
    const bool painted =
        element.type == ElementType::kPath && (element.painting.fill || element.painting.stroke);
    if (painted && (element.visible || with_hidden_layers))
      Add(element.path.Transformed(element.state.transform), element.painting.fill);
  });
}

// A fill closes every subpath by itself, so with `closes` the missing edge is added at the next
// move and at the end of the path.
void GeometryCollection::Add(const Path& path, bool closes) {
  Point start, current;
  const auto line_to = [&](Point end) {
    AddLine(std::array{current, end}, (current + end) * 0.5);
    current = end;
  };
  const auto curve_to = [&](const std::array<Point, 4>& curve) {
    std::array<Point, kChordsPerCurve + 1> vertices;
    for (int i = 0; i <= kChordsPerCurve; ++i) vertices[i] = PointOnCurve(curve, 1.0 * i / kChordsPerCurve);
    AddLine(vertices, PointOnCurve(curve, 0.5));
    current = curve[3];
  };
  path.ForEach([&](Segment segment, const Point* p) {
    // This must run before the move below sets a new start, or the edge would lead to the wrong
    // subpath. If the subpath is already back at its start, the edge has no length and AddLine
    // drops it.
    if (segment == Segment::kClose || (segment == Segment::kMove && closes)) line_to(start);
    if (segment == Segment::kMove) start = current = p[0];
    if (segment == Segment::kLine) line_to(p[0]);
    if (segment == Segment::kCurve) curve_to({current, p[0], p[1], p[2]});
  });
  if (closes) line_to(start);
}

void GeometryCollection::AddLine(std::span<const Point> vertices, Point middle) {
  double length = 0;
  for (size_t i = 1; i < vertices.size(); ++i) length += (vertices[i] - vertices[i - 1]).Length();
  // Drops lines whose length is zero, infinite or NaN.
  if (!std::isnormal(length)) return;
  Require(m_chords.size() < kMaxChords, "The page has too many lines");
  // Recorded before its chords are added, while the size of the array is still the index of the
  // first one. The 25 vertices of a curve make 24 chords.
  m_lines.push_back({m_chords.size(), vertices.size() - 1, middle, length});
  for (size_t i = 1; i < vertices.size(); ++i) m_chords.push_back({vertices[i - 1], vertices[i]});
}

Point GeometryCollection::Snap(Point point, SnapMode mode, double least_length) const {
  std::optional<Point> snapped = Nearest(point, mode, least_length);
  // If the longer lines offer no such point, all lines are tried. With a least length of 5, a page
  // that has only lines of length 3 still snaps.
  if (!snapped && least_length > 0) snapped = Nearest(point, mode, 0);
  return snapped.value_or(point);
}

Point GeometryCollection::OnPixelGrid(Point point, double dpi) const {
  const Point drawn = m_toDrawn.Apply(point);
  // The size of a pixel in units of 1/72 inch. At 144 dpi it is 0.5, so a drawn x of 10.3 is 20.6
  // pixels, rounds to 21 and becomes 10.5.
  const double pixel = 72 / dpi;
  return m_toDrawn.Inverse().Apply(
      Point{std::round(drawn.x / pixel) * pixel, std::round(drawn.y / pixel) * pixel});
}

std::optional<Point> GeometryCollection::Nearest(Point point, SnapMode mode, double least_length) const {
  NearestPoint nearest(point);
  std::vector<NearChord> crossable;
  for (const Line& line : m_lines) {
    if (line.length < least_length) continue;
    const std::span chords = std::span(m_chords).subspan(line.firstChord, line.chordCount);
    switch (mode) {
      case SnapMode::kLineEnd:
        nearest.Offer(chords.front().from);
        nearest.Offer(chords.back().to);
        break;
      case SnapMode::kPointOnLine:
        for (const Chord& chord : chords) nearest.Offer(Project(point, chord));
        break;
      case SnapMode::kMidpoint: nearest.Offer(line.middle); break;
      case SnapMode::kIntersection:
        for (const Chord& chord : chords) {
          const double distance = (Project(point, chord) - point).Length();
          // A NaN would upset the sorting by distance. The index of the first chord serves to
          // identify the line, as no two lines share a chord.
          if (std::isfinite(distance)) crossable.push_back({distance, &chord, line.firstChord});
        }
        break;
    }
  }
  OfferCrossings(std::move(crossable), nearest);
  return nearest.point();
}

}  // namespace corvex
