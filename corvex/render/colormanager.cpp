#include "render/colormanager.h"

#include <algorithm>
#include <atomic>
#include <tuple>

#include "base/mufields.h"
#include "base/settings.h"
#include "graphics/iccprofile.h"
#include "sdf/document.h"

namespace corvex {
namespace {

using MuColorSpace = MuPtr<fz_colorspace, fz_drop_colorspace>;

// Roughly what Little CMS keeps for a profile, beside its bytes.
constexpr size_t kTransformBytes = 256 << 10;

thread_local Document* t_document = nullptr;
thread_local bool t_loadingImage = false;

// The converter lies where only a Separation space has something of its own. It is null where MuPDF's own
// conversion is as good.
const ColorSpace* ConverterIn(const fz_colorspace* space) {
  return static_cast<const ColorSpace*>(MuTintOf(space));
}

void DropManagedSpace(fz_context* context, fz_storable* space) {
  delete ConverterIn(reinterpret_cast<fz_colorspace*>(space));
  fz_drop_colorspace_imp(context, space);
}

// MuPDF's own Lab keeps colours out of the range of RGB, but spoils the samples of images as it decodes them.
// So images have a Lab of their own, which MuPDF takes for RGB. The two are told apart by the cache.
void DropImageSpace(fz_context* context, fz_storable* space) {
  DropManagedSpace(context, space);
}

enum fz_colorspace_type StandInFor(const ColorSpace& space, bool for_image) {
  if (space.components() == 1) return FZ_COLORSPACE_GRAY;
  if (space.components() == 4) return FZ_COLORSPACE_CMYK;
  return space.type() == ColorSpace::Type::kLab && !for_image ? FZ_COLORSPACE_LAB : FZ_COLORSPACE_RGB;
}

std::unique_ptr<ColorSpace> ReadConverter(Document& document, pdf_obj* definition) {
  try {
    ColorSpace space(Obj(document, definition));
    if (space.IsCalibrated()) return std::make_unique<ColorSpace>(space.Detached());
  } catch (const MuError& error) {
    if (error.IsInterruption()) throw;
  } catch (const Error&) {
    // MuPDF decides what a damaged space draws as.
  }
  return nullptr;
}

// Converting a large image takes longer than drawing it, and a page may be drawn in parts and again. So
// MuPDF's store keeps converted samples, as it keeps decoded ones, until the image is gone.
struct ConvertedKey {
  std::atomic<int> refs;
  fz_image* image;
  int width, height;
  // After the default spaces, and under the settings of this revision.
  fz_colorspace* space;
  int revision;
};

void DropConvertedKey(fz_context* context, void* key) {
  auto* converted = static_cast<ConvertedKey*>(key);
  if (--converted->refs > 0) return;
  fz_drop_image_store_key(context, converted->image);
  delete converted;
}

constexpr fz_store_type kConvertedImage{
    .name = "converted image",
    .make_hash_key =
        [](fz_context*, fz_store_hash* hash, void* key) {
          const auto* converted = static_cast<const ConvertedKey*>(key);
          const auto space = reinterpret_cast<uintptr_t>(converted->space);
          MuSetHashKey(
              hash, converted->image, converted->revision,
              {converted->width, converted->height, static_cast<int>(space), static_cast<int>(space >> 32)});
          return 1;
        },
    .keep_key =
        [](fz_context*, void* key) {
          ++static_cast<ConvertedKey*>(key)->refs;
          return key;
        },
    .drop_key = DropConvertedKey,
    .cmp_key = [](fz_context*, void* a, void* b) -> int {
      const auto *x = static_cast<const ConvertedKey*>(a), *y = static_cast<const ConvertedKey*>(b);
      return std::tie(x->image, x->width, x->height, x->space, x->revision) !=
             std::tie(y->image, y->width, y->height, y->space, y->revision);
    },
    .format_key = [](fz_context*, char* text, size_t size, void*) { fz_strlcpy(text, "converted", size); },
    .needs_reap =
        [](fz_context*, void* key) {
          return static_cast<int>(MuIsOnlyInStore(static_cast<const ConvertedKey*>(key)->image));
        },
};

}  // namespace

ColorSpaceScope::ColorSpaceScope(Document& document) : m_outer(std::exchange(t_document, &document)) {}

ColorSpaceScope::~ColorSpaceScope() {
  t_document = m_outer;
}

ImageLoading::ImageLoading() : m_outer(std::exchange(t_loadingImage, true)) {}

ImageLoading::~ImageLoading() {
  t_loadingImage = m_outer;
}

fz_colorspace* LoadManagedSpace(pdf_obj* definition) {
  pdf_obj* family = Mu(pdf_array_get, definition, 0);
  const bool is_icc = Mu(pdf_name_eq, family, PDF_NAME(ICCBased));
  if (!t_document || !(is_icc || Mu(pdf_name_eq, family, PDF_NAME(CalGray)) ||
                       Mu(pdf_name_eq, family, PDF_NAME(CalRGB)) || Mu(pdf_name_eq, family, PDF_NAME(Lab))))
    return nullptr;
  // Many arrays name one profile.
  pdf_obj* key = is_icc ? Mu(pdf_array_get, definition, 1) : definition;
  const auto drop =
      t_loadingImage && Mu(pdf_name_eq, family, PDF_NAME(Lab)) ? DropImageSpace : DropManagedSpace;
  MuColorSpace space(static_cast<fz_colorspace*>(Mu(pdf_find_item, drop, key)));
  if (!space) {
    std::unique_ptr<ColorSpace> converter = ReadConverter(*t_document, definition);
    const auto type = converter ? StandInFor(*converter, drop == DropImageSpace) : FZ_COLORSPACE_RGB;
    space.reset(Mu(fz_new_colorspace, type, 0, converter ? converter->components() : 3, "Calibrated"));
    MuSetTint(space.get(), converter.release());
    MuSetDropper(space.get(), drop);
    // A profile's /Length is the document's word, so it weighs no less than nothing and no more than the
    // store holds.
    const size_t profile =
        std::clamp<int64_t>(Mu(pdf_to_int64, Mu(pdf_dict_get, key, PDF_NAME(Length))), 0, 64 << 20);
    Mu(pdf_store_item, key, space.get(), is_icc ? profile + kTransformBytes : sizeof(ColorSpace));
  }
  return ConverterIn(space.get()) ? space.release() : nullptr;
}

bool IsManagedSpace(const fz_colorspace* space) {
  const auto drop = space ? MuDropperOf(space) : nullptr;
  return drop == DropManagedSpace || drop == DropImageSpace;
}

ColorManager::ColorManager(fz_device* target, bool device_profiles) : DeviceFilter(target, {}) {
  if (device_profiles && DeviceProfile(3)) m_deviceRgb = ColorSpace::Rgb();
  if (device_profiles && DeviceProfile(4)) m_deviceCmyk = ColorSpace::Cmyk();
}

void ColorManager::WillSetDefaultSpaces(fz_default_colorspaces* spaces) {
  m_defaults.reset(Mu(fz_keep_default_colorspaces, spaces));
}

fz_colorspace* ColorManager::Meant(fz_colorspace* space) const {
  if (!m_defaults || !space) return space;
  const MuDefaultSpaces defaults = MuSpacesOf(m_defaults.get());
  if (space == Mu(fz_device_gray)) return defaults.gray;
  if (space == Mu(fz_device_rgb)) return defaults.rgb;
  return space == Mu(fz_device_cmyk) ? defaults.cmyk : space;
}

const ColorSpace* ColorManager::ConverterOf(fz_colorspace* given) const {
  fz_colorspace* space = Meant(given);
  if (!space) return nullptr;
  const auto drop = MuDropperOf(space);
  if (drop == DropManagedSpace || drop == DropImageSpace) return ConverterIn(space);
  if (MuTypeOf(space) == FZ_COLORSPACE_RGB) return m_deviceRgb ? &*m_deviceRgb : nullptr;
  return MuTypeOf(space) == FZ_COLORSPACE_CMYK && m_deviceCmyk ? &*m_deviceCmyk : nullptr;
}

bool ColorManager::Admit(Ink& ink) {
  if (const ColorSpace* converter = ConverterOf(ink.space)) {
    std::ranges::copy(converter->ToRgb({{ink.color, ink.color + converter->components()}}).components, m_rgb);
    ink.space = Mu(fz_device_rgb);
    ink.color = m_rgb;
  }
  return true;
}

void ColorManager::FillImage(fz_image* image, fz_matrix matrix, const Ink& ink) {
  const ColorSpace* converter = ConverterOf(MuShapeOf(image).colorspace);
  if (!converter) return DeviceFilter::FillImage(image, matrix, ink);
  // With the matrix, MuPDF decodes no finer than is needed.
  fz_matrix size = matrix;
  const MuPixmap samples(Mu(fz_get_pixmap_from_image, image, nullptr, &size, nullptr, nullptr));
  const MuPixmapShape sampled = MuShapeOf(samples.get());
  if (sampled.alpha || sampled.n != static_cast<int>(converter->components()))
    return DeviceFilter::FillImage(image, matrix, ink);
  const ConvertedKey key{{1},
                         image,
                         sampled.w,
                         sampled.h,
                         Meant(MuShapeOf(image).colorspace),
                         static_cast<int>(settings::drawing_revision)};
  MuImage converted(static_cast<fz_image*>(
      Mu(fz_find_item, fz_drop_image_imp, const_cast<ConvertedKey*>(&key), &kConvertedImage)));
  if (!converted) {
    const MuPixmap rgb(Mu(fz_new_pixmap, Mu(fz_device_rgb), sampled.w, sampled.h, nullptr, false));
    if (!MuIsInterpolating(samples.get())) MuSetInterpolating(rgb.get(), false);
    const MuPixmapShape to = MuShapeOf(rgb.get());
    for (int y = 0; y < to.h; ++y)
      converter->ToRgb(sampled.samples + y * sampled.stride, to.w, to.samples + y * to.stride);
    converted.reset(Mu(fz_new_image_from_pixmap, rgb.get(), nullptr));
    auto* stored = new ConvertedKey{
        {1}, Mu(fz_keep_image_store_key, image), key.width, key.height, key.space, key.revision};
    try {
      // Another thread may have been quicker.
      if (auto* earlier = static_cast<fz_image*>(
              Mu(fz_store_item, stored, converted.get(), size_t{3} * to.w * to.h, &kConvertedImage)))
        converted.reset(earlier);
    } catch (const MuError&) {
      // It is only not kept.
    }
    DropConvertedKey(MuContext(), stored);
  }
  DeviceFilter::FillImage(converted.get(), matrix, ink);
}

void ColorManager::FillShade(fz_shade* shade, fz_matrix matrix, const Ink& ink) {
  // Meshes keep their colours packed with their points.
  const bool sampled = MuShadeSamples::Has(*shade) || MuIsFunctionBased(shade);
  const ColorSpace* converter = sampled ? ConverterOf(MuSpaceOf(shade)) : nullptr;
  if (!converter) return DeviceFilter::FillShade(shade, matrix, ink);
  const size_t components = converter->components();
  const auto convert = [&](const float* color, float* rgb) {
    std::ranges::copy(converter->ToRgb({{color, color + components}}).components, rgb);
  };
  MuShadeCopy converted(*shade);
  MuSetSpace(converted.get(), Mu(fz_device_rgb));
  convert(MuBackgroundOf(shade), MuBackgroundOf(converted.get()));
  for (int index = 0; MuShadeSamples::Has(*shade) && index < MuShadeSamples::kCount; ++index) {
    // Opacity follows the components.
    float* sample = converted.sample(index);
    const float opacity = sample[components];
    convert(sample, sample);
    sample[3] = opacity;
  }
  // A function of two variables is sampled at the corners of a grid.
  std::vector<float> corners;
  if (MuIsFunctionBased(shade)) {
    const std::span<const float> given = MuGridSamplesOf(shade, components);
    const size_t count = given.size() / components;
    corners.resize(3 * count);
    for (size_t i = 0; i < count; ++i) convert(given.data() + i * components, &corners[3 * i]);
    MuSetGridSamples(converted.get(), corners.data());
  }
  DeviceFilter::FillShade(converted.get(), matrix, ink);
}

}  // namespace corvex
