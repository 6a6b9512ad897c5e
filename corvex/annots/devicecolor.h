// Annotations name no colour space: 1, 3 and 4 components are gray, RGB and CMYK, and none is transparent.
#pragma once

#include "base/color.h"
#include "sdf/entry.h"

namespace corvex {

// The first `count` components. A count other than 0, 1, 3 or 4 is an error.
Color DeviceColor(const Color& color, int count);
// As `count` components, by the formulas of ISO 32000-1, 10.3. Transparent stays transparent.
Color ConvertDeviceColor(const Color& color, int count);

struct ColorEntry {
  using Type = Color;

  // Transparent if the entry is missing or malformed.
  Color Get(const Obj& owner) const;
  void Set(const Obj& owner, const Color& color) const { path.Put(owner, color.components); }

  EntryPath path;
};

}  // namespace corvex
