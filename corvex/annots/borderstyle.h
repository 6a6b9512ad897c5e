#pragma once

#include "sdf/entry.h"

namespace corvex {

// An annotation's border (ISO 32000-1, 12.5.4). The defaults are those of an annotation that names none.
struct BorderStyle {
  enum class Style { kSolid, kDashed, kBeveled, kInset, kUnderline, kLast = kUnderline };

  static BorderStyle Of(const Obj& annot);
  // The older /Border has no style, and /BS no corner radii, so both are written where both are needed.
  void WriteTo(const Obj& annot, bool old_style_only) const;

  bool operator==(const BorderStyle&) const = default;
  // The pattern to stroke with: empty unless the style is dashed.
  std::vector<double> DashesToDraw() const;

  Style style = Style::kSolid;
  double width = 1;
  double horizontal_radius = 0, vertical_radius = 0;
  std::vector<double> dashes;
};

}  // namespace corvex
