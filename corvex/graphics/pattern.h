#pragma once

#include "graphics/shading.h"

namespace corvex {

// ISO 32000-1, 8.7. A question for the other kind of pattern is an error.
class Pattern : public ObjView {
 public:
  enum class Type { kColoredTiling, kUncoloredTiling, kShading, kNone };
  // One less than /TilingType.
  enum class Tiling { kConstantSpacing, kNoDistortion, kFaster };

  explicit Pattern(Obj obj);
  static Type TypeOf(const Obj& obj);

  Type type() const { return TypeOf(obj()); }
  Matrix matrix() const { return obj()["Matrix"].AsMatrix(); }
  Shading shading() const;

  Tiling tiling() const;
  Rect BBox() const { return Cell()["BBox"].AsRect(); }
  double XStep() const { return Cell()["XStep"].AsNumber(); }
  double YStep() const { return Cell()["YStep"].AsNumber(); }

 private:
  const Obj& Cell() const;
};

}  // namespace corvex
