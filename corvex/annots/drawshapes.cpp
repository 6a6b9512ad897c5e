/*
 * Draws lines, squares, circles, polygons, polylines and ink from their dictionaries onto a
 * sketch. Each function takes its pen from the annotation, and all but ink leave the final figure
 * to DrawPolyline or DrawClosedFigure, which add line endings and cloudy borders. DrawLine depends
 * on its order: leader lines move the ends first, the caption is laid out between the moved ends,
 * and the gap it returns decides whether the line is drawn in one piece or two.
 */
#include <cmath>

#include "annots/figures.h"
#include "annots/outline.h"
#include "annots/styledtext.h"

namespace corvex {
namespace {

constexpr double kCaptionSize = 9, kCaptionGap = 2;

// Draws the caption, upright, and returns how much of the line's middle it takes.
double DrawCaption(Sketch& sketch, Point start, Point end, const Pen& pen) {
  const Obj& dict = sketch.annot().obj();
  const std::string caption = sketch.annot().contents();
  // A result of 0 means that the line is drawn unbroken.
  if (!annot::kShowCaption.Get(dict) || caption.empty()) return 0;
  const StyledText text(Font::Standard(dict.document()), kCaptionSize, pen.stroke, caption);
  const TextLayout layout = text.LayOut({.align = TextAlign::kCenter});

  const double length = (end - start).Length();
  // For a line that runs leftwards the direction is flipped, so the text does not stand on its
  // head. The division needs two distinct ends, which DrawLine has checked; leader lines shift
  // both ends alike and keep the length.
  const Point way = (end - start) * ((end.x < start.x ? -1 : 1) / length), middle = (start + end) * 0.5;
  const Point offset{annot::kCaptionOffsetX.Get(dict), annot::kCaptionOffsetY.Get(dict)};
  const double taken = layout.width + 2 * kCaptionGap;
  // An inline caption must leave a fifth of the line visible. Text 50 wide takes 54, so on a line
  // of 60, with a limit of 48, it moves above the line.
  const bool is_inline =
      annot::kCaptionPosition.Get(dict) == CaptionPosition::kInline && taken < length * 0.8;
  // The text hangs down from its top edge. Inline, half of its height lies on either side of the
  // line; otherwise its bottom clears the stroke by the gap.
  const double top = is_inline ? layout.height / 2 : layout.height + kCaptionGap + pen.width / 2;
  // The offset is applied before the rotation, so it counts along and across the line, not along
  // the page's axes.
  const Matrix matrix = Matrix::Translation(offset.x - layout.width / 2, offset.y + top) *
                        Matrix{way.x, way.y, -way.y, way.x, middle.x, middle.y};
  text.Draw(sketch.content(), layout, matrix);
  sketch.Cover(matrix.Apply(Rect{0, -layout.height, layout.width, 0}));
  // A caption shifted by more than half its height no longer touches the line, so no gap is
  // needed.
  if (!is_inline || std::abs(offset.y) > layout.height / 2) return 0;
  // The gap stays centred on the line, so a sideways shift widens it on both sides: with 34 taken
  // and a shift of 5 it is 44.
  return std::min(taken + 2 * std::abs(offset.x), length * 0.8);
}

}  // namespace

// ISO 32000-1, 12.5.6.7. With leader lines, /L holds their feet and the line itself stands off to the left.
void DrawLine(Sketch& sketch) {
  const Obj& dict = sketch.annot().obj();
  const Pen pen = Pen::Of(sketch.annot());
  auto [start, end] = LineOf(sketch.annot());
  // Two equal ends have no direction, and the next step would divide by zero.
  if (start == end) return;
  const Point way = (end - start) * (1 / (end - start).Length());
  if (const double leader = annot::kLeaderLength.Get(dict); leader != 0) {
    // A positive length puts the line to the left of its direction, a negative one to the right.
    const Point out = Point{-way.y, way.x} * std::copysign(1.0, leader);
    // With a length of 20, an offset of 5 and an extension of 3, each leader runs from 5 to 28 and
    // the line itself lies at 25.
    const double offset = annot::kLeaderOffset.Get(dict), distance = offset + std::abs(leader);
    for (Point* foot : {&start, &end}) {
      const Point head = *foot + out * (distance + annot::kLeaderExtension.Get(dict));
      sketch.Paint(Path().MoveTo(*foot + out * offset).LineTo(head), pen.Solid().Hollow());
      *foot = *foot + out * distance;
    }
  }
  const LineEnding first = annot::kStartEnding.Get(dict), last = annot::kEndEnding.Get(dict);
  const double gap = DrawCaption(sketch, start, end, pen);
  if (gap == 0) return DrawPolyline(sketch, {start, end}, pen, first, last);
  const Point middle = (start + end) * 0.5;
  DrawPolyline(sketch, {start, middle - way * (gap / 2)}, pen, first, LineEnding::kNone);
  DrawPolyline(sketch, {middle + way * (gap / 2), end}, pen, LineEnding::kNone, last);
}

void DrawSquareOrCircle(Sketch& sketch) {
  const Annot& annot = sketch.annot();
  const Rect content = ContentRectOf(annot);
  Pen pen = Pen::Of(annot);
  // Without this limit a wide border would turn the inset box inside out. Content 6 high reduces a
  // width of 10 to 3, which leaves a box 3 high.
  pen.width = std::min({pen.width, content.Width() / 2, content.Height() / 2});
  const double inset = pen.Strokes() ? pen.width / 2 : 0;
  const Rect box = content.Inflated(-inset, -inset);
  const bool is_circle = annot.type() == AnnotType::kCircle;
  DrawClosedFigure(
      sketch,
      is_circle ? Path().AddEllipse(box) : Path().AddRoundedRect(box, annot.border().horizontal_radius), pen);
}

void DrawPolygon(Sketch& sketch) {
  const Obj& dict = sketch.annot().obj();
  const Pen pen = Pen::Of(sketch.annot());
  const std::vector<Point> vertices = PointsOf(dict["Vertices"]);
  if (vertices.empty()) return;
  if (sketch.annot().type() == AnnotType::kPolyLine)
    return DrawPolyline(sketch, vertices, pen, annot::kStartEnding.Get(dict), annot::kEndEnding.Get(dict));
  const Path polygon = Path().AddPolygon(vertices);
  DrawClosedFigure(sketch, polygon, pen);
  sketch.Cover(polygon.Bounds().Inflated(1.5 * pen.width, 1.5 * pen.width));
}

void DrawInk(Sketch& sketch) {
  const Obj& dict = sketch.annot().obj();
  if (annot::kInkHighlights.Get(dict)) sketch.SetBlendMode(BlendMode::kMultiply);
  Path path;
  for (const Obj& stroke : dict["InkList"].Items()) {
    const std::vector<Point> points = PointsOf(stroke);
    path.AddPolyline(points);
    // A stroke of a single point gets a line of no length, which shows as a dot only because the
    // pen is made round below.
    if (points.size() == 1) path.LineTo(points[0]);
  }
  Pen pen = Pen::Of(sketch.annot()).Hollow();
  pen.round = true;
  sketch.Paint(path, pen);
}

}  // namespace corvex
