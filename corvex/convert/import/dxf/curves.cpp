/*
 * Turns DXF entities into paths. OutlineOf picks a builder by entity type: circles, arcs and
 * ellipses share EllipticArc, lists of vertices share Polyline, and a hatch boundary is cut into
 * loops and edges that use the same builders again. HatchLines separately draws the pattern inside
 * a hatch, as far as a given area needs it. An empty optional means an unsupported type from the
 * first and too many lines from the second.
 */
#include "convert/import/dxf/curves.h"

#include <cmath>

namespace corvex::dxf {
namespace {

constexpr double kTurn = 2 * std::numbers::pi;
// Spline::At has room for kMaxDegree + 1 points, and IsSound turns away any higher degree.
constexpr size_t kMaxDegree = 15, kStepsPerSpan = 16;
constexpr double kMaxHatchLines = 20000;

struct Vertex {
  Point at;
  // The tangent of a quarter of the angle of the arc to the next vertex; negative for a clockwise one.
  double bulge = 0;
};

void Join(Path& path, Point point) {
  path.empty() ? path.MoveTo(point) : path.LineTo(point);
}

void Append(Path& path, const Path& more) {
  path.segments.insert(path.segments.end(), more.segments.begin(), more.segments.end());
  path.points.insert(path.points.end(), more.points.begin(), more.points.end());
}

// Goes on from where `path` ends.
void Continue(Path& path, Path more) {
  // Turns the opening move into a line, so the edges form one outline. Both kinds take one point,
  // so the list of points still matches.
  if (!path.empty() && !more.empty()) more.segments.front() = Segment::kLine;
  Append(path, more);
}

Path Polyline(std::vector<Vertex> vertices, bool closed) {
  Path path;
  if (vertices.empty()) return path;
  // The copy gives the closing segment an end point. Its bulge is never read, as each segment uses
  // the bulge of the vertex it starts from.
  if (closed) vertices.push_back(vertices.front());
  path.MoveTo(vertices.front().at);
  for (size_t index = 1; index < vertices.size(); ++index) {
    const Point to = vertices[index].at;
    const double bulge = vertices[index - 1].bulge, size = std::abs(bulge);
    // For a chord c and a bulge b the radius is c(1 + b²) / 4b: a chord of 2 with a bulge of 1
    // gives 1, a half circle. A bulge above 1 is more than a half circle, hence the large arc
    // below.
    const double radius =
        size < 1e-6 ? 0 : (to - vertices[index - 1].at).Length() * (1 + size * size) / (4 * size);
    radius > 0 ? path.ArcTo({radius, radius}, 0, size > 1, bulge > 0, to) : path.LineTo(to);
  }
  return closed ? path.Close() : path;
}

std::vector<Vertex> ListedVertices(const Record& record) {
  std::vector<Vertex> vertices;
  for (const Group& group : record.groups) {
    // Each group 10 starts a vertex, and the groups 20 and 42 after it fill in that one; any that
    // come before the first vertex are ignored.
    if (group.code == 10) vertices.push_back({{group.Number()}});
    if (group.code == 20 && !vertices.empty()) vertices.back().at.y = group.Number();
    if (group.code == 42 && !vertices.empty()) vertices.back().bulge = group.Number();
  }
  return vertices;
}

// A face of a mesh lists its corners by number; a negative one starts an edge that is not shown.
void AddFace(Path& path, const Record& face, const std::vector<Record>& vertices) {
  const int corners = face.Int(74) ? 4 : 3;
  for (int corner = 0; corner < corners; ++corner) {
    // Numbers count from 1. A negative or zero `from` wraps round to a huge size_t and fails the
    // check below, which is how a hidden edge is skipped. The sign on `to` belongs to the next
    // edge, so it is dropped.
    const size_t from = face.Int(71 + corner) - 1, to = std::abs(face.Int(71 + (corner + 1) % corners)) - 1;
    if (from < vertices.size() && to < vertices.size())
      path.MoveTo(vertices[from].PointAt(10)).LineTo(vertices[to].PointAt(10));
  }
}

Path OldPolyline(const Record& entity) {
  constexpr int kClosed = 1, kFrameOfSpline = 16, kMesh = 64;
  Path faces;
  std::vector<Vertex> vertices;
  for (const Record& vertex : entity.parts) {
    if (entity.HasFlag(kMesh)) {
      AddFace(faces, vertex, entity.parts);
    } else if (!vertex.HasFlag(kFrameOfSpline)) {
      vertices.push_back({vertex.PointAt(10), vertex.Number(42)});
    }
  }
  return faces.empty() ? Polyline(vertices, entity.HasFlag(kClosed)) : faces;
}

// `ratio` is that of the second axis to the first; a negative one makes the arc run clockwise.
Path EllipticArc(Point center, Point axis, double ratio, double start, double end) {
  // From 350 to 10 degrees gives -340, and a turn more makes it 20. Equal angles give 0 and so a
  // full turn, which is how a circle or a whole ellipse comes out closed.
  double extent = std::fmod(end - start, kTurn);
  if (extent < 1e-6) extent = std::min(extent + kTurn, kTurn);
  // The arc is cut from the unit circle before it is stretched, so the angles are parameters of
  // the ellipse, not directions seen from its centre.
  return Path()
      .Arc({-1, -1, 1, 1}, start, extent)
      .Transformed({axis.x, axis.y, -axis.y * ratio, axis.x * ratio, center.x, center.y});
}

struct Spline {
  // De Boor's algorithm, on the points multiplied by their weights.
  Point At(size_t span, double t) const {
    std::array<Point, kMaxDegree + 1> p;
    std::array<double, kMaxDegree + 1> w;
    for (size_t j = 0; j <= degree; ++j) {
      // Weights count only if there is one for each point. The lower limit keeps the final
      // division away from zero.
      w[j] = weights.size() == points.size() ? std::max(weights[span - degree + j], 1e-9) : 1;
      p[j] = points[span - degree + j] * w[j];
    }
    for (size_t round = 1; round <= degree; ++round) {
      // Runs downwards because p[j - 1] must still hold the value of the round before.
      for (size_t j = degree; j >= round; --j) {
        // The divisor is above zero as long as the span has a length, so callers must skip empty
        // spans, as SplineOf does.
        const double low = knots[span - degree + j], share = (t - low) / (knots[span + 1 + j - round] - low);
        p[j] = p[j - 1] * (1 - share) + p[j] * share;
        w[j] = w[j - 1] * (1 - share) + w[j] * share;
      }
    }
    return p[degree] * (1 / w[degree]);
  }

  bool IsSound() const {
    return degree >= 1 && degree <= kMaxDegree && points.size() > degree &&
           knots.size() == points.size() + degree + 1 && std::ranges::is_sorted(knots);
  }

  size_t degree;
  std::vector<Point> points;
  std::vector<double> knots, weights;
};

// A smooth curve through the points, after Catmull and Rom.
Path CurveThrough(const std::vector<Point>& p) {
  Path path;
  if (!p.empty()) path.MoveTo(p[0]);
  for (size_t i = 1; i < p.size(); ++i) {
    // At either end the end point stands in for the neighbour that is missing.
    const Point before = p[i < 2 ? 0 : i - 2], after = p[std::min(i + 1, p.size() - 1)];
    path.CurveTo(p[i - 1] + (p[i] - before) * (1 / 6.0), p[i] - (after - p[i - 1]) * (1 / 6.0), p[i]);
  }
  return path;
}

Path SplineOf(const Record& record, int degree_code, int weight_code) {
  const Spline spline{static_cast<size_t>(record.Int(degree_code)), record.Points(10), record.Numbers(40),
                      record.Numbers(weight_code)};
  // A negative degree has become a huge number by now and fails here too. The fit points in group
  // 11 are then used instead.
  if (!spline.IsSound()) return CurveThrough(record.Points(11));
  Path path;
  for (size_t span = spline.degree; span < spline.points.size(); ++span) {
    const double from = spline.knots[span], length = spline.knots[span + 1] - from;
    // Later spans start at step 1, since step 0 would repeat the point that ended the span before.
    for (size_t step = !path.empty(); length > 0 && step <= kStepsPerSpan; ++step)
      Join(path, spline.At(span, from + length * step / kStepsPerSpan));
  }
  return path;
}

// Cuts a record into smaller ones, each of which starts with a group of that code.
std::vector<Record> Pieces(const Record& record, int code) {
  std::vector<Record> pieces;
  // Groups ahead of the first match belong to no piece and are dropped.
  for (const Group& group : record.groups) {
    if (group.code == code) pieces.emplace_back();
    if (!pieces.empty()) pieces.back().groups.push_back(group);
  }
  return pieces;
}

Path HatchEdge(const Record& edge) {
  enum { kLine = 1, kArc, kEllipse };
  // A clockwise edge gets a negative ratio, which mirrors the arc across its axis.
  const double sense = edge.Int(73, 1) ? 1 : -1, start = edge.Number(50) * kDegree,
               end = edge.Number(51) * kDegree;
  switch (edge.Int(72)) {
    case kLine: return Path().MoveTo(edge.PointAt(10)).LineTo(edge.PointAt(11));
    case kArc: return EllipticArc(edge.PointAt(10), {edge.Number(40), 0}, sense, start, end);
    case kEllipse:
      return EllipticArc(edge.PointAt(10), edge.PointAt(11), sense * edge.Number(40), start, end);
    default: return SplineOf(edge, 94, 42);
  }
}

Path HatchBoundary(Record hatch) {
  constexpr int kIsPolyline = 2;
  // What follows the loops starts at group 75. Left in, its groups would join the last loop, where
  // a later group 10 would count as a vertex.
  hatch.groups.erase(std::ranges::find(hatch.groups, 75, &Group::code), hatch.groups.end());
  Path boundary;
  for (const Record& loop : Pieces(hatch, 92)) {
    Path path;
    if (loop.Int(92) & kIsPolyline) {
      path = Polyline(ListedVertices(loop), true);
    } else {
      for (const Record& edge : Pieces(loop, 72)) Continue(path, HatchEdge(edge));
    }
    Append(boundary, path);
  }
  return boundary;
}

// One line of a hatch, from `first` to `last` along `way`. Negative lengths are gaps.
void AddDashes(Path& path, Point origin, Point way, double first, double last,
               const std::vector<double>& dashes, double period) {
  if (period <= 0) return void(path.MoveTo(origin + way * first).LineTo(origin + way * last));
  // Starts at the last repeat at or before `first`, counted from the origin so that dashes keep
  // their phase: a period of 3 and a `first` of 4 start at 3. The extra turn makes up for that
  // step back. Dashes may stick out at both ends.
  for (int turn = 0; turn <= (last - first) / period + 1; ++turn) {
    double at = (std::floor(first / period) + turn) * period;
    for (const double length : dashes) {
      if (length >= 0) path.MoveTo(origin + way * at).LineTo(origin + way * (at + length));
      at += std::abs(length);
    }
  }
}

}  // namespace

std::optional<Path> OutlineOf(const Record& entity) {
  const std::string_view type = entity.type;
  const auto point = [&](int code) { return entity.PointAt(code); };
  // Without a fourth corner the third is used twice, which gives a triangle.
  const Point fourth = point(entity.Text(13).empty() ? 12 : 13);
  if (type == "LINE") return Path().MoveTo(point(10)).LineTo(point(11));
  if (type == "POINT") return Path().MoveTo(point(10)).LineTo(point(10));
  if (type == "CIRCLE" || type == "ARC")
    return EllipticArc(point(10), {entity.Number(40), 0}, 1, entity.Number(50) * kDegree,
                       entity.Number(51) * kDegree);
  if (type == "ELLIPSE") {
    // A negative group 230 means that the entity is seen from behind, so the arc runs the other
    // way.
    const double ratio = std::copysign(entity.Number(40, 1), entity.Number(230, 1));
    return EllipticArc(point(10), point(11), ratio, entity.Number(41), entity.Number(42));
  }
  if (type == "LWPOLYLINE" || type == "LEADER") return Polyline(ListedVertices(entity), entity.HasFlag(1));
  if (type == "POLYLINE") return OldPolyline(entity);
  if (type == "SPLINE") return SplineOf(entity, 71, 41);
  // These store their corners in zigzag order, so the last two change places here; a 3DFACE goes
  // round in order.
  if (type == "SOLID" || type == "TRACE")
    return Path().AddPolygon(std::array{point(10), point(11), fourth, point(12)});
  if (type == "3DFACE") return Path().AddPolygon(std::array{point(10), point(11), point(12), fourth});
  if (type == "HATCH") return HatchBoundary(entity);
  return std::nullopt;
}

std::optional<Path> HatchLines(const Record& hatch, const Rect& area) {
  Path lines;
  double count = 0;
  for (const Record& family : Pieces(hatch, 53)) {
    // In this frame the family's lines are level, and one of them starts at the origin.
    const Matrix frame = Matrix::Rotation(family.Number(53) * kDegree) *
                         Matrix::Translation(family.Number(43), family.Number(44));
    const Rect box = frame.Inverse().Apply(area);
    Point step =
        Matrix::Rotation(-family.Number(53) * kDegree).Apply(Point{family.Number(45), family.Number(46)});
    // Makes the rows climb; the family is the same set of lines either way.
    if (step.y < 0) step = step * -1;
    const std::vector<double> dashes = family.Numbers(49);
    double period = 0;
    for (const double length : dashes) period += std::abs(length);
    const double rows = box.Height() / step.y + 1;
    count += rows * (period > 0 ? (box.Width() / period + 2) * dashes.size() : 1);
    // Put this way round, the test also refuses NaN. A step without height makes `rows` infinite,
    // so this must come before the loop. The count runs on over all families.
    if (!(count <= kMaxHatchLines)) return std::nullopt;
    for (int row = 0; row < rows; ++row) {
      // The first row is the lowest one at or above the bottom of the box: a bottom of 4 and a
      // step of 3 give row 2, at 6. The sideways part of the step moves the origin along, so the
      // dashes shift from row to row.
      const Point origin = step * (std::ceil(box.y1 / step.y) + row);
      AddDashes(lines, frame.Apply(origin), {frame.a, frame.b}, box.x1 - origin.x, box.x2 - origin.x, dashes,
                period);
    }
  }
  return lines;
}

}  // namespace corvex::dxf
