// What the vector formats need beyond ContentWriter: gradients, patterns, groups and masks.
#pragma once

#include "content/contentwriter.h"

namespace corvex {

struct Gradient {
  enum class Spread { kPad, kRepeat, kReflect };
  struct Stop {
    double offset = 0;
    Color color;  // RGB.
    double opacity = 1;
  };

  // The same picture within `area`, as a gradient that only pads.
  Gradient Unrolled(Spread spread, const Rect& area) const;
  bool IsOpaque() const;
  Obj ColorShading(Document& document) const;
  // Masks what follows by the stops' opacity. `matrix` leads from the gradient's space to the current one.
  void MaskByOpacity(ContentWriter& content, const Matrix& matrix, const Rect& area) const;

  // A radial one runs from one circle to another.
  bool is_radial = false;
  Point from, to;
  double from_radius = 0, to_radius = 0;
  // At least one, in the order of their offsets.
  std::vector<Stop> stops;
};

// `matrix` leads from the pattern's space to that in which the content stream that uses it starts.
Obj ShadingPattern(const Obj& shading, const Matrix& matrix);
Obj TilingPattern(const ContentWriter& cell, const Rect& box, Point step, const Matrix& matrix);
void SetPattern(ContentWriter& content, const Obj& pattern, bool for_strokes = false);

// A transparency group (ISO 32000-1, 11.6.6).
Obj GroupOf(const ContentWriter& content, const Rect& area);
void SetSoftMask(ContentWriter& content, const Obj& group, bool by_luminosity = true);

}  // namespace corvex
