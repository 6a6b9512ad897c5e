// A parsed colour space, shared by the file that reads it and the one that converts its colours.
#pragma once

#include "graphics/colorspace.h"
#include "graphics/function.h"
#include "graphics/iccprofile.h"

namespace corvex {

struct ColorSpace::Definition {
  // The profile that gives the components their meaning under the present settings; null if there is none.
  IccProfilePtr Profile() const;

  Type type{};
  Obj obj;
  std::vector<Range> ranges;  // One for each component.
  std::optional<ColorSpace> underlying;

  // CIE-based spaces.
  std::array<double, 3> white{1, 1, 1}, gamma{1, 1, 1};
  std::array<double, 9> matrix{1, 0, 0, 0, 1, 0, 0, 0, 1};
  // Null for a damaged profile, which leaves the alternate space.
  IccProfilePtr profile;

  Bytes palette;
  std::optional<Function> tint;
  std::vector<std::string> colorants;
};

}  // namespace corvex
