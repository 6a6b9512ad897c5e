/*
 * Reads a border from /Border and /BS, writes it back to them, and works out the dashes to stroke
 * with. Where both entries exist, /BS decides style, width and dashes, and the radii still come
 * from /Border.
 */
#include "annots/borderstyle.h"

namespace corvex {
namespace {

constexpr EnumEntry<BorderStyle::Style, 5> kStyle{"S", {"S", "D", "B", "I", "U"}};
constexpr double kDefaultDash = 3;

bool IsNegative(double number) {
  return number < 0;
}

}  // namespace

BorderStyle BorderStyle::Of(const Obj& annot) {
  BorderStyle border;
  const Obj old = annot["Border"];
  // A shorter array is ignored, which leaves a solid border of width 1. [0 0 2 [3 1]] gives a
  // dashed one of width 2.
  if (old.IsArray() && old.size() >= 3) {
    border = {Style::kSolid, old.At(2).AsNumber(1), old.At(0).AsNumber(), old.At(1).AsNumber(), {}};
    if (old.size() > 3) border.dashes = old.At(3).AsNumbers();
    if (!border.dashes.empty()) border.style = Style::kDashed;
  }
  if (const Obj dict = annot["BS"]; dict.IsDict()) {
    border.style = kStyle.Get(dict);
    border.width = dict["W"].AsNumber(1);
    border.dashes = dict["D"].AsNumbers();
  }
  border.width = std::max(border.width, 0.0);
  return border;
}

void BorderStyle::WriteTo(const Obj& annot, bool old_style_only) const {
  Require(width >= 0 && horizontal_radius >= 0 && vertical_radius >= 0 &&
              std::ranges::none_of(dashes, IsNegative),
          "A border's width, radii and dashes cannot be negative");
  // An existing /Border is rewritten too, so that it cannot contradict /BS.
  if (old_style_only || annot["Border"] || horizontal_radius > 0 || vertical_radius > 0) {
    Array old{horizontal_radius, vertical_radius, width};
    // The array is the only sign of dashing in /Border, so the default pattern is spelled out.
    const std::vector<double> pattern = dashes.empty() ? DashesToDraw() : dashes;
    if (!pattern.empty()) old.items.push_back(pattern);
    annot.Put("Border", old);
  }
  // Of would let a remaining /BS override the new /Border.
  if (old_style_only) return annot.Erase("BS");
  const Obj dict = annot.Put("BS", Dict{{"W", width}, {"S", kStyle.Write(style)}});
  if (!dashes.empty()) dict.Put("D", dashes);
}

std::vector<double> BorderStyle::DashesToDraw() const {
  if (style != Style::kDashed) return {};
  if (dashes.empty()) return {kDefaultDash};
  // A pattern such as [0 0] has no length to draw, so the line is stroked solid.
  const bool valid = std::ranges::none_of(dashes, IsNegative) && std::ranges::max(dashes) > 0;
  return valid ? dashes : std::vector<double>{};
}

}  // namespace corvex
