/*
 * Checks, clamps and converts colours whose number of components stands for their colour space.
 * Conversions pass through RGB, and ColorEntry applies the same checks to stored entries.
 */
#include "annots/devicecolor.h"

namespace corvex {
namespace {

bool IsComponentCount(size_t count) {
  return count <= 4 && count != 2;
}

Color ToRgb(const Color& color) {
  if (color.components.size() == 1) return {{color[0], color[0], color[0]}};
  if (color.components.size() == 3) return color;
  // Black adds to each ink, up to 1: {0.2, 0, 0, 0.5} becomes {0.3, 0.5, 0.5}.
  const auto light = [&](int ink) { return 1 - std::min(1.0, color[ink] + color[3]); };
  return {{light(0), light(1), light(2)}};
}

}  // namespace

Color DeviceColor(const Color& color, int count) {
  Require(IsComponentCount(count), "A colour has 0, 1, 3 or 4 components, not ", count);
  Color device;
  for (int i = 0; i < count; ++i) device.components.push_back(std::clamp(color[i], 0.0, 1.0));
  return device;
}

Color ConvertDeviceColor(const Color& color, int count) {
  if (color.components.empty() || std::ssize(color.components) == count) return color;
  const Color rgb = ToRgb(color);
  if (count == 3) return rgb;
  if (count == 1) return {{(30 * rgb[0] + 59 * rgb[1] + 11 * rgb[2]) / 100}};
  // What the lightest component lacks becomes black, and the inks make up the rest: {0.5, 0.25, 0}
  // gives {0, 0.25, 0.5, 0.5}.
  const double lightest = std::ranges::max(rgb.components);
  return {{lightest - rgb[0], lightest - rgb[1], lightest - rgb[2], 1 - lightest}};
}

Color ColorEntry::Get(const Obj& owner) const {
  const Color color{path.Find(owner).AsNumbers()};
  const size_t count = color.components.size();
  // The count is tested first because DeviceColor would raise an error for a malformed entry.
  return IsComponentCount(count) ? DeviceColor(color, static_cast<int>(count)) : Color{};
}

}  // namespace corvex
