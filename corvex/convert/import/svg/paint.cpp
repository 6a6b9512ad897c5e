// Fills and strokes: colours, gradients and patterns.
#include <cmath>

#include "convert/import/svg/renderer.h"

namespace corvex::svg {
namespace {

// Ends a chain of references that leads back to itself.
constexpr int kMaxReferences = 16;
constexpr size_t kEffortOfPattern = 50;

std::optional<Rgba> ColorIn(const Style& style, std::string_view text) {
  return ParseColor(ToLower(text) == "currentcolor" ? style.Get("color", "black") : text);
}

// False for a stroke of no width.
bool SetPen(const Surface& surface, const Style& style) {
  // A width that is missing or unreadable counts as 1, so only an explicit zero or less turns the
  // stroke off.
  const double width = surface.Length(style, style.Get("stroke-width"), 1);
  if (width <= 0) return false;
  const std::string_view cap = style.Get("stroke-linecap"), join = style.Get("stroke-linejoin");
  surface.out.SetLineWidth(width);
  // Butt caps and miter joins are what PDF starts with, so only the others are written. This
  // relies on `Paint` restoring the state after each stroke.
  if (cap == "round" || cap == "square")
    surface.out.SetLineCap(cap == "round" ? LineCap::kRound : LineCap::kSquare);
  if (join == "round" || join == "bevel") {
    surface.out.SetLineJoin(join == "round" ? LineJoin::kRound : LineJoin::kBevel);
  } else {
    // Written even when the file gives none, because SVG's default is 4 and PDF's is 10. PDF
    // allows no limit below 1.
    surface.out.SetMiterLimit(std::max(1.0, ParseLength(style.Get("stroke-miterlimit")).value_or(4)));
  }
  Dash dash{{}, surface.Length(style, style.Get("stroke-dashoffset"))};
  for (const std::string_view length : Split(style.Get("stroke-dasharray"), ", "))
    dash.lengths.push_back(std::abs(surface.Length(style, length)));
  // Dashes that are all zero would draw nothing in PDF terms, while SVG wants a solid line, so
  // they are not set.
  if (std::ranges::any_of(dash.lengths, [](double length) { return length > 0; })) surface.out.SetDash(dash);
  return true;
}

std::vector<Gradient::Stop> StopsOf(const Element& gradient) {
  std::vector<Gradient::Stop> stops;
  for (const Element* stop : gradient.children) {
    if (stop->name != "stop") continue;
    const Rgba rgba = ColorIn(Style(*stop, nullptr), (*stop)["stop-color"]).value_or(Rgba{});
    // An offset never falls below the one before: 0.5 followed by 0.3 becomes 0.5 and 0.5.
    stops.push_back(
        {std::clamp(ParseLength((*stop)["offset"]).value_or(0), stops.empty() ? 0 : stops.back().offset, 1.0),
         rgba.color, rgba.alpha * ParseOpacity((*stop)["stop-opacity"])});
  }
  return stops;
}

// Percentages are of the viewport of `units`.
Gradient GradientOf(const Surface& units, const Element& element) {
  // The fallbacks are fractions of the viewport. With a viewport of 1 by 1, a linear gradient runs
  // from (0, 0) to (1, 0), and a radial one has its center at (0.5, 0.5) and a radius of 0.5.
  const Style style(element, nullptr);
  const auto point = [&](const char* x, const char* y, Point fallback) {
    return Point{units.X(style, element[x], fallback.x), units.Y(style, element[y], fallback.y)};
  };
  if (element.name == "linearGradient")
    return {false, point("x1", "y1", {}), point("x2", "y2", {units.viewport.x, 0}), 0, 0, StopsOf(element)};
  const Point center = point("cx", "cy", units.viewport * 0.5);
  return {true,
          point("fx", "fy", center),
          center,
          std::abs(units.Length(style, element["fr"])),
          units.Length(style, element["r"], units.Length(style, "50%")),
          StopsOf(element)};
}

// Hands the opacity back unchanged, so that callers can set a plain colour and return in one step.
double SetColor(ContentWriter& out, const Color& color, double opacity, bool stroke) {
  stroke ? out.SetStrokeColor(color) : out.SetFillColor(color);
  return opacity;
}

}  // namespace

double ParseOpacity(std::string_view text) {
  return std::clamp(ParseLength(text).value_or(1), 0.0, 1.0);
}

FillRule ParseFillRule(std::string_view text) {
  return text == "evenodd" ? FillRule::kEvenOdd : FillRule::kNonZero;
}

// Fill and stroke are drawn one after the other, since each may need a mask of its own.
void Renderer::Paint(const Surface& surface, const Style& style, const Rect& bounds, const Marks& marks) {
  if (style.Get("visibility", "visible") != "visible") return;
  // A clip counts only the area of its shapes, so their own paint, stroke and opacity are passed
  // over.
  if (surface.is_clip) {
    surface.out.SetFillColor({{1}});
    return marks(true, false);
  }
  const bool stroke_first = style.Get("paint-order").starts_with("stroke");
  for (const bool stroke : {stroke_first, !stroke_first}) {
    // An unset stroke is skipped, but an unset fill goes on to `SetPaint`, which gives it the
    // default colour.
    if (style.Get(stroke ? "stroke" : "fill", stroke ? "none" : "") == "none") continue;
    // `SetPaint` may set a mask as well as a colour. Restoring after each round keeps the fill's
    // mask and opacity away from the stroke.
    surface.out.Save();
    const std::optional<double> alpha = SetPaint(surface, style, bounds, stroke);
    if (alpha && (!stroke || SetPen(surface, style))) {
      // The opacities multiply: a colour with alpha 0.5 and a `fill-opacity` of 0.5 is painted at
      // 0.25.
      const double opacity = *alpha * ParseOpacity(style.Get(stroke ? "stroke-opacity" : "fill-opacity"));
      if (opacity < 1) surface.out.SetOpacity(opacity);
      marks(!stroke, stroke);
    }
    surface.out.Restore();
  }
}

std::optional<double> Renderer::SetPaint(const Surface& surface, const Style& style, const Rect& bounds,
                                         bool stroke) {
  std::string_view paint = style.Get(stroke ? "stroke" : "fill");
  if (paint.starts_with("url(")) {
    const Element* server = m_tree->Find(paint);
    if (server && server->name == "pattern") return SetTiles(surface, Completed(*server), bounds, stroke);
    if (server) return SetGradient(surface, Completed(*server), bounds, stroke);
    // What follows the bracket is the colour to use when the reference leads nowhere: `url(#a)
    // red` gives `red`. Without a readable one nothing is painted, unlike a plain unreadable
    // colour, which becomes the default below.
    paint = Trimmed(paint.substr(paint.find(')') + 1));
    if (!ColorIn(style, paint)) return std::nullopt;
  }
  const Rgba rgba = ColorIn(style, paint).value_or(Rgba{});
  return SetColor(surface.out, rgba.color, rgba.alpha, stroke);
}

Element Renderer::Completed(const Element& server) const {
  Element whole = server;
  const Element* model = &server;
  // The `insert` keeps values that are already there, so the nearest element in the chain wins.
  // The next reference is read from `model`, because `whole` keeps its own `href` and would lead
  // to the same element again.
  for (int step = 0; step < kMaxReferences && (model = m_tree->Find((*model)["href"])); ++step) {
    whole.values.insert(model->values.begin(), model->values.end());
    if (whole.children.empty()) whole.children = model->children;
  }
  return whole;
}

std::optional<double> Renderer::SetGradient(const Surface& surface, const Element& server, const Rect& bounds,
                                            bool stroke) {
  Surface units = surface;
  Matrix matrix = ParseTransform(server["gradientTransform"]);
  // Coordinates are then fractions of the painted shape: the gradient's own transform works within
  // the unit square, which is afterwards stretched over `bounds`.
  if (server["gradientUnits"] != "userSpaceOnUse") {
    units.viewport = {1, 1};
    matrix = matrix * Matrix::Mapping({0, 0, 1, 1}, bounds);
  }
  Gradient gradient = GradientOf(units, server);
  // A shape without width or height, such as a level line, has no inverse in relative units and
  // gets no paint.
  if (gradient.stops.empty() || !matrix.IsInvertible()) return std::nullopt;
  // A gradient without extent has no direction to blend in, so its last stop covers everything.
  if (gradient.is_radial ? gradient.to_radius <= 0 : gradient.from == gradient.to)
    return SetColor(surface.out, gradient.stops.back().color, gradient.stops.back().opacity, stroke);

  const std::string_view spread = server["spreadMethod"];
  // Repeats are written out as stops, so the area to cover is needed in the gradient's own space.
  // A stroke reaches beyond `bounds`, so for it that is everything visible.
  gradient = gradient.Unrolled(spread == "repeat"    ? Gradient::Spread::kRepeat
                               : spread == "reflect" ? Gradient::Spread::kReflect
                                                     : Gradient::Spread::kPad,
                               matrix.Inverse().Apply(stroke ? surface.Visible() : bounds));
  // Counted after the repeats are written out, since those can multiply the stops.
  Spend(kEffortOfPattern + 10 * gradient.stops.size());
  gradient.MaskByOpacity(surface.out, matrix, surface.Visible());
  // PDF places a pattern relative to the start of the stream, not to the current matrix, so `ctm`
  // has to be included. The stops' opacity is already in the mask, hence the 1 that is returned.
  SetPattern(surface.out, ShadingPattern(gradient.ColorShading(m_document), matrix * surface.ctm), stroke);
  return 1;
}

std::optional<double> Renderer::SetTiles(const Surface& surface, const Element& server, const Rect& bounds,
                                         bool stroke) {
  Spend(kEffortOfPattern);
  const Style style(server, nullptr);
  const bool is_relative = server["patternUnits"] != "userSpaceOnUse";
  Surface units = surface;
  if (is_relative) units.viewport = {1, 1};
  const Point corner{units.X(style, server["x"]), units.Y(style, server["y"])};
  Rect tile =
      Rect::Around(corner, corner + Point{units.X(style, server["width"]), units.Y(style, server["height"])});
  // With `bounds` 200 wide, a relative width of 0.25 makes a tile 50 wide.
  if (is_relative) tile = Matrix::Mapping({0, 0, 1, 1}, bounds).Apply(tile);
  if (tile.IsEmpty()) return std::nullopt;

  const Rect box{0, 0, tile.Width(), tile.Height()};
  Matrix content;
  // Only scaled, not moved, because the cell starts at its own corner and the tile's position is
  // added further down. A view box replaces this matrix altogether.
  if (server["patternContentUnits"] == "objectBoundingBox")
    content = Matrix::Scaling(bounds.Width(), bounds.Height());
  if (const std::optional<Rect> view = ViewBoxOf(server))
    content = FitView(*view, box, server["preserveAspectRatio"]);
  ContentWriter cell(m_document);
  // The cell is a stream of its own, so it starts with an identity matrix and sees only its box.
  // Percentages in it still refer to the viewport outside.
  DrawChildren(Surface{cell, {}, box, surface.viewport}.Transformed(content), style);
  const Matrix matrix =
      Matrix::Translation(tile.x1, tile.y1) * ParseTransform(server["patternTransform"]) * surface.ctm;
  SetPattern(surface.out, TilingPattern(cell, box, {box.x2, box.y2}, matrix), stroke);
  return 1;
}

}  // namespace corvex::svg
