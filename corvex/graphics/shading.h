#pragma once

#include "graphics/colorspace.h"

namespace corvex {

// ISO 32000-1, 8.7.4.5. A question that a shading's type does not answer is an error.
class Shading : public ObjView {
 public:
  // One less than /ShadingType.
  enum class Type { kFunction, kAxial, kRadial, kFreeForm, kLattice, kCoons, kTensor, kNone };

  explicit Shading(Obj obj);
  static Type TypeOf(const Obj& obj);

  Type type() const { return TypeOf(obj()); }
  ColorSpace Space() const;
  bool HasBBox() const;
  Rect BBox() const;
  bool HasBackground() const;
  Color Background() const;

  // Axial and radial shadings, and meshes with a function.
  std::array<double, 2> ParameterRange() const;
  Color ColorAt(double t) const;
  // At the start and at the end.
  std::array<bool, 2> Extend() const;
  std::array<double, 4> AxialCoords() const;
  std::array<double, 6> RadialCoords() const;

  // Function-based shadings; the matrix of any other is the identity.
  std::array<double, 4> Domain() const;
  Matrix DomainMatrix() const;
  Color ColorAtPoint(double x, double y) const;

 private:
  Color Evaluate(const std::vector<double>& input) const;
};

}  // namespace corvex
