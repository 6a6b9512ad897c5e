#pragma once

#include <cstddef>
#include <vector>

namespace corvex {

// The components of a colour; a colour space gives them their meaning.
struct Color {
  std::vector<double> components;

  bool operator==(const Color&) const = default;
  // Zero beyond the last.
  double operator[](size_t index) const { return index < components.size() ? components[index] : 0; }
};

}  // namespace corvex
