// Replacement text (ISO 32000-1, 14.9.4) has no place in a display list, so it travels as the name of the
// layer that MuPDF makes of each marked sequence.
#pragma once

#include <optional>

#include "base/base64.h"

namespace corvex {

constexpr std::string_view kActualTextPrefix = "ActualText-";

inline std::string LayerNameFor(std::string_view actual_text) {
  return std::string(kActualTextPrefix) + EncodeBase64(actual_text);
}

inline std::optional<std::string> ActualTextOf(std::string_view layer_name) {
  if (!layer_name.starts_with(kActualTextPrefix)) return std::nullopt;
  return DecodeBase64(layer_name.substr(kActualTextPrefix.size()));
}

}  // namespace corvex
