/*
 * Breaks a path into edges, each of which knows how far along its subpath it begins, and cuts them
 * at the borders of rectangles on the page. CutOutline bridges the gaps after each rectangle, so
 * that its subpaths stay rings that can be filled. CutStroke leaves the gaps open and returns
 * pieces with their dash distances. Crossings are sought in page space, but the parts are taken
 * from the untransformed edges, so the results are in the space of the given path.
 */
#include "edit/pathcutting.h"

#include <cmath>

#include "edit/reach.h"

namespace corvex {
namespace {

// A curve is searched for crossings, and measured, in so many steps.
constexpr int kSteps = 32;

// A line, or a cubic Bézier curve.
struct Edge {
  // A line repeats its ends as handles, so that bounds taken over all four points hold for lines
  // and curves alike.
  static Edge Line(Point from, Point to, double distance = 0) {
    return {{from, from, to, to}, false, distance};
  }

  Point start() const { return points[0]; }
  Point end() const { return points[3]; }
  Point At(double t) const { return curved ? PointOnCurve(points, t) : start() * (1 - t) + end() * t; }

  // Up to `t`.
  double Length(double t = 1) const {
    // The length is a sum of chords: one is exact for a line, while a curve comes out slightly
    // short.
    const int steps = curved ? kSteps : 1;
    double length = 0;
    for (int i = 0; i < steps; ++i) length += (At(t * (i + 1) / steps) - At(t * i / steps)).Length();
    return length;
  }

  Edge Part(double from, double to) const {
    // An uncut edge keeps its exact points, which evaluating it again might round.
    if (from == 0 && to == 1) return *this;
    if (!curved) return Line(At(from), At(to), distance + Length(from));
    // A third of the derivative at `t`, scaled to the part, gives the offset of a handle from its
    // end point. For the half from 0 to 0.5 the first handle is p0 + (p1 - p0) * 0.5, the same as
    // when the curve is split in the middle.
    const auto handle = [&](double t) {
      const auto& [p0, p1, p2, p3] = points;
      return ((p1 - p0) * ((1 - t) * (1 - t)) + (p2 - p1) * (2 * t * (1 - t)) + (p3 - p2) * (t * t)) *
             (to - from);
    };
    return {{At(from), At(from) + handle(from), At(to) - handle(to), At(to)}, true, distance + Length(from)};
  }

  Edge Transformed(const Matrix& matrix) const {
    Edge moved = *this;
    for (Point& point : moved.points) point = matrix.Apply(point);
    return moved;
  }

  std::array<Point, 4> points;
  bool curved;
  double distance;
};

using Edges = std::vector<Edge>;

struct Subpath {
  Edges edges;
  bool closed = false;
};

std::vector<Subpath> SubpathsOf(const Path& path) {
  std::vector<Subpath> subpaths(1);
  Point start, current;
  path.Transformed({}).ForEach([&](Segment segment, const Point* p) {
    // After a close, `current` is back at `start`, so a line that follows without a move begins a
    // new subpath there. A move with nothing after it leaves an empty subpath, which is erased at
    // the end.
    if (segment == Segment::kMove || subpaths.back().closed) subpaths.emplace_back();
    Edges& edges = subpaths.back().edges;
    const double distance = edges.empty() ? 0 : edges.back().distance + edges.back().Length();
    switch (segment) {
      case Segment::kMove: start = current = p[0]; return;
      case Segment::kCurve: edges.push_back({{current, p[0], p[1], p[2]}, true, distance}); break;
      case Segment::kLine: edges.push_back(Edge::Line(current, p[0], distance)); break;
      default:
        // The closing line becomes an edge like the others, so that it can be cut and measured. If
        // nothing was drawn yet, a line without length is added all the same, because
        // `edges.back()` is read below.
        if (edges.empty() || current != start) edges.push_back(Edge::Line(current, start, distance));
        subpaths.back().closed = true;
    }
    current = edges.back().end();
  });
  std::erase_if(subpaths, [](const Subpath& subpath) { return subpath.edges.empty(); });
  return subpaths;
}

// Only the first start is written, so the edges must join end to start, and there must be at least
// one.
void Append(Path& path, std::span<const Edge> edges, bool closed) {
  path.MoveTo(edges.front().start());
  for (const auto& [points, curved, distance] : edges)
    curved ? path.CurveTo(points[1], points[2], points[3]) : path.LineTo(points[3]);
  if (closed) path.Close();
}

Rect BoundsOf(std::span<const Edge> edges, const Matrix& to_page) {
  Path path;
  Append(path, edges, false);
  return path.Transformed(to_page).Bounds();
}

// Looks in each step for a change of side between its two ends, then halves the step, keeping
// `low` on the first side and `high` on the other. From 1/32 of the curve, 48 halvings get down to
// about the precision of a double. Crossings at the very ends are left out, as 0 and 1 are stops
// already and would only be doubled by slivers.
void AddCrossings(const Edge& edge, double Point::*axis, double level, std::vector<double>& crossings) {
  const auto is_below = [&](double t) { return edge.At(t).*axis < level; };
  const int steps = edge.curved ? kSteps : 1;
  for (int i = 0; i < steps; ++i) {
    double low = 1.0 * i / steps, high = (i + 1.0) / steps;
    const bool side = is_below(low);
    if (side == is_below(high)) continue;
    for (int halving = 0; halving < 48; ++halving)
      (is_below((low + high) / 2) == side ? low : high) = (low + high) / 2;
    if (low > 1e-9 && high < 1 - 1e-9) crossings.push_back(low);
  }
}

// Leaves the parts that lie outside the rectangle or on its border. Returns whether there were others.
bool CutOut(Edges& edges, const Matrix& to_page, const Rect& rect) {
  // Slightly smaller than the rectangle, so that an edge along the border counts as outside in
  // spite of rounding.
  const Rect interior = rect.Inflated(-1e-4, -1e-4);
  Edges kept;
  bool changed = false;
  for (const Edge& edge : edges) {
    const Edge shown = edge.Transformed(to_page);
    // A Bézier curve stays within the hull of its four points, so if their bounds miss the
    // rectangle, the curve does too.
    if (!Quad{shown.points}.Bounds().Overlaps(interior)) {
      kept.push_back(edge);
      continue;
    }
    // The middle of each stretch between two stops decides for the whole stretch. A line from x =
    // 0 to 10 at a height within a rectangle from x = 2 to 6 gets the stops 0, 0.2, 0.6 and 1. The
    // middle 0.4 lies inside, so the parts from 0 to 0.2 and from 0.6 to 1 are kept.
    std::vector<double> stops{0, 1};
    for (const double x : {rect.x1, rect.x2}) AddCrossings(shown, &Point::x, x, stops);
    for (const double y : {rect.y1, rect.y2}) AddCrossings(shown, &Point::y, y, stops);
    std::ranges::sort(stops);
    double from = 0;
    for (size_t i = 1; i < stops.size(); ++i) {
      // A stretch outside is not stored at once but stays pending from `from` on. The border lines
      // run on beyond the rectangle, and crossing them there must not split the edge.
      if (!interior.Contains(shown.At((stops[i - 1] + stops[i]) / 2))) continue;
      if (from < stops[i - 1]) kept.push_back(edge.Part(from, stops[i - 1]));
      from = stops[i];
      changed = true;
    }
    if (from < 1) kept.push_back(edge.Part(from, 1));
  }
  edges = std::move(kept);
  return changed;
}

// The last edge is joined to the first as well, so a single open edge gets a line back to its
// start. No edges give no ring.
Edges Bridged(const Edges& edges) {
  Edges ring;
  for (size_t i = 0; i < edges.size(); ++i) {
    ring.push_back(edges[i]);
    const Point next = edges[(i + 1) % edges.size()].start();
    if (edges[i].end() != next) ring.push_back(Edge::Line(edges[i].end(), next));
  }
  return ring;
}

// What still hangs together of a subpath that was cut.
std::vector<Edges> ChainsOf(const Edges& edges, bool may_wrap) {
  std::vector<Edges> chains;
  for (const Edge& edge : edges) {
    if (chains.empty() || chains.back().back().end() != edge.start()) chains.emplace_back();
    chains.back().push_back(edge);
  }
  // A closed subpath may start in the middle of a stretch that was kept, which then comes out as
  // the first and the last chain. Joined, they have no ends at the old starting point, where a
  // stroke would show caps.
  if (may_wrap && chains.size() > 1 && edges.back().end() == edges.front().start()) {
    chains.front().insert(chains.front().begin(), chains.back().begin(), chains.back().end());
    chains.pop_back();
  }
  return chains;
}

}  // namespace

std::optional<Path> CutOutline(const Path& path, const Matrix& to_page, const Area& area) {
  Path cut;
  bool changed = false;
  for (const Subpath& subpath : SubpathsOf(path)) {
    const Rect bounds = BoundsOf(subpath.edges, to_page);
    if (area.Covers(bounds)) {
      changed = true;
      continue;
    }
    // Filling closes an open subpath implicitly. That line has to exist before the cutting, or it
    // would still run through the area.
    Edges ring = Bridged(subpath.edges);
    for (const Rect& rect : area.rects()) {
      if (!rect.Overlaps(bounds) || !CutOut(ring, to_page, rect)) continue;
      ring = Bridged(ring);
      changed = true;
    }
    if (!ring.empty()) Append(cut, ring, true);
  }
  // An empty path is a result too: it says that all of the outline was in the area, while nullopt
  // says that nothing was touched.
  return changed ? std::optional(cut) : std::nullopt;
}

std::optional<std::vector<StrokePiece>> CutStroke(const Path& path, const GState& state, const Area& area) {
  // Half the line width on the page, by the greater stretch of the matrix. Each rectangle is
  // shrunk by it before cutting: with a reach of 2, a line that runs 1 inside the border stays,
  // since half of its stroke shows outside. A rectangle no wider than the stroke hides nothing by
  // itself.
  const double reach = std::abs(state.lineWidth) * StretchOf(state.transform) / 2;
  const bool is_solid = state.dash.lengths.empty();
  std::vector<StrokePiece> pieces;
  bool changed = false;
  const auto keep = [&](const Edges& chain, bool closed) {
    if (area.Covers(BoundsOf(chain, state.transform).Inflated(reach, reach))) {
      changed = true;
      return;
    }
    // A path is stroked with one dash phase, so a chain that starts at another distance than the
    // last piece needs a piece of its own. Without dashes the distance does not matter, and 0 for
    // all puts them into one path.
    const double distance = is_solid ? 0 : chain.front().distance;
    if (pieces.empty() || pieces.back().distance != distance) pieces.push_back({{}, distance});
    Append(pieces.back().path, chain, closed);
  };
  for (auto& [edges, closed] : SubpathsOf(path)) {
    const Rect bounds = BoundsOf(edges, state.transform);
    bool is_cut = false;
    for (const Rect& rect : area.rects()) {
      const Rect unseen = rect.Inflated(-reach, -reach);
      if (!unseen.IsEmpty() && unseen.Overlaps(bounds)) is_cut |= CutOut(edges, state.transform, unseen);
    }
    // Dashes start afresh at the start of a closed subpath, so its two ends are not joined when it
    // is dashed. A subpath that was cut must not be closed again, as that would draw a line across
    // the gap.
    for (const Edges& chain : ChainsOf(edges, closed && is_solid)) keep(chain, closed && !is_cut);
    changed |= is_cut;
  }
  return changed ? std::optional(pieces) : std::nullopt;
}

Path PathOfRects(const std::vector<Rect>& rects, const Matrix& from_page) {
  Path path;
  for (const Rect& rect : rects) path.AddRect(rect);
  return from_page == Matrix{} ? path : path.Transformed(from_page);
}

}  // namespace corvex
