#include "graphics/iccprofile.h"

#include <lcms2.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <vector>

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
      Setting<IccProfilePtr>{}, Setting<IccProfilePtr>{std::make_shared<const IccProfile>(ByteView(
                                    reinterpret_cast<const char*>(kPressProfile), kPressProfileSize))}};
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

using Words = std::array<uint16_t, 4>;

Words WordsOf(const Color& color) {
  Words words{};
  for (size_t i = 0; i < words.size(); ++i) words[i] = std::lround(std::clamp(color[i], 0.0, 1.0) * kWordMax);
  return words;
}

Color ColorOf(const uint16_t* words, size_t count) {
  Color result;
  for (size_t i = 0; i < count; ++i) result.components.push_back(words[i] / kWordMax);
  return result;
}

Color Transform(void* transform, const Color& color, size_t outputs) {
  Words in = WordsOf(color), out{};
  cmsDoTransform(transform, in.data(), out.data(), 1);
  return ColorOf(out.data(), outputs);
}

// Past this many, the colours that were kept are forgotten.
constexpr size_t kMostConverted = 1 << 16;

}  // namespace

// Four components to sRGB through a table of 17 nodes for each: tetrahedral between the nodes of the first
// three, linear between two of the fourth (black). It takes a fraction of the time that Little CMS takes for
// a pixel.
class IccProfile::InkTable {
 public:
  explicit InkTable(void* exact) : m_grid(3 * kCells) {
    std::vector<std::array<uint16_t, 4>> nodes;
    nodes.reserve(kCells);
    const auto at = [](int node) {
      return static_cast<uint16_t>(std::lround(node * kWordMax / (kNodes - 1)));
    };
    for (int c = 0; c < kNodes; ++c) {
      for (int m = 0; m < kNodes; ++m) {
        for (int y = 0; y < kNodes; ++y) {
          for (int k = 0; k < kNodes; ++k) nodes.push_back({at(c), at(m), at(y), at(k)});
        }
      }
    }
    std::vector<uint16_t> words(3 * kCells);
    cmsDoTransform(exact, nodes.data(), words.data(), kCells);
    std::ranges::transform(words, m_grid.begin(), [](uint16_t word) { return (word + 128) / 257; });
    for (int value = 0; value < 256; ++value) {
      const int position = std::lround(value * (kNodes - 1) * 256 / 255.0);
      const int node = std::min(position >> 8, kNodes - 2);
      m_fraction[value] = position - 256 * node;
      for (const int ink : {0, 1, 2, 3}) m_offset[ink][value] = std::array{kC, kM, kY, 3}[ink] * node;
    }
  }

  void Convert(const uint8_t* pixels, size_t count, uint8_t* rgb) const {
    uint32_t last = 0;
    for (size_t i = 0; i < count; ++i, pixels += 4, rgb += 3) {
      uint32_t pixel;
      std::memcpy(&pixel, pixels, 4);
      if (i > 0 && pixel == last) {
        std::copy_n(rgb - 3, 3, rgb);
        continue;
      }
      last = pixel;
      const int fractions[] = {m_fraction[pixels[0]], m_fraction[pixels[1]], m_fraction[pixels[2]]};
      // The tetrahedron that holds the colour runs from the node below to the one above along the path of the
      // components from the largest fraction to the smallest. Branches would be mispredicted.
      const Path& path = kPaths[(fractions[0] >= fractions[1]) | (fractions[1] >= fractions[2]) << 1 |
                                (fractions[0] >= fractions[2]) << 2];
      const int large = fractions[path.order[0]], middle = fractions[path.order[1]],
                small = fractions[path.order[2]];
      const uint32_t weights[] = {uint32_t(256 - large), uint32_t(large - middle), uint32_t(middle - small),
                                  uint32_t(small)};
      const uint8_t* below = m_grid.data() + m_offset[0][pixels[0]] + m_offset[1][pixels[1]] +
                             m_offset[2][pixels[2]] + m_offset[3][pixels[3]];
      const uint32_t fk = m_fraction[pixels[3]];
      for (int channel = 0; channel < 3; ++channel) {
        uint32_t low = 0, high = 0;
        for (int corner = 0; corner < 4; ++corner) {
          low += weights[corner] * below[path.corners[corner] + channel];
          high += weights[corner] * below[path.corners[corner] + 3 + channel];
        }
        rgb[channel] = static_cast<uint8_t>((low * (256 - fk) + high * fk + (1 << 15)) >> 16);
      }
    }
  }

 private:
  static constexpr int kNodes = 17, kCells = kNodes * kNodes * kNodes * kNodes;
  // Steps in the grid from one node to the next, for each ink; black's is 3.
  static constexpr int kC = 3 * kNodes * kNodes * kNodes, kM = 3 * kNodes * kNodes, kY = 3 * kNodes;

  // Plain arrays, which the library's checked builds do not check on each pixel.
  struct Path {
    int corners[4];  // offsets in the grid
    int order[3];    // of the inks, by their fractions
  };
  // By whether cyan ≥ magenta (1), magenta ≥ yellow (2), cyan ≥ yellow (4); two cannot be.
  static constexpr Path kPaths[] = {
      {{0, kY, kM + kY, kC + kM + kY}, {2, 1, 0}}, {{0, kY, kC + kY, kC + kM + kY}, {2, 0, 1}},
      {{0, kM, kM + kY, kC + kM + kY}, {1, 2, 0}}, {{0, kM, kM + kY, kC + kM + kY}, {1, 2, 0}},
      {{0, kM, kC + kM, kC + kM + kY}, {1, 0, 2}}, {{0, kC, kC + kY, kC + kM + kY}, {0, 2, 1}},
      {{0, kM, kC + kM, kC + kM + kY}, {1, 0, 2}}, {{0, kC, kC + kM, kC + kM + kY}, {0, 1, 2}},
  };

  // Three bytes for each node.
  std::vector<uint8_t> m_grid;
  // For each value of each ink, where its node below lies in the grid, and how far past it the value lies in
  // 256ths of the way to the next.
  int m_offset[4][256];
  int m_fraction[256];
};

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
  const Words in = WordsOf(color);
  uint64_t key;
  std::memcpy(&key, in.data(), sizeof key);
  {
    const std::shared_lock lock(m_convertedMutex);
    if (const auto found = m_converted.find(key); found != m_converted.end())
      return ColorOf(found->second.data(), 3);
  }
  Words out{};
  cmsDoTransform(m_exact.get(), in.data(), out.data(), 1);
  const std::unique_lock lock(m_convertedMutex);
  if (m_converted.size() >= kMostConverted) m_converted.clear();
  m_converted.try_emplace(key, std::array{out[0], out[1], out[2]});
  return ColorOf(out.data(), 3);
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
  if (m_components == 4) {
    std::shared_ptr<const InkTable> inks;
    if (const std::lock_guard lock(m_mutex); !(inks = m_inks))
      inks = m_inks = std::make_shared<InkTable>(m_exact.get());
    return inks->Convert(pixels, count, rgb);
  }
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
