// ICC profiles through Little CMS, and the library's colour management settings.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <mutex>
#include <shared_mutex>
#include <unordered_map>

#include "base/color.h"

#include "base/strings.h"

namespace corvex {

class IccProfile;
using IccProfilePtr = std::shared_ptr<const IccProfile>;

// The profile of a gray, RGB, CMYK or Lab space. Any thread may use it. Components run from 0 to 1.
class IccProfile {
 public:
  // What is no usable profile is an error.
  explicit IccProfile(ByteView bytes);
  // The bytes of an sRGB profile, as for an output intent.
  static Bytes SrgbBytes();

  size_t components() const { return m_components; }
  bool IsLab() const { return m_isLab; }
  // Whether converting to sRGB would change nothing that can be seen.
  bool IsLikeSrgb() const { return m_isLikeSrgb; }
  // Whether colours can be converted into its space, for which a profile that only reads them has no table.
  bool IsReversible() const { return m_isReversible; }

  Color ToSrgb(const Color& color) const;
  Color FromSrgb(const Color& rgb) const;
  // From a byte for each component to three for each pixel.
  void ToSrgb(const uint8_t* pixels, size_t count, uint8_t* rgb) const;

 private:
  using Handle = std::unique_ptr<void, void (*)(void*)>;
  static Handle Own(void* transform);
  bool LeavesColorsAlone() const;
  class InkTable;

  Handle m_profile;
  size_t m_components = 0;
  bool m_isLab = false, m_isLikeSrgb = false, m_isReversible = false;
  // The two that take long to make are made on first use.
  Handle m_exact = Own(nullptr);
  mutable Handle m_bulk = Own(nullptr), m_reverse = Own(nullptr);
  // For four components, in place of the bulk transform.
  mutable std::shared_ptr<const InkTable> m_inks;
  mutable std::mutex m_mutex;
  // The colours that the exact transform has given, by the words that it was given: a mesh or a shading's
  // samples are converted in every band of every drawing.
  mutable std::unordered_map<uint64_t, std::array<uint16_t, 3>> m_converted;
  mutable std::shared_mutex m_convertedMutex;
};

// Both of the first two use Little CMS.
enum class ColorManagement { kOn, kSystem, kOff, kLast = kOff };

void SetColorManagement(ColorManagement mode);
bool IsColorManaged();
// Gives DeviceRGB (3 components) or DeviceCMYK (4) a meaning. A profile of another kind is an error.
void SetDeviceProfile(size_t components, ByteView profile);
// Null if colour management is off, or if none has been set for DeviceRGB. DeviceCMYK has a press's by
// default.
IccProfilePtr DeviceProfile(size_t components);

}  // namespace corvex
