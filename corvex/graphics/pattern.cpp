/*
 * Sorts pattern objects by PatternType and PaintType, and lets the questions about tiling and
 * shading through only for the matching kind.
 */
#include "graphics/pattern.h"

namespace corvex {

Pattern::Pattern(Obj obj) : ObjView(std::move(obj)) {
  Require(type() != Type::kNone, "The object is not a pattern");
}

Pattern::Type Pattern::TypeOf(const Obj& obj) {
  const int number = obj["PatternType"].AsInt();
  if (number == 1) return obj["PaintType"].AsInt() == 2 ? Type::kUncoloredTiling : Type::kColoredTiling;
  return number == 2 ? Type::kShading : Type::kNone;
}

Shading Pattern::shading() const {
  Require(type() == Type::kShading, "The pattern is not a shading pattern");
  return Shading(obj()["Shading"]);
}

Pattern::Tiling Pattern::tiling() const {
  // Values out of range move to the nearest type: 0 becomes kConstantSpacing, 9 becomes kFaster.
  return static_cast<Tiling>(std::clamp(Cell()["TilingType"].AsInt(), 1, 3) - 1);
}

const Obj& Pattern::Cell() const {
  Require(type() != Type::kShading, "The pattern is not a tiling pattern");
  return obj();
}

}  // namespace corvex
