// Images made from an image of a document, which MuPDF's store keeps beside its decoded samples until the
// image is gone: a page may be drawn in parts, in bands on several threads, and again.
#pragma once

#include "base/mupdf.h"

namespace corvex {

struct DerivedImage {
  enum class Kind {
    // The samples in sRGB: converted from `space`, after the default spaces, under the settings of
    // `revision`.
    kConverted,
    // The samples as they are, to be interpolated.
    kInterpolated,
  };

  fz_image* source;
  Kind kind;
  // Of the samples that it was made from.
  int width, height;
  fz_colorspace* space = nullptr;
  int revision = 0;

  bool operator==(const DerivedImage&) const = default;
};

// Null if the store keeps none.
MuImage FindDerived(const DerivedImage& key);

// Keeps `image` under `key`, as weighing `size` bytes, and answers it, or the one that another thread kept
// first. One that cannot be kept is only not kept.
MuImage KeepDerived(const DerivedImage& key, MuImage image, size_t size);

}  // namespace corvex
