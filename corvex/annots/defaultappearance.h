#pragma once

#include <utility>

#include "base/color.h"
#include "base/strings.h"

namespace corvex {

// What a default appearance string, /DA, says (ISO 32000-1, 12.7.3.3).
struct DefaultAppearance {
  static DefaultAppearance Parse(std::string_view text);
  std::string ToString() const;
  // This style with one of its parts changed, which is what each setter of a /DA stores.
  template <class Value>
  DefaultAppearance With(Value DefaultAppearance::*part, Value value) const {
    DefaultAppearance changed = *this;
    changed.*part = std::move(value);
    return changed;
  }

  // A resource name, without its slash.
  std::string font_name;
  // 0 means as large as fits.
  double font_size = 0;
  // Without components where the string sets none.
  Color fill, stroke;
};

}  // namespace corvex
