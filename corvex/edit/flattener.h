// Takes transparency (ISO 32000-1, 11) out of the content of pages. Each region that transparent objects
// reach becomes an opaque RGB picture; everything else stays as it is, and all text stays searchable.
//
// Annotations are left alone. Those that MentionsTransparency can be made content first (annots/flatten.h).
#pragma once

#include "base/resource.h"
#include "pdf/page.h"

namespace corvex {

struct Flattener : Resource {
  // A picture for each region, or one for each page that spans its regions.
  enum class Mode { kRegions, kOnePicture, kLast = kOnePicture };
  // The opacity from which an object is simply made opaque.
  enum class Threshold { kExact, k99, k98, k95, k90, kLast = k90 };

  void Process(Document& document, Mode mode = Mode::kRegions) const;
  void ProcessPage(const Page& page, Mode mode = Mode::kRegions) const;

  uint32_t dpi = 150;
  Threshold threshold = Threshold::kExact;
  // Of one picture, whose resolution is lowered to fit; 0 for no limit.
  uint32_t max_pixels = 16'000'000;
  bool prefer_jpeg = false;
  uint32_t jpeg_quality = 85;
  bool path_hinting = false;
};

// Whether a resource, a resource dictionary or an appearance leads to an opacity, a blend mode, a soft mask
// or a transparency group.
bool MentionsTransparency(const Obj& start);

}  // namespace corvex
