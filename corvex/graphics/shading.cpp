/*
 * Reads a PDF shading dictionary and turns parameters or points into colours. The constructor
 * rejects an object without a known /ShadingType, and getters that belong to certain types check
 * the type again before they read their entry. The class keeps no parsed copy, so calls look
 * entries up in the dictionary anew. ColorAt and ColorAtPoint both end in Evaluate, which sizes
 * its result by the colour space.
 */
#include "graphics/shading.h"

#include "graphics/function.h"

namespace corvex {
namespace {

// Numbers beyond the first N are ignored. An array with fewer yields the whole fallback, never a
// mixture of the two; without a fallback it is an error.
template <size_t N>
std::array<double, N> NumbersOf(const Obj& array, std::optional<std::array<double, N>> fallback = {}) {
  const std::vector<double> given = array.AsNumbers();
  if (given.size() < N) {
    Require(fallback, "The shading's coordinates are malformed");
    return *fallback;
  }
  std::array<double, N> numbers;
  std::copy_n(given.begin(), N, numbers.begin());
  return numbers;
}

void RequireType(bool is_right, const char* kind) {
  Require(is_right, "The shading is not ", kind, " shading");
}

}  // namespace

Shading::Shading(Obj obj) : ObjView(std::move(obj)) {
  Require(type() != Type::kNone, "The object is not a shading");
}

Shading::Type Shading::TypeOf(const Obj& obj) {
  const int number = obj["ShadingType"].AsInt();
  return number >= 1 && number <= static_cast<int>(Type::kNone) ? static_cast<Type>(number - 1) : Type::kNone;
}

ColorSpace Shading::Space() const {
  return ColorSpace(obj()["ColorSpace"]);
}

bool Shading::HasBBox() const {
  return obj()["BBox"].IsArray();
}

Rect Shading::BBox() const {
  Require(HasBBox(), "The shading has no bounding box");
  return obj()["BBox"].AsRect();
}

bool Shading::HasBackground() const {
  return obj()["Background"].IsArray();
}

Color Shading::Background() const {
  Require(HasBackground(), "The shading has no background");
  Color color{obj()["Background"].AsNumbers()};
  // Pads a short array with zeros and cuts a long one, so that the colour fits the colour space.
  color.components.resize(Space().components());
  return color;
}

std::array<double, 2> Shading::ParameterRange() const {
  if (type() > Type::kRadial && obj()["Function"]) {
    // A mesh's /Decode holds the ranges of x, y and then colour. With a function the one colour
    // value is the parameter, so its range is the third pair.
    const auto decode = NumbersOf<6>(obj()["Decode"]);
    return {decode[4], decode[5]};
  }
  RequireType(type() == Type::kAxial || type() == Type::kRadial, "an axial or radial");
  return NumbersOf<2>(obj()["Domain"], {{0, 1}});
}

Color Shading::ColorAt(double t) const {
  const auto [start, end] = ParameterRange();
  // std::clamp needs ordered bounds, while a domain may run backwards: with [1 0], t = 1.5 becomes
  // 1.
  return Evaluate({std::clamp(t, std::min(start, end), std::max(start, end))});
}

std::array<bool, 2> Shading::Extend() const {
  RequireType(type() == Type::kAxial || type() == Type::kRadial, "an axial or radial");
  const std::vector<Obj> flags = obj()["Extend"].Items();
  return {flags.size() > 0 && flags[0].AsBool(), flags.size() > 1 && flags[1].AsBool()};
}

std::array<double, 4> Shading::AxialCoords() const {
  RequireType(type() == Type::kAxial, "an axial");
  return NumbersOf<4>(obj()["Coords"]);
}

std::array<double, 6> Shading::RadialCoords() const {
  RequireType(type() == Type::kRadial, "a radial");
  return NumbersOf<6>(obj()["Coords"]);
}

std::array<double, 4> Shading::Domain() const {
  RequireType(type() == Type::kFunction, "a function-based");
  return NumbersOf<4>(obj()["Domain"], {{0, 1, 0, 1}});
}

Matrix Shading::DomainMatrix() const {
  return obj()["Matrix"].AsMatrix();
}

Color Shading::ColorAtPoint(double x, double y) const {
  RequireType(type() == Type::kFunction, "a function-based");
  return Evaluate({x, y});
}

// There is one function for all components, or one for each.
Color Shading::Evaluate(const std::vector<double>& input) const {
  const Obj functions = obj()["Function"];
  const size_t count = Space().components();
  Color color;
  // Results are joined in the order of the functions until there are enough components; the resize
  // below evens out the rest.
  for (const Obj& function : functions.IsArray() ? functions.Items() : std::vector{functions}) {
    if (color.components.size() >= count) break;
    std::ranges::copy(Function(function).Evaluate(input), std::back_inserter(color.components));
  }
  color.components.resize(count);
  return color;
}

}  // namespace corvex
