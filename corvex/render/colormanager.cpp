#include "render/colormanager.h"

#include <algorithm>
#include <memory>
#include <mutex>
#include <vector>

#include "base/bandpool.h"
#include "base/mufields.h"
#include "base/settings.h"
#include "graphics/iccprofile.h"
#include "render/derivedimages.h"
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

// Converting a large image takes longer than drawing it, and the bands of a page meet its images at about the
// same time, as may two pages that share one. The first to need a conversion starts it, and the others that
// need it meanwhile convert parts of its rows beside it, in place of each converting all of it; the store
// keeps it for the draws that follow.
struct Conversion {
  DerivedImage key;
  MuPixmap samples, rgb;
  std::unique_ptr<SharedJob> job;
};

std::mutex g_conversionsMutex;
// Under the mutex: those under way.
std::vector<std::shared_ptr<Conversion>> g_conversions;

std::shared_ptr<Conversion> Prepared(const DerivedImage& key, const ColorSpace& converter,
                                     fz_pixmap* samples) {
  auto conversion = std::make_shared<Conversion>(
      key, MuPixmap(Mu(fz_keep_pixmap, samples)),
      MuPixmap(Mu(fz_new_pixmap, Mu(fz_device_rgb), key.width, key.height, nullptr, false)));
  if (!MuIsInterpolating(samples)) MuSetInterpolating(conversion->rgb.get(), false);
  const int parts = SharedJob::PartsFor(key.width, key.height);
  // Each pixel is converted by itself, so that rows converted apart are those of the whole.
  conversion->job =
      std::make_unique<SharedJob>(parts, [&converter, parts, conversion = conversion.get()](int part) {
        const MuPixmapShape from = MuShapeOf(conversion->samples.get()),
                            to = MuShapeOf(conversion->rgb.get());
        const int bottom = int64_t{to.h} * (part + 1) / parts;
        for (int y = int64_t{to.h} * part / parts; y < bottom; ++y)
          converter.ToRgb(from.samples + y * from.stride, to.w, to.samples + y * to.stride);
      });
  return conversion;
}

// `samples` in sRGB, converted once for all who need them at once.
MuImage Converted(const DerivedImage& key, const ColorSpace& converter, fz_pixmap* samples) {
  std::shared_ptr<Conversion> conversion;
  bool first = false;
  {
    const std::lock_guard lock(g_conversionsMutex);
    const auto under_way = std::ranges::find(
        g_conversions, key, [](const auto& other) -> const DerivedImage& { return other->key; });
    if (under_way != g_conversions.end()) {
      conversion = *under_way;
    } else {
      // It may have been kept since it was looked for.
      if (MuImage kept = FindDerived(key)) return kept;
      conversion = Prepared(key, converter, samples);
      g_conversions.push_back(conversion);
      first = true;
    }
  }
  // The first takes it off the list once it has kept it, or has failed.
  struct Ending {
    const std::shared_ptr<Conversion>* started;
    ~Ending() {
      if (!started) return;
      const std::lock_guard lock(g_conversionsMutex);
      std::erase(g_conversions, *started);
    }
  } const ending{first ? &conversion : nullptr};
  conversion->job->Join(first);
  MuImage converted(Mu(fz_new_image_from_pixmap, conversion->rgb.get(), nullptr));
  if (!first) return converted;
  return KeepDerived(key, std::move(converted), size_t{3} * key.width * key.height);
}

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
  const DerivedImage key{
      image,     DerivedImage::Kind::kConverted,     sampled.w,
      sampled.h, Meant(MuShapeOf(image).colorspace), static_cast<int>(settings::drawing_revision)};
  MuImage converted = FindDerived(key);
  if (!converted) converted = Converted(key, *converter, samples.get());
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
