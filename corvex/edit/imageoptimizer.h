#pragma once

#include "edit/usage.h"

namespace corvex {

// Shrinks and recompresses the images of one class.
struct ImageOptimizer {
  void Optimize(const ImageUse& use) const;

  // kAuto keeps a lossy image lossy and a lossless one lossless.
  ImageEncoding encoding;
  // An image that is drawn at more than `max_dpi` is brought down to `resample_dpi`. Each 0 is no limit.
  double max_dpi = 0, resample_dpi = 0;
  size_t max_pixels = 0;
  // Also one that keeps its size and already has the compression.
  bool force_recompression = false;
  // Also where the result is no smaller.
  bool force_changes = false;
};

}  // namespace corvex
