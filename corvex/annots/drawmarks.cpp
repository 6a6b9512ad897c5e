// Annotations that mark areas of the page: text markup, links and redactions.
#include <cmath>

#include "annots/outline.h"
#include "annots/sketch.h"

namespace corvex {
namespace {

// Bounds the size of a squiggly line's path, however wide and flat the quad is.
constexpr double kMaxWaves = 1000;
// As shares of the height of a line of text.
constexpr double kRuleWidth = 1.0 / 14, kStrikeHeight = 0.43, kWaveHeight = 1.0 / 8;

// The length of the left side, from the lower to the upper corner. It stands for the text height,
// also when the quad is rotated.
double HeightOf(const Quad& quad) {
  return (quad.corners[3] - quad.corners[0]).Length();
}

// `along` and `up` run from 0 to 1.
Point Within(const Quad& quad, double along, double up) {
  // Blends along the bottom edge (p1 to p2) and the top edge (p4 to p3), then between the two, so
  // slanted and rotated quads work too. With both shares at 0.5 the result is the average of the
  // four corners.
  const auto [p1, p2, p3, p4] = quad.corners;
  return (p1 + (p2 - p1) * along) * (1 - up) + (p4 + (p3 - p4) * along) * up;
}

Path Rule(const Quad& quad, double up) {
  return Path().MoveTo(Within(quad, 0, up)).LineTo(Within(quad, 1, up));
}

Path Zigzag(const Quad& quad) {
  const double width = (quad.corners[1] - quad.corners[0]).Length();
  // A quad 16 high and 48 wide gives a step of 16 / 8 * 1.2 = 2.4 and so 20 segments. The floor of
  // 0.1 prevents a division by zero when the quad has no height.
  const double step = std::max(HeightOf(quad) * kWaveHeight * 1.2, 0.1);
  // Clamping before the cast keeps the value within the range of an int, and the minimum of 2
  // leaves at least one full wave.
  const int count = static_cast<int>(std::clamp(width / step, 2.0, 2 * kMaxWaves));
  std::vector<Point> points;
  for (int i = 0; i <= count; ++i)
    points.push_back(Within(quad, 1.0 * i / count, kRuleWidth / 2 + i % 2 * kWaveHeight));
  return Path().AddPolyline(points);
}

Path Outline(const std::vector<Quad>& quads) {
  Path path;
  for (const Quad& quad : quads) path.AddPolygon(quad.corners);
  return path;
}

}  // namespace

void DrawTextMarkup(Sketch& sketch) {
  const Annot& annot = sketch.annot();
  const AnnotType type = annot.type();
  const std::vector<Quad> quads = CoveredQuads(annot);
  if (type == AnnotType::kHighlight) {
    sketch.SetBlendMode(BlendMode::kMultiply);
    // The quads are painted as one path, so where two of them overlap the colour is not multiplied
    // in twice.
    return sketch.Paint(Outline(quads), {.fill = ColorOr(annot, {{1, 1, 0}})});
  }
  Pen pen{ColorOr(annot, {{0}})};
  for (const Quad& quad : quads) {
    pen.width = std::max(HeightOf(quad) * kRuleWidth, 0.5);
    sketch.Paint(type == AnnotType::kSquiggly
                     ? Zigzag(quad)
                     : Rule(quad, type == AnnotType::kUnderline ? kRuleWidth : kStrikeHeight),
                 pen);
    sketch.Cover(quad.Bounds());
  }
}

void DrawLink(Sketch& sketch) {
  const Annot& link = sketch.annot();
  const BorderStyle border = link.border();
  const Pen pen = Pen::Of(link).Hollow();
  // Half of the stroke falls outside its path, so the inset puts its outer edge on the
  // annotation's rectangle.
  const Rect box = link.rect().Inflated(-pen.width / 2, -pen.width / 2);
  const bool has_quads = QuadCount(link) > 0;
  if (border.style == BorderStyle::Style::kUnderline) {
    for (const Quad& quad : has_quads ? CoveredQuads(link) : std::vector{Quad::Of(box)})
      sketch.Paint(Rule(quad, 0), pen);
  } else {
    // The corner radius applies only to the rectangle; quads keep sharp corners.
    sketch.Paint(
        has_quads ? Outline(CoveredQuads(link)) : Path().AddRoundedRect(box, border.horizontal_radius), pen);
  }
}

// The text stays readable, for nothing has been removed yet.
void DrawRedactionMark(Sketch& sketch) {
  const Annot& annot = sketch.annot();
  Pen pen = Pen::Of(annot).Hollow();
  pen.stroke = ColorOr(annot, {{1, 0, 0}});
  const Rect box = annot.rect().Inflated(-pen.width / 2, -pen.width / 2);
  sketch.Paint(QuadCount(annot) > 0 ? Outline(CoveredQuads(annot)) : Path::Of(box), pen);
}

}  // namespace corvex
