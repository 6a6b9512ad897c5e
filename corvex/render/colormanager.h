// Debian's MuPDF knows no ICC profiles, and takes every ICC-based space for a device space.
#pragma once

#include "graphics/iccprofile.h"
#include "render/devicefilter.h"

namespace corvex {

// A new reference to a space that MuPDF treats as the device space, but that remembers its profile. Null
// unless `definition` is an ICC-based space whose profile makes a difference.
fz_colorspace* LoadProfiledSpace(pdf_obj* definition);

// Converts the colours of such spaces, and of device spaces that have been given a profile, to sRGB.
class ColorManager final : public DeviceFilter {
 public:
  explicit ColorManager(fz_device* target) : DeviceFilter(target, {}) {}

 private:
  bool Admit(Ink& ink) override;
  void FillImage(fz_image* image, fz_matrix matrix, const Ink& ink) override;
  void FillShade(fz_shade* shade, fz_matrix matrix, const Ink& ink) override;

  const IccProfile* ProfileOf(fz_colorspace* space) const;

  IccProfilePtr m_deviceRgb = DeviceProfile(3), m_deviceCmyk = DeviceProfile(4);
  // The colour of the mark that is being made.
  float m_rgb[3] = {};
};

}  // namespace corvex
