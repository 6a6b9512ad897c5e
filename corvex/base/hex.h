#pragma once

#include "base/strings.h"

namespace corvex {

std::string EncodeHex(ByteView bytes);
// Skips white space; any other character that is no digit is an error.
Bytes DecodeHex(std::string_view text);

}  // namespace corvex
