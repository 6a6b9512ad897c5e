#include "graphics/iccprofile.h"

#include <lcms2.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "base/error.h"
#include "base/settings.h"

namespace corvex {

// Built from measurements of a printed target (scripts/pressprofile.cpp).
extern const unsigned char kPressProfile[];
extern const size_t kPressProfileSize;

namespace {

constexpr double kWordMax = 65535;
constexpr cmsUInt32Number kFlags = cmsFLAGS_BLACKPOINTCOMPENSATION | cmsFLAGS_NOCACHE;

std::atomic<bool> g_managed = true;
Setting<IccProfilePtr>& DeviceSetting(size_t components) {
  // DeviceCMYK is what a coated offset press prints, until another profile is set.
  static auto& profiles = *new std::array<Setting<IccProfilePtr>, 2>{
      Setting<IccProfilePtr>{}, Setting<IccProfilePtr>{std::make_shared<const IccProfile>(
                                    ByteView(reinterpret_cast<const char*>(kPressProfile), kPressProfileSize))}};
  return profiles[components == 4];
}

void CloseProfile(void* profile) {
  cmsCloseProfile(profile);
}

// A new one each time, since reading a profile is not safe on two threads.
std::unique_ptr<void, void (*)(void*)> Srgb() {
  return {cmsCreate_sRGBProfile(), CloseProfile};
}

cmsUInt32Number FormatOf(void* profile, int bytes) {
  return cmsFormatterForColorspaceOfProfile(profile, bytes, false);
}

Color Transform(void* transform, const Color& color, size_t outputs) {
  std::array<uint16_t, 4> in, out;
  for (size_t i = 0; i < in.size(); ++i) in[i] = std::lround(std::clamp(color[i], 0.0, 1.0) * kWordMax);
  cmsDoTransform(transform, in.data(), out.data(), 1);
  Color result;
  for (size_t i = 0; i < outputs; ++i) result.components.push_back(out[i] / kWordMax);
  return result;
}

}  // namespace

IccProfile::Handle IccProfile::Own(void* transform) {
  return {transform, cmsDeleteTransform};
}

IccProfile::IccProfile(ByteView bytes)
    : m_profile(bytes.empty() ? nullptr : cmsOpenProfileFromMem(bytes.data(), bytes.size()), CloseProfile) {
  Require(m_profile, "The data is not an ICC profile");
  const cmsColorSpaceSignature space = cmsGetColorSpace(m_profile.get());
  m_isLab = space == cmsSigLabData;
  Require(m_isLab || space == cmsSigGrayData || space == cmsSigRgbData || space == cmsSigCmykData,
          "The ICC profile is not for gray, RGB, CMYK or Lab colours");
  m_components = cmsChannelsOf(space);
  m_exact = Own(cmsCreateTransform(m_profile.get(), FormatOf(m_profile.get(), 2), Srgb().get(), TYPE_RGB_16,
                                   INTENT_RELATIVE_COLORIMETRIC, kFlags | cmsFLAGS_NOOPTIMIZE));
  Require(m_exact, "The ICC profile is damaged");
  m_isReversible = cmsIsIntentSupported(m_profile.get(), INTENT_RELATIVE_COLORIMETRIC, LCMS_USED_AS_OUTPUT);
  m_isLikeSrgb = m_components < 4 && !m_isLab && LeavesColorsAlone();
}

bool IccProfile::LeavesColorsAlone() const {
  const Color probes[] = {{{.1, .1, .1}}, {{.5, .5, .5}}, {{.9, .2, .2}}, {{.2, .8, .3}}, {{.3, .2, .9}}};
  return std::ranges::all_of(probes, [&](const Color& probe) {
    const Color rgb = ToSrgb(probe);
    for (size_t i = 0; i < 3; ++i) {
      if (std::abs(rgb[i] - probe[i % m_components]) > 1.5 / 255) return false;
    }
    return true;
  });
}

Bytes IccProfile::SrgbBytes() {
  const Handle profile = Srgb();
  // PDF/A-1 allows nothing later.
  cmsSetProfileVersion(profile.get(), 2.1);
  cmsUInt32Number size = 0;
  cmsSaveProfileToMem(profile.get(), nullptr, &size);
  Bytes bytes(size, '\0');
  Require(cmsSaveProfileToMem(profile.get(), bytes.data(), &size), "The sRGB profile cannot be written");
  return bytes;
}

Color IccProfile::ToSrgb(const Color& color) const {
  return Transform(m_exact.get(), color, 3);
}

Color IccProfile::FromSrgb(const Color& rgb) const {
  const std::lock_guard lock(m_mutex);
  if (!m_reverse) {
    m_reverse =
        Own(cmsCreateTransform(Srgb().get(), TYPE_RGB_16, m_profile.get(), FormatOf(m_profile.get(), 2),
                               INTENT_RELATIVE_COLORIMETRIC, kFlags | cmsFLAGS_NOOPTIMIZE));
  }
  Require(m_reverse, "The ICC profile does not say how to convert colours into its space");
  return Transform(m_reverse.get(), rgb, m_components);
}

void IccProfile::ToSrgb(const uint8_t* pixels, size_t count, uint8_t* rgb) const {
  if (const std::lock_guard lock(m_mutex); !m_bulk) {
    m_bulk = Own(cmsCreateTransform(m_profile.get(), FormatOf(m_profile.get(), 1), Srgb().get(), TYPE_RGB_8,
                                    INTENT_RELATIVE_COLORIMETRIC, kFlags));
    Require(m_bulk, "The ICC profile is damaged");
  }
  cmsDoTransform(m_bulk.get(), pixels, rgb, count);
}

void SetColorManagement(ColorManagement mode) {
  const bool managed = mode != ColorManagement::kOff;
  if (g_managed.exchange(managed) != managed) ++settings::drawing_revision;
}

bool IsColorManaged() {
  return g_managed;
}

void SetDeviceProfile(size_t components, ByteView bytes) {
  const auto profile = std::make_shared<const IccProfile>(bytes);
  Require(profile->components() == components && !profile->IsLab(), "The ICC profile is not for ",
          components == 4 ? "CMYK" : "RGB", " colours");
  DeviceSetting(components).Set(profile);
  ++settings::drawing_revision;
}

IccProfilePtr DeviceProfile(size_t components) {
  return g_managed && components >= 3 ? DeviceSetting(components).Get() : nullptr;
}

}  // namespace corvex
