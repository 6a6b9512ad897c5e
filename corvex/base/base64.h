#pragma once

#include "base/strings.h"

namespace corvex {

std::string EncodeBase64(ByteView bytes);
// Skips whatever is not of the alphabet, such as line breaks and padding.
Bytes DecodeBase64(std::string_view text);

}  // namespace corvex
