/*
 * Reads and writes the coordinates that place an annotation. PointsOf and ToNumbers convert
 * between flat arrays of numbers and points, and the functions for quads, lines and resizing build
 * on them. /RD is kept as distances inward from the rectangle, so functions that change the
 * rectangle bring it up to date as well.
 */
#include "annots/outline.h"

namespace corvex {
namespace {

double Dot(Point a, Point b) {
  return a.x * b.x + a.y * b.y;
}

// The standard says counter-clockwise from the lower left, but most files have the upper edge first and both
// edges from left to right.
Quad FromBaseline(const Quad& quad) {
  auto [p1, p2, p3, p4] = quad.corners;
  const Point along = p2 - p1;
  // Makes both edges run the same way. Counter-clockwise corners have the second edge running
  // backwards, and are swapped here.
  if (Dot(along, p4 - p3) < 0) std::swap(p3, p4);
  // Turning `along` a quarter to the left points from the baseline to the top of the text. With
  // (0,10), (50,10), (0,0), (50,0) the product is -500, so the second edge is the baseline and the
  // result starts at (0,0), (50,0).
  const bool first_is_lower = Dot({-along.y, along.x}, p3 - p1) >= 0;
  return first_is_lower ? Quad{{p1, p2, p4, p3}} : Quad{{p3, p4, p2, p1}};
}

Value Transformed(const Obj& numbers, const Matrix& matrix) {
  std::vector<Point> points = PointsOf(numbers);
  for (Point& point : points) point = matrix.Apply(point);
  return ToNumbers(points);
}

}  // namespace

std::vector<Point> PointsOf(const Obj& numbers) {
  const std::vector<double> n = numbers.AsNumbers();
  std::vector<Point> points;
  // An odd number at the end has no partner and is dropped.
  for (size_t i = 0; i + 1 < n.size(); i += 2) points.push_back({n[i], n[i + 1]});
  return points;
}

Value ToNumbers(const std::vector<Point>& points) {
  std::vector<double> numbers;
  for (const Point& point : points) numbers.insert(numbers.end(), {point.x, point.y});
  return numbers;
}

Point PointAt(const Obj& numbers, int64_t index) {
  const size_t at = 2 * CheckedIndex(index, numbers.size() / 2, "Point");
  return {numbers.At(at).AsNumber(), numbers.At(at + 1).AsNumber()};
}

void SetPointAt(const Obj& numbers, int64_t index, Point point) {
  // One index past the last point is allowed, for appending. x goes first, so that y then lands
  // right behind it.
  const size_t at = 2 * CheckedIndex(index, numbers.size() / 2 + 1, "Point");
  numbers.SetAt(at, point.x);
  numbers.SetAt(at + 1, point.y);
}

std::vector<Quad> QuadsOf(const Annot& annot) {
  const std::vector<Point> p = PointsOf(annot.obj()["QuadPoints"]);
  std::vector<Quad> quads;
  // Only whole groups of four points count, which agrees with the division by 8 in QuadCount.
  for (size_t i = 0; i + 3 < p.size(); i += 4) quads.push_back({{p[i], p[i + 1], p[i + 2], p[i + 3]}});
  return quads;
}

size_t QuadCount(const Annot& annot) {
  return annot.obj()["QuadPoints"].size() / 8;
}

Quad QuadAt(const Annot& annot, int index) {
  const size_t first = 4 * CheckedIndex(index, QuadCount(annot), "Quadrilateral");
  Quad quad;
  for (size_t i = 0; i < 4; ++i) quad.corners[i] = PointAt(annot.obj()["QuadPoints"], first + i);
  return quad;
}

void SetQuadAt(const Annot& annot, int index, const Quad& quad) {
  const size_t first = 4 * CheckedIndex(index, QuadCount(annot) + 1, "Quadrilateral");
  const Obj numbers = annot.obj().EnsureArray("QuadPoints");
  // In rising order, because each point of an appended quad must find the one before it already
  // there.
  for (size_t i = 0; i < 4; ++i) SetPointAt(numbers, first + i, quad.corners[i]);
}

std::vector<Quad> CoveredQuads(const Annot& annot) {
  std::vector<Quad> quads = QuadsOf(annot);
  if (quads.empty()) return {Quad::Of(annot.rect())};
  std::ranges::transform(quads, quads.begin(), FromBaseline);
  return quads;
}

std::array<Point, 2> LineOf(const Annot& line) {
  std::vector<Point> ends = PointsOf(line.obj()["L"]);
  // Makes up for a missing or short /L, and drops surplus points, so that both ends can be read.
  ends.resize(2);
  return {ends[0], ends[1]};
}

void SetLineEnd(const Annot& line, size_t index, Point point) {
  std::array ends = LineOf(line);
  ends[index] = point;
  line.obj().Put("L", ToNumbers({ends[0], ends[1]}));
}

Rect PaddingOf(const Annot& annot) {
  const std::vector<double> n = annot.obj()["RD"].AsNumbers();
  return n.size() < 4 ? Rect{} : Rect{n[0], n[1], n[2], n[3]};
}

void SetPadding(const Annot& annot, const Rect& padding) {
  const auto [left, bottom, right, top] = padding;
  Require(std::min({left, bottom, right, top}) >= 0, "Padding cannot be negative");
  annot.obj().Put("RD", Array{left, bottom, right, top});
}

Rect ContentRectOf(const Annot& annot) {
  const Rect rect = annot.rect(), padding = PaddingOf(annot);
  const Rect content{rect.x1 + padding.x1, rect.y1 + padding.y1, rect.x2 - padding.x2, rect.y2 - padding.y2};
  // Margins that use up the whole rectangle are ignored: 6 on either side of a width of 10 would
  // leave nothing to draw in.
  return content.IsEmpty() ? rect : content;
}

void SetContentRect(const Annot& annot, const Rect& content) {
  const Rect inner = content.Normalized();
  // An annotation without a rectangle takes the content's own, as a union with the empty one would
  // stretch it to the origin. Otherwise `outer` holds `inner`, so no margin is negative, as
  // SetPadding demands. A rectangle 0 0 100 100 with content 10 20 110 90 grows to 0 0 110 100,
  // with margins 10, 20, 0 and 10.
  const Rect outer = annot.rect() == Rect{} ? inner : annot.rect().United(inner);
  annot.SetRect(outer);
  SetPadding(annot, {inner.x1 - outer.x1, inner.y1 - outer.y1, outer.x2 - inner.x2, outer.y2 - inner.y2});
}

void Resize(const Annot& annot, const Rect& rect) {
  const Obj& dict = annot.obj();
  // Taken from the old rectangle, which is why SetRect has to wait until the end.
  const Matrix matrix = Matrix::Mapping(annot.rect(), rect.Normalized());
  for (const char* key : {"L", "CL", "Vertices", "QuadPoints"}) {
    if (dict[key].IsArray()) dict.Put(key, Transformed(dict[key], matrix));
  }
  // Each stroke is an array of its own, so the loop above cannot handle this entry.
  if (dict["InkList"].IsArray()) {
    Array strokes;
    for (const Obj& stroke : dict["InkList"].Items()) strokes.items.push_back(Transformed(stroke, matrix));
    dict.Put("InkList", strokes);
  }
  if (dict["RD"]) {
    const auto [left, bottom, right, top] = PaddingOf(annot);
    // Margins are lengths, so they are scaled but not shifted: if the width doubles, a left margin
    // of 5 becomes 10.
    dict.Put("RD", Array{left * matrix.a, bottom * matrix.d, right * matrix.a, top * matrix.d});
  }
  annot.SetRect(rect);
}

}  // namespace corvex
