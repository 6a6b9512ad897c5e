// Paths, the basic shapes, and the markers on them.
#include <cmath>
#include <numbers>

#include "convert/import/svg/renderer.h"

namespace corvex::svg {
namespace {

// AddRoundedRect is given a single radius, so elliptical corners are drawn as round ones in a
// space squeezed vertically, then stretched back. Radii of 10 and 5 on a box 100 by 40 give a
// stretch of 0.5: the box becomes 80 high, gets corners of 10, and the scaling makes them 10 wide
// and 5 high. The width must be positive, since half of it can become the divisor.
Path RoundedRect(const Rect& r, Point radii) {
  if (radii.x <= 0 || radii.y <= 0) return Path::Of(r);
  const double stretch = std::min(radii.y, r.Height() / 2) / std::min(radii.x, r.Width() / 2);
  return Path()
      .AddRoundedRect({r.x1, r.y1 / stretch, r.x2, r.y2 / stretch}, std::min(radii.x, r.Width() / 2))
      .Transformed(Matrix::Scaling(1, stretch));
}

// A corner of a path, with the directions in which the path reaches it and leaves it.
struct Vertex {
  // Unit vectors are added so that a long side does not outweigh a short one: in (10, 0) and out
  // (0, 2) give (1, 1), or 45 degrees. Where one of the two is zero, as at the start of a subpath,
  // the other decides alone.
  double Angle() const {
    const auto unit = [](Point way) { return way == Point{} ? way : way * (1 / way.Length()); };
    const Point middle = unit(in) + unit(out);
    return std::atan2(middle.y, middle.x);
  }

  Point at, in, out;
};

// Expects a path that begins with a move, because the other segments write their outgoing
// direction into the vertex before them.
std::vector<Vertex> VerticesOf(const Path& path) {
  std::vector<Vertex> vertices;
  Point start;
  path.ForEach([&](Segment segment, const Point* points) {
    if (segment == Segment::kMove) return vertices.push_back({start = points[0]});
    const bool is_curve = segment == Segment::kCurve;
    const Point from = vertices.back().at,
                end = segment == Segment::kClose ? start : points[is_curve ? 2 : 0];
    // A control point that coincides with its end of the curve gives no direction, so the straight
    // line between both ends stands in for it.
    vertices.back().out = (is_curve && points[0] != from ? points[0] : end) - from;
    vertices.push_back({end, end - (is_curve && points[1] != end ? points[1] : from)});
  });
  return vertices;
}

}  // namespace

Path ShapeOf(const Surface& surface, const Style& style) {
  const Element& element = style.element;
  const auto point = [&](const char* x, const char* y) {
    return Point{surface.X(style, element[x]), surface.Y(style, element[y])};
  };
  // The second reading passes the other radius to fall back on, so that rx="8" alone serves for
  // both.
  const auto radii = [&] {
    const Point given = point("rx", "ry");
    return Point{surface.X(style, element["rx"], given.y), surface.Y(style, element["ry"], given.x)};
  };
  if (element.name == "path") return ParsePathData(element["d"]);
  if (element.name == "line") return Path().MoveTo(point("x1", "y1")).LineTo(point("x2", "y2"));
  if (element.name == "rect") {
    const Point corner = point("x", "y"), size = point("width", "height");
    const Rect box{corner.x, corner.y, corner.x + size.x, corner.y + size.y};
    return box.IsEmpty() ? Path() : RoundedRect(box, radii());
  }
  if (element.name == "circle" || element.name == "ellipse") {
    const double radius = surface.Length(style, element["r"]);
    const Point center = point("cx", "cy"), half = element.name == "circle" ? Point{radius, radius} : radii();
    return half.x > 0 && half.y > 0 ? Path().AddEllipse(Rect::Around(center - half, center + half)) : Path();
  }
  std::vector<double> numbers = ParseNumbers(element["points"]);
  // A last x without its y is dropped: five numbers count as four.
  numbers.resize(numbers.size() / 2 * 2);
  if (numbers.empty()) return {};
  return element.name == "polygon" ? Path().AddPolygon(PointsOf(numbers))
                                   : Path().AddPolyline(PointsOf(numbers));
}

Bounds Renderer::DrawShape(const Surface& surface, const Style& style) {
  const Path path = ShapeOf(surface, style);
  if (path.empty()) return {};
  Spend(path.segments.size() / 5);
  const Rect bounds = path.Bounds();
  const FillRule rule = ParseFillRule(style.Get(surface.is_clip ? "clip-rule" : "fill-rule"));
  Paint(surface, style, bounds, [&](bool fill, bool stroke) { surface.out.Paint(path, fill, stroke, rule); });
  const std::string_view name = style.element.name;
  // Markers come after the shape's own paint and so lie on top of it. They are not part of the
  // returned bounds.
  if (!surface.is_clip && (name == "path" || name == "line" || name.starts_with("poly")))
    DrawMarkers(surface, style, path);
  return bounds;
}

void Renderer::DrawMarkers(const Surface& surface, const Style& style, const Path& path) {
  const Element *first = m_tree->Find(style.Get("marker-start")),
                *middle = m_tree->Find(style.Get("marker-mid")),
                *last = m_tree->Find(style.Get("marker-end"));
  if (!first && !middle && !last) return;
  const std::vector<Vertex> vertices = VerticesOf(path);
  for (const Vertex& vertex : vertices) {
    const bool is_first = &vertex == &vertices.front();
    const Element* marker = is_first ? first : &vertex == &vertices.back() ? last : middle;
    if (!marker) continue;
    const std::string_view orient = (*marker)["orient"];
    // The half turn is for the first vertex alone; elsewhere "auto-start-reverse" acts like
    // "auto".
    const double turn = is_first && orient == "auto-start-reverse" ? std::numbers::pi : 0;
    DrawMarker(surface, style, *marker, vertex.at,
               orient.starts_with("auto") ? vertex.Angle() + turn
                                          : ParseLength(orient).value_or(0) * std::numbers::pi / 180);
  }
}

void Renderer::DrawMarker(const Surface& surface, const Style& host, const Element& marker, Point at,
                          double angle) {
  Spend(1);
  // The null parent makes the marker inherit from its own ancestors, not from the shape that
  // carries it.
  const Style style(marker, nullptr);
  const Rect port{0, 0, surface.X(style, marker["markerWidth"], 3),
                  surface.Y(style, marker["markerHeight"], 3)};
  if (port.IsEmpty()) return;
  // The reference point is given in units of the view box: with a box of 10 by 10 in a port of 3
  // by 3, a refX of 5 lands at 1.5.
  const Point anchor = FitView(ViewBoxOf(marker).value_or(port), port, marker["preserveAspectRatio"])
                           .Apply(Point{surface.X(style, marker["refX"]), surface.Y(style, marker["refY"])});
  const double scale =
      marker["markerUnits"] == "userSpaceOnUse" ? 1 : surface.Length(host, host.Get("stroke-width"), 1);
  surface.out.Save();
  // The leftmost matrix acts first: the anchor goes to the origin, so that scaling and turning
  // leave it there, and then to the vertex.
  DrawViewport(surface.Transformed(Matrix::Translation(-anchor.x, -anchor.y) * Matrix::Scaling(scale, scale) *
                                   Matrix::Rotation(angle) * Matrix::Translation(at.x, at.y)),
               style, port, marker["preserveAspectRatio"]);
  surface.out.Restore();
}

}  // namespace corvex::svg
