// Debian's MuPDF knows neither ICC profiles nor calibrated colours, and takes ICC-based and CIE-based spaces
// for device spaces. Here their colours are drawn as ColorSpace converts them.
#pragma once

#include <optional>

#include "graphics/colorspace.h"
#include "render/devicefilter.h"

namespace corvex {

// While one lives, the colour spaces that MuPDF loads on this thread are read as objects of `document`.
class ColorSpaceScope {
 public:
  explicit ColorSpaceScope(Document& document);
  ~ColorSpaceScope();
  ColorSpaceScope(const ColorSpaceScope&) = delete;

 private:
  Document* m_outer;
};

// While one lives, the colour spaces that MuPDF loads on this thread are those of an image.
class ImageLoading {
 public:
  ImageLoading();
  ~ImageLoading();
  ImageLoading(const ImageLoading&) = delete;

 private:
  bool m_outer;
};

// A new reference to a space that MuPDF treats as a device space, but that remembers how
// its colours convert. Null unless `definition` is a CIE-based or ICC-based space that converts otherwise, or
// outside a ColorSpaceScope.
fz_colorspace* LoadManagedSpace(pdf_obj* definition);
// Whether `space` is such a space, whose colours MuPDF would take for others.
bool IsManagedSpace(const fz_colorspace* space);

// Converts the colours of such spaces, and of device spaces that have been given a profile, to sRGB. The
// default spaces of the content (ISO 32000-1, 8.6.5.6) stand in for the device spaces.
class ColorManager final : public DeviceFilter {
 public:
  // Without `device_profiles` device colours pass as they are, for pictures in inks.
  ColorManager(fz_device* target, bool device_profiles);

 private:
  bool Admit(Ink& ink) override;
  void FillImage(fz_image* image, fz_matrix matrix, const Ink& ink) override;
  void FillShade(fz_shade* shade, fz_matrix matrix, const Ink& ink) override;
  void WillSetDefaultSpaces(fz_default_colorspaces* spaces) override;

  // The default space that stands for a device space.
  fz_colorspace* Meant(fz_colorspace* space) const;
  // Null for a space whose colours MuPDF converts as they are meant.
  const ColorSpace* ConverterOf(fz_colorspace* space) const;

  // Only where a profile gives them a meaning.
  std::optional<ColorSpace> m_deviceRgb, m_deviceCmyk;
  MuPtr<fz_default_colorspaces, fz_drop_default_colorspaces> m_defaults;
  // The colour of the mark that is being made.
  float m_rgb[3] = {};
};

}  // namespace corvex
