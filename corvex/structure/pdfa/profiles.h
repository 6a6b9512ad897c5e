// The ICC profiles that PDF/A asks for.
#pragma once

#include "sdf/obj.h"

namespace corvex::pdfa {

// What the stream of a profile says of itself; nothing if it holds none.
struct ProfileHeader {
  explicit ProfileHeader(const Obj& stream);

  bool SuitsColorSpace(int part) const;
  bool SuitsOutputIntent(int part) const;

  int version = 0;
  std::string device_class, space;
  size_t components = 0;
};

// The stream of a profile that gives device colours of so many components the look that they have here.
// A document gets one of each.
Obj DeviceLikeProfile(Document& document, size_t components);

}  // namespace corvex::pdfa
