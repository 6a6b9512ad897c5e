#pragma once

#include "edit/imageoptimizer.h"
#include "sdf/document.h"
#include "sdf/options.h"

namespace corvex {

struct Optimizer {
  // The pages look the same afterwards. The gain shows at the next full save.
  void Optimize(Document& document) const;

  ImageOptimizer color, gray, mono;
  bool subset_fonts = false, embed_fonts = false;
  // Takes out what applications have stored for themselves (ISO 32000-1, 14.5).
  bool remove_private_data = false;
};

// A linearized copy with thumbnails. The document stays as it is.
Bytes SaveForViewers(Document& document, const Options& options);

}  // namespace corvex
