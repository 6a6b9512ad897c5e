// The enumerations of the graphics state (ISO 32000-1, 8.4, 9.3.6 and 11.3.5).
#pragma once

#include <vector>

#include "sdf/entry.h"

namespace corvex {

enum class LineCap { kButt, kRound, kSquare, kLast = kSquare };
enum class LineJoin { kMiter, kRound, kBevel, kLast = kBevel };
enum class FillRule { kNonZero, kEvenOdd };

enum class TextRenderMode {
  kFill,
  kStroke,
  kFillStroke,
  kInvisible,
  kFillClip,
  kStrokeClip,
  kFillStrokeClip,
  kClip,
  kLast = kClip
};

enum class BlendMode {
  kNormal,
  kCompatible,
  kMultiply,
  kScreen,
  kOverlay,
  kDarken,
  kLighten,
  kColorDodge,
  kColorBurn,
  kHardLight,
  kSoftLight,
  kDifference,
  kExclusion,
  kHue,
  kSaturation,
  kColor,
  kLuminosity,
  kLast = kLuminosity
};

inline constexpr EnumEntry<BlendMode, 17> kBlendModeEntry{
    "BM",
    {"Normal", "Compatible", "Multiply", "Screen", "Overlay", "Darken", "Lighten", "ColorDodge", "ColorBurn",
     "HardLight", "SoftLight", "Difference", "Exclusion", "Hue", "Saturation", "Color", "Luminosity"}};

// The value that a number in a file stands for; one out of range reads as the first.
template <class Enumeration>
Enumeration CodeAs(double code) {
  return static_cast<Enumeration>(
      code >= 0 && code <= static_cast<int>(Enumeration::kLast) ? static_cast<int>(code) : 0);
}

struct Dash {
  bool operator==(const Dash&) const = default;

  // Empty for a solid line.
  std::vector<double> lengths;
  double phase = 0;
};

}  // namespace corvex
