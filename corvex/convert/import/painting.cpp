/*
 * Builds PDF shadings, patterns, transparency groups and soft masks from gradients and drawn
 * content. PDF can only extend a gradient's end colours, so Unrolled first writes repeated or
 * mirrored ones out as a longer gradient. Its stops then become a stitched function, once for the
 * colours and, if any stop is translucent, once more in grey for a mask. The setters change the
 * graphics state and so must come before the painting they are meant for.
 */
#include "convert/import/painting.h"

#include <cmath>

#include "sdf/document.h"

namespace corvex {
namespace {

// Limits the periods on either side of the start, and with them the number of stops that Unrolled
// writes.
constexpr double kMaxRepeats = 200;

using StopColor = std::vector<double> (*)(const Gradient::Stop&);

// With one at each end.
std::vector<Gradient::Stop> Padded(std::vector<Gradient::Stop> stops) {
  // There must be at least one stop. Stops at 0.25 and 0.75 become 0, 0.25, 0.75 and 1, so the
  // function covers its whole domain, and a single stop gives an even colour.
  stops.insert(stops.begin(), stops.front())->offset = 0;
  stops.insert(stops.end(), stops.back())->offset = 1;
  return stops;
}

// A linear piece between each two stops, stitched together (ISO 32000-1, 7.10.4).
Dict StitchedFunction(const std::vector<Gradient::Stop>& stops, StopColor color_of) {
  const std::vector<double> unit{0, 1};
  Array pieces;
  std::vector<double> bounds, encode;
  for (size_t index = 1; index < stops.size(); ++index) {
    const Gradient::Stop &from = stops[index - 1], &to = stops[index];
    // Two stops at one offset make a sharp edge: the piece between them is left out, and the next
    // starts with the second one's colour. Offsets 0, 0.5, 0.5 and 1 give two pieces and the
    // single bound 0.5, as there must be one bound fewer than pieces.
    if (to.offset <= from.offset) continue;
    if (!pieces.items.empty()) bounds.push_back(from.offset);
    pieces.items.push_back(
        Dict{{"FunctionType", 2}, {"Domain", unit}, {"N", 1}, {"C0", color_of(from)}, {"C1", color_of(to)}});
    encode.insert(encode.end(), {0, 1});
  }
  return {
      {"FunctionType", 3}, {"Domain", unit}, {"Functions", pieces}, {"Bounds", bounds}, {"Encode", encode}};
}

Obj ShadingOf(Document& document, const Gradient& g, const char* space, StopColor color_of) {
  const std::vector<double> coordinates =
      g.is_radial ? std::vector{g.from.x, g.from.y, g.from_radius, g.to.x, g.to.y, g.to_radius}
                  : std::vector{g.from.x, g.from.y, g.to.x, g.to.y};
  return document.NewIndirect(Dict{{"ShadingType", g.is_radial ? 3 : 2},
                                   {"ColorSpace", Name(space)},
                                   {"Coords", coordinates},
                                   {"Extend", Array{true, true}},
                                   {"Function", StitchedFunction(Padded(g.stops), color_of)}});
}

// The whole numbers between which the gradient's parameter stays within the area.
std::pair<double, double> RangeIn(const Gradient& g, const Rect& area) {
  const Point axis = g.to - g.from;
  double low = 0, high = 1;
  for (const Point corner : Quad::Of(area).corners) {
    const Point way = corner - g.from;
    // A radial gradient's circle grows by the difference of the radii each turn while its centre
    // moves by the axis, so the difference of the two is the reach surely gained. With radii 0 and
    // 10, centres 2 apart and a corner 40 away, t is 40 / 8 = 5. A linear gradient of no length
    // gives 0 / 0, which min and max ignore, leaving 0 and 1.
    const double t = g.is_radial ? way.Length() / (g.to_radius - g.from_radius - axis.Length())
                                 : (way.x * axis.x + way.y * axis.y) / (axis.x * axis.x + axis.y * axis.y);
    if (!g.is_radial) low = std::min(low, std::floor(t));
    high = std::max(high, std::ceil(t));
  }
  return {std::max(low, -kMaxRepeats), std::min(high, kMaxRepeats)};
}

}  // namespace

Gradient Gradient::Unrolled(Spread spread, const Rect& area) const {
  if (spread == Spread::kPad) return *this;
  const auto [low, high] = RangeIn(*this, area);
  // The starting radius can stay, since `low` is 0 for a radial gradient.
  Gradient unrolled{is_radial, from + (to - from) * low, from + (to - from) * high, from_radius,
                    from_radius + (to_radius - from_radius) * high};
  const std::vector<Stop> period = Padded(stops);
  for (int turn = low; turn < high; ++turn) {
    // The remainder of a negative odd turn is -1, hence the comparison with 0.
    const bool is_mirrored = spread == Spread::kReflect && turn % 2 != 0;
    for (size_t index = 0; index < period.size(); ++index) {
      // A mirrored turn takes its stops from the back, so that the offsets still ascend.
      Stop& stop = unrolled.stops.emplace_back(period[is_mirrored ? period.size() - 1 - index : index]);
      // With `low` -1 and `high` 3, a stop at 0.5 in turn 1 lands at (1 + 1 + 0.5) / 4 = 0.625.
      stop.offset = (turn - low + (is_mirrored ? 1 - stop.offset : stop.offset)) / (high - low);
    }
  }
  return unrolled;
}

bool Gradient::IsOpaque() const {
  return std::ranges::all_of(stops, [](const Stop& stop) { return stop.opacity >= 1; });
}

Obj Gradient::ColorShading(Document& document) const {
  return ShadingOf(document, *this, "DeviceRGB", [](const Stop& stop) { return stop.color.components; });
}

void Gradient::MaskByOpacity(ContentWriter& content, const Matrix& matrix, const Rect& area) const {
  if (IsOpaque()) return;
  ContentWriter mask(content.document());
  // Opacity is drawn as grey, whose luminosity becomes the mask: 0 hides and 1 shows. The matrix
  // applies to the shading only, so `area` is in the current space, whereas Unrolled takes it in
  // the gradient's.
  mask.Transform(matrix).DrawShading(ShadingOf(content.document(), *this, "DeviceGray",
                                               [](const Stop& stop) { return std::vector{stop.opacity}; }));
  SetSoftMask(content, GroupOf(mask, area));
}

Obj ShadingPattern(const Obj& shading, const Matrix& matrix) {
  return shading.document().NewIndirect(Dict{{"PatternType", 2}, {"Shading", shading}, {"Matrix", matrix}});
}

Obj TilingPattern(const ContentWriter& cell, const Rect& box, Point step, const Matrix& matrix) {
  return cell.ToStream({{"PatternType", 1},
                        {"PaintType", 1},
                        {"TilingType", 1},
                        {"BBox", box},
                        {"XStep", step.x},
                        {"YStep", step.y},
                        {"Matrix", matrix}});
}

void SetPattern(ContentWriter& content, const Obj& pattern, bool for_strokes) {
  // The colour space must be set first, since it decides how the operands of the next operator are
  // read.
  content.Op(for_strokes ? "CS" : "cs", Name("Pattern"))
      .Op(for_strokes ? "SCN" : "scn", ResourceName{"Pattern", pattern});
}

Obj GroupOf(const ContentWriter& content, const Rect& area) {
  // Being isolated, the group starts from a clear backdrop and not from what lies beneath it.
  return content.ToForm(
      area, {{"Group", Dict{{"S", Name("Transparency")}, {"CS", Name("DeviceRGB")}, {"I", true}}}});
}

void SetSoftMask(ContentWriter& content, const Obj& group, bool by_luminosity) {
  content.SetExtGState({{"SMask", Dict{{"S", Name(by_luminosity ? "Luminosity" : "Alpha")}, {"G", group}}}});
}

}  // namespace corvex
