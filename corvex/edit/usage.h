// How a document uses its images and fonts.
#pragma once

#include <map>

#include "graphics/fontembedding.h"
#include "graphics/image.h"

namespace corvex {

struct ImageUse {
  Image image;
  // The largest width and height at which it is drawn, in points. Infinite where that cannot be told.
  Point size;
  bool is_soft_mask = false;
};

// All by Obj::Identity.
struct ResourceUsage {
  std::map<uintptr_t, ImageUse> images;
  // Every font, also those that show nothing.
  std::map<uintptr_t, FontUse> fonts;
  // The fonts of the form's fields, with which more may yet be typed.
  std::set<uintptr_t> open_fonts;
  // False if some content could not be read.
  bool is_complete = true;
};

ResourceUsage SurveyUsage(Document& document);

}  // namespace corvex
