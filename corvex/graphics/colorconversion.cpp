// Colours of any space as sRGB, gray and CMYK.
#include <cmath>
#include <cstring>

#include "graphics/colorspacedefinition.h"

namespace corvex {
namespace {

using Type = ColorSpace::Type;
using Definition = ColorSpace::Definition;
using Triple = std::array<double, 3>;
using Rows = std::array<Triple, 3>;

constexpr Triple kD65{0.95047, 1, 1.08883};
constexpr Rows kToCones{{{0.8951, 0.2664, -0.1614}, {-0.7502, 1.7135, 0.0367}, {0.0389, -0.0685, 1.0296}}};
// The inverse of kToCones, so the two can only change together.
constexpr Rows kFromCones{{{0.9869929, -0.1470543, 0.1599627},
                           {0.4323053, 0.5183603, 0.0492912},
                           {-0.0085287, 0.0400428, 0.9684867}}};
// Expects XYZ relative to the D65 white, which it takes to 1, 1, 1. Colours therefore have to be
// adapted to that white first.
constexpr Rows kToLinearSrgb{{{3.2404542, -1.5371385, -0.4985314},
                              {-0.9692660, 1.8760108, 0.0415560},
                              {0.0556434, -0.2040259, 1.0572252}}};

Triple Multiply(const Rows& rows, const Triple& v) {
  Triple product;
  for (int i = 0; i < 3; ++i) product[i] = rows[i][0] * v[0] + rows[i][1] * v[1] + rows[i][2] * v[2];
  return product;
}

// The space's white becomes sRGB's, by the Bradford transform.
Color XyzToSrgb(const Triple& xyz, const Triple& white) {
  Triple cones = Multiply(kToCones, xyz);
  const Triple from = Multiply(kToCones, white), to = Multiply(kToCones, kD65);
  // A colour equal to the space's white lands exactly on D65, and so comes out as pure white.
  for (int i = 0; i < 3; ++i) cones[i] *= to[i] / from[i];
  Color rgb;
  for (const double light : Multiply(kToLinearSrgb, Multiply(kFromCones, cones))) {
    // For a NaN, fmax returns its other operand, so a NaN becomes 0 here; std::clamp would let it
    // through.
    const double linear = std::fmin(std::fmax(light, 0), 1);
    rgb.components.push_back(linear <= 0.0031308 ? 12.92 * linear
                                                 : 1.055 * std::pow(linear, 1 / 2.4) - 0.055);
  }
  return rgb;
}

// ISO 32000-1, 8.6.5.2 to 8.6.5.4.
Triple ToXyz(const Definition& space, const Color& color) {
  Triple xyz{};
  for (int i = 0; i < 3; ++i) {
    if (space.type == Type::kCalGray) {
      xyz[i] = space.white[i] * std::pow(color[0], space.gamma[0]);
    } else if (space.type == Type::kCalRgb) {
      // The matrix holds the X, Y and Z of the first component, then those of the second and the
      // third, hence 3 * k + i.
      for (int k = 0; k < 3; ++k) xyz[i] += space.matrix[3 * k + i] * std::pow(color[k], space.gamma[k]);
    } else {
      // Only X depends on a and only Z on b. For L = 50 and a = b = 0, f is 66 / 116, about 0.569,
      // and its cube puts Y at 0.184 of the white.
      const double f = (color[0] + 16) / 116 + Triple{color[1] / 500, 0, -color[2] / 200}[i];
      xyz[i] = space.white[i] * (f >= 6.0 / 29 ? f * f * f : 108.0 / 841 * (f - 4.0 / 29));
    }
  }
  return xyz;
}

// The result has one component for each range of the space, so surplus ones are dropped. A NaN
// becomes the lower bound.
Color Clipped(const Definition& space, const Color& color) {
  Color clipped;
  for (size_t i = 0; i < space.ranges.size(); ++i) {
    clipped.components.push_back(std::fmin(std::fmax(color[i], space.ranges[i].low), space.ranges[i].high));
  }
  return clipped;
}

// Whether a colour of the space is only another way to name one of its underlying space.
bool Delegates(const Definition& space) {
  // An ICC-based space converts by itself while its profile is usable, and otherwise leaves the
  // colour to its alternate.
  return space.underlying && !(space.type == Type::kIccBased && space.Profile());
}

// An index is rounded to the nearest entry, and is within the palette because callers clip the
// colour first. Pattern and ICC-based spaces have no colorants, so their components pass
// unchanged.
Color InUnderlying(const ColorSpace& space, const Color& color) {
  if (space.type() == Type::kIndexed) return space.PaletteColor(std::lround(color[0]));
  return space.colorants().empty() ? color : Color{space.TintFunction().Evaluate(color.components)};
}

// Takes 0 to 1 and rounds to the nearest byte: 0.5 gives 128.
uint8_t ToByte(double value) {
  return static_cast<uint8_t>(value * 255 + 0.5);
}

}  // namespace

// Null tells the callers to convert by formula or through the underlying space. That is also the
// answer for a profile other than Lab while colours are not managed.
IccProfilePtr Definition::Profile() const {
  const IccProfilePtr meant = type <= Type::kDeviceCmyk ? DeviceProfile(ranges.size()) : profile;
  // No device space can stand in for a Lab profile.
  return meant && (IsColorManaged() || meant->IsLab()) ? meant : nullptr;
}

bool ColorSpace::IsCalibrated() const {
  const IccProfilePtr& profile = m_definition->profile;
  // Asks the profile field and not Profile(), so the answer does not depend on whether colours are
  // managed.
  if (type() == Type::kIccBased) return profile && !profile->IsLikeSrgb() && !profile->IsLab();
  return type() >= Type::kCalGray && type() <= Type::kLab;
}

Color ColorSpace::ToRgb(const Color& given) const {
  const Definition& space = *m_definition;
  Color color = Clipped(space, given);
  if (Delegates(space)) return space.underlying->ToRgb(InUnderlying(*this, color));
  Require(type() != Type::kPattern, "A pattern has no single colour");
  const IccProfilePtr profile = space.Profile();
  if (profile && !profile->IsLikeSrgb()) {
    // The profile takes components from 0 to 1, so L = 50 and a = 0 become 0.5 and 0.502.
    if (profile->IsLab()) color = {{color[0] / 100, (color[1] + 128) / 255, (color[2] + 128) / 255}};
    return profile->ToSrgb(color);
  }
  // Lab has no device space to fall back on, so it always goes through XYZ. CalGray and CalRGB do
  // so only while colours are managed, and otherwise count as device gray and RGB below.
  if (type() == Type::kLab || (!IsDevice() && !profile && IsColorManaged())) {
    return XyzToSrgb(ToXyz(space, color), space.white);
  }
  if (components() == 1) return {{color[0], color[0], color[0]}};
  if (components() == 3) return color;
  // 10.3.5.
  const auto light = [&](int ink) { return 1 - std::min(1.0, color[ink] + color[3]); };
  return {{light(0), light(1), light(2)}};
}

// 10.3.2 and 10.3.3.
Color ColorSpace::ToGray(const Color& given) const {
  const Color color = Clipped(*m_definition, given);
  if (Delegates(*m_definition)) return m_definition->underlying->ToGray(InUnderlying(*this, color));
  const auto luminance = [](const Color& c) { return 0.3 * c[0] + 0.59 * c[1] + 0.11 * c[2]; };
  // Returned as it is, even where a gray profile would give it another RGB.
  if (type() == Type::kDeviceGray) return color;
  if (type() == Type::kDeviceCmyk && !m_definition->Profile())
    return {{1 - std::min(1.0, luminance(color) + color[3])}};
  return {{luminance(ToRgb(color))}};
}

// 10.3.4, with all of the gray moved into the black.
Color ColorSpace::ToCmyk(const Color& given) const {
  const Color color = Clipped(*m_definition, given);
  if (Delegates(*m_definition)) return m_definition->underlying->ToCmyk(InUnderlying(*this, color));
  if (type() == Type::kDeviceCmyk) return color;
  if (type() == Type::kDeviceGray) return {{0, 0, 0, 1 - color[0]}};
  // A press's profile that only reads colours cannot take them back.
  IccProfilePtr press = DeviceProfile(4);
  if (press && !press->IsReversible()) press = nullptr;
  // Without a usable press profile, the four components of an ICC-based space are taken as CMYK
  // directly, which spares them the way through RGB.
  if (!press && type() == Type::kIccBased && components() == 4) return color;
  const Color rgb = ToRgb(color);
  if (press) return press->FromSrgb(rgb);
  // RGB 0.2, 0.5, 0.4 has 0.5 as its lightest, which gives inks 0.3, 0, 0.1 and black 0.5. One ink
  // is always 0.
  const double lightest = std::max({rgb[0], rgb[1], rgb[2]});
  return {{lightest - rgb[0], lightest - rgb[1], lightest - rgb[2], 1 - lightest}};
}

// Converts `count` pixels of one byte a component into three bytes each. Profiles and plain device
// formulas take the whole buffer; the other spaces go pixel by pixel through the ToRgb above.
void ColorSpace::ToRgb(const uint8_t* pixels, size_t count, uint8_t* rgb) const {
  const size_t size = components();
  const IccProfilePtr profile = m_definition->Profile();
  if (profile && !profile->IsLikeSrgb() && !profile->IsLab()) return profile->ToSrgb(pixels, count, rgb);
  if (type() == Type::kIccBased && !profile) return m_definition->underlying->ToRgb(pixels, count, rgb);
  if (size == 3 && (IsDevice() || (profile && profile->IsLikeSrgb()))) {
    std::copy_n(pixels, 3 * count, rgb);
    return;
  }
  if (type() == Type::kDeviceCmyk) {
    for (; count > 0; --count, pixels += 4) {
      for (int ink = 0; ink < 3; ++ink) *rgb++ = 255 - std::min(255, pixels[ink] + pixels[3]);
    }
    return;
  }
  // Each colour takes a function call, so the last pixel with the same hash is asked first.
  constexpr size_t kNone = SIZE_MAX;
  // The table has no more slots than pixels. It is empty for a count of 0, but then the loop that
  // divides by its size never runs.
  std::vector<size_t> recent(std::min<size_t>(count, 1 << 16), kNone);
  Color color{std::vector<double>(size)};
  for (size_t i = 0; i < count; ++i) {
    const uint8_t* pixel = pixels + i * size;
    size_t& seen =
        recent[std::hash<ByteView>()({reinterpret_cast<const char*>(pixel), size}) % recent.size()];
    // Different pixels can share a slot, so the bytes are compared before the earlier result is
    // copied.
    if (seen != kNone && std::memcmp(pixel, pixels + seen * size, size) == 0) {
      std::copy_n(rgb + 3 * seen, 3, rgb + 3 * i);
      continue;
    }
    for (size_t k = 0; k < size; ++k) {
      const auto [low, high] = m_definition->ranges[k];
      // Byte 0 is the low end of the range and 255 the high end. An indexed pixel is therefore
      // scaled too: with a highest index of 15, byte 17 means entry 1.
      color.components[k] = low + pixel[k] * (high - low) / 255;
    }
    std::ranges::transform(ToRgb(color).components, rgb + 3 * i, ToByte);
    seen = i;
  }
}

}  // namespace corvex
