#include "render/colormanager.h"

namespace corvex {
namespace {

using MuColorSpace = MuPtr<fz_colorspace, fz_drop_colorspace>;

// Roughly what Little CMS keeps for a profile, beside its bytes.
constexpr size_t kTransformBytes = 256 << 10;

// The profile lies where only a Separation space has something of its own. It is null if it has no effect.
IccProfile* ProfileIn(const fz_colorspace* space) {
  return static_cast<IccProfile*>(space->u.separation.tint);
}

void DropProfiledSpace(fz_context* context, fz_storable* space) {
  delete ProfileIn(reinterpret_cast<fz_colorspace*>(space));
  fz_drop_colorspace_imp(context, space);
}

std::unique_ptr<IccProfile> ReadProfile(ByteView bytes, size_t components) {
  try {
    auto profile = std::make_unique<IccProfile>(bytes);
    if (profile->components() == components && !profile->IsLab() && !profile->IsLikeSrgb()) return profile;
  } catch (const Error&) {
    // The device space stands in for a damaged profile (ISO 32000-1, 8.6.5.5).
  }
  return nullptr;
}

MuColorSpace NewProfiledSpace(pdf_obj* stream, int components) {
  const Bytes bytes = ReadAll(MuStream(Mu(pdf_open_stream, stream)).get());
  const auto type = components == 3 ? FZ_COLORSPACE_RGB : FZ_COLORSPACE_CMYK;
  MuColorSpace space(Mu(fz_new_colorspace, type, 0, components, "ICCBased"));
  space->u.separation.tint = ReadProfile(bytes, components).release();
  space->key_storable.storable.drop = DropProfiledSpace;
  Mu(pdf_store_item, stream, space.get(), bytes.size() + kTransformBytes);
  return space;
}

// `rgb` may be `color` itself.
void Convert(const IccProfile& profile, const float* color, float* rgb) {
  std::ranges::copy(profile.ToSrgb({{color, color + profile.components()}}).components, rgb);
}

}  // namespace

fz_colorspace* LoadProfiledSpace(pdf_obj* definition) {
  if (!Mu(pdf_name_eq, Mu(pdf_array_get, definition, 0), PDF_NAME(ICCBased))) return nullptr;
  pdf_obj* stream = Mu(pdf_array_get, definition, 1);
  const int components = Mu(pdf_dict_get_int, stream, PDF_NAME(N));
  if (!Mu(pdf_is_stream, stream) || (components != 3 && components != 4)) return nullptr;
  MuColorSpace space(static_cast<fz_colorspace*>(Mu(pdf_find_item, DropProfiledSpace, stream)));
  if (!space) space = NewProfiledSpace(stream, components);
  return ProfileIn(space.get()) ? space.release() : nullptr;
}

const IccProfile* ColorManager::ProfileOf(fz_colorspace* space) const {
  if (!space) return nullptr;
  if (space->key_storable.storable.drop == DropProfiledSpace) return ProfileIn(space);
  if (space->type == FZ_COLORSPACE_RGB) return m_deviceRgb.get();
  return space->type == FZ_COLORSPACE_CMYK ? m_deviceCmyk.get() : nullptr;
}

bool ColorManager::Admit(Ink& ink) {
  if (const IccProfile* profile = ProfileOf(ink.space)) {
    Convert(*profile, ink.color, m_rgb);
    ink.space = Mu(fz_device_rgb);
    ink.color = m_rgb;
  }
  return true;
}

void ColorManager::FillImage(fz_image* image, fz_matrix matrix, const Ink& ink) {
  const IccProfile* profile = ProfileOf(image->colorspace);
  if (!profile) return DeviceFilter::FillImage(image, matrix, ink);
  // With the matrix, MuPDF decodes no finer than is needed.
  fz_matrix size = matrix;
  const MuPixmap samples(Mu(fz_get_pixmap_from_image, image, nullptr, &size, nullptr, nullptr));
  if (samples->alpha || samples->n != profile->components())
    return DeviceFilter::FillImage(image, matrix, ink);
  const MuPixmap rgb(Mu(fz_new_pixmap, Mu(fz_device_rgb), samples->w, samples->h, nullptr, false));
  if (!(samples->flags & FZ_PIXMAP_FLAG_INTERPOLATE)) rgb->flags &= ~FZ_PIXMAP_FLAG_INTERPOLATE;
  for (int y = 0; y < rgb->h; ++y)
    profile->ToSrgb(samples->samples + y * samples->stride, rgb->w, rgb->samples + y * rgb->stride);
  DeviceFilter::FillImage(MuImage(Mu(fz_new_image_from_pixmap, rgb.get(), nullptr)).get(), matrix, ink);
}

void ColorManager::FillShade(fz_shade* shade, fz_matrix matrix, const Ink& ink) {
  const IccProfile* profile = shade->use_function ? ProfileOf(shade->colorspace) : nullptr;
  if (!profile) return DeviceFilter::FillShade(shade, matrix, ink);
  const auto converted = std::make_unique<fz_shade>(*shade);
  converted->colorspace = Mu(fz_device_rgb);
  Convert(*profile, shade->background, converted->background);
  for (float* sample : converted->function) {
    // Opacity follows the components.
    const float opacity = sample[profile->components()];
    Convert(*profile, sample, sample);
    sample[3] = opacity;
  }
  DeviceFilter::FillShade(converted.get(), matrix, ink);
}

}  // namespace corvex
