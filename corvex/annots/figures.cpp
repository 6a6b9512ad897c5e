#include "annots/figures.h"

#include <cmath>

namespace corvex {
namespace {

constexpr double kMaxCurls = 2000;
constexpr int kStepsPerCurve = 16;

// The line arrives along the x axis and ends at the origin.
Path EndingPath(LineEnding ending, double size) {
  using enum LineEnding;
  const double half = size / 2;
  const double back = ending == kReversedOpenArrow || ending == kReversedClosedArrow ? size : -size;
  const Point arrow[] = {{back, half * 0.9}, {0, 0}, {back, -half * 0.9}};
  const Point diamond[] = {{half, 0}, {0, half}, {-half, 0}, {0, -half}};
  const Rect box = Rect{}.Inflated(half * 0.8, half * 0.8);
  switch (ending) {
    case kNone: break;
    case kSquare: return Path::Of(box);
    case kCircle: return Path().AddEllipse(box);
    case kDiamond: return Path().AddPolygon(diamond);
    case kOpenArrow:
    case kReversedOpenArrow: return Path().AddPolyline(arrow);
    case kClosedArrow:
    case kReversedClosedArrow: return Path().AddPolygon(arrow);
    case kButt: return Path().MoveTo({0, half}).LineTo({0, -half});
    case kSlash: return Path().MoveTo({half / 2, half * 0.87}).LineTo({-half / 2, -half * 0.87});
  }
  return {};
}

// How far before its end the line stops, so that it does not show through a hollow ending.
double Setback(LineEnding ending, double size) {
  switch (ending) {
    case LineEnding::kSquare:
    case LineEnding::kCircle: return size * 0.4;
    case LineEnding::kDiamond: return size / 2;
    case LineEnding::kClosedArrow: return size;
    default: return 0;
  }
}

// Draws the ending at the first of the points, and pulls that point back to meet it.
void DrawStart(Sketch& sketch, std::vector<Point>& points, const Pen& pen, LineEnding ending) {
  const Point tip = points[0];
  const auto next = std::ranges::find_if(points, [&](Point p) { return p != tip; });
  if (ending == LineEnding::kNone || next == points.end()) return;
  const double length = (tip - *next).Length(), size = 5 + 3 * pen.width;
  const Point way = (tip - *next) * (1 / length);
  const Path path = EndingPath(ending, size).Transformed({way.x, way.y, -way.y, way.x, tip.x, tip.y});
  const bool closed = path.segments.back() == Segment::kClose;
  sketch.Paint(path, closed ? pen.Solid() : pen.Solid().Hollow());
  sketch.Cover(path.Bounds().Inflated(1.5 * pen.width, 1.5 * pen.width));
  std::fill(points.begin(), next, tip - way * std::min(Setback(ending, size), length / 2));
}

// The corners of a figure of one closed subpath, counter-clockwise, with curves as many short sides.
std::vector<Point> CornersOf(const Path& figure) {
  std::vector<Point> corners;
  figure.Transformed({}).ForEach([&](Segment segment, const Point* p) {
    if (segment == Segment::kMove || segment == Segment::kLine) corners.push_back(p[0]);
    if (segment != Segment::kCurve) return;
    const std::array curve{corners.back(), p[0], p[1], p[2]};
    for (double step = 1; step <= kStepsPerCurve; ++step)
      corners.push_back(PointOnCurve(curve, step / kStepsPerCurve));
  });
  corners.push_back(corners[0]);
  double area = 0;
  for (size_t i = 1; i < corners.size(); ++i)
    area += corners[i - 1].x * corners[i].y - corners[i].x * corners[i - 1].y;
  if (area < 0) std::ranges::reverse(corners);
  return corners;
}

// Points about `spacing` apart along the sides, the first again at the end. A long side starts at one.
std::vector<Point> Beads(const std::vector<Point>& corners, double spacing) {
  double perimeter = 0;
  for (size_t i = 1; i < corners.size(); ++i) perimeter += (corners[i] - corners[i - 1]).Length();
  spacing = std::max(spacing, perimeter / kMaxCurls);
  std::vector<Point> beads{corners[0]};
  for (const Point& corner : corners) {
    const Point from = beads.back();
    const double length = (corner - from).Length(), count = std::round(length / spacing);
    if (length < spacing * 0.85) continue;
    for (double i = 1; i <= count; ++i) beads.push_back(from + (corner - from) * (i / count));
  }
  if (beads.size() > 1 && (beads.back() - beads[0]).Length() < spacing / 2) beads.pop_back();
  beads.push_back(beads[0]);
  return beads;
}

Path Cloud(const Path& figure, double radius) {
  const std::vector<Point> beads = Beads(CornersOf(figure), 2 * radius);
  if (beads.size() < 4) return figure;
  Path cloud = Path().MoveTo(beads[0]);
  for (size_t i = 1; i < beads.size(); ++i) {
    const double curl = (beads[i] - beads[i - 1]).Length() * 0.52;
    cloud.ArcTo({curl, curl}, 0, false, true, beads[i]);
  }
  return cloud.Close();
}

}  // namespace

void DrawPolyline(Sketch& sketch, std::vector<Point> points, const Pen& pen, LineEnding start,
                  LineEnding end) {
  if (points.empty()) return;
  for (const LineEnding ending : {start, end}) {
    DrawStart(sketch, points, pen, ending);
    std::ranges::reverse(points);
  }
  const Path line = Path().AddPolyline(points);
  sketch.Paint(line, pen.Hollow());
  sketch.Cover(line.Bounds().Inflated(1.5 * pen.width, 1.5 * pen.width));
}

void DrawClosedFigure(Sketch& sketch, const Path& figure, Pen pen) {
  const Obj& dict = sketch.annot().obj();
  // An intensity of 0 is no cloud, but a cloud that names none is meant to show.
  const double intensity = std::min(dict["BE"]["I"].AsNumber(1), 4.0);
  if (annot::kBorderEffect.Get(dict) != BorderEffect::kCloudy || intensity <= 0 || figure.empty())
    return sketch.Paint(figure, pen);
  pen.round = true;
  sketch.Paint(Cloud(figure, 2 + 3 * intensity + pen.width / 2), pen);
}

}  // namespace corvex
