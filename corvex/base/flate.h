#pragma once

#include "base/strings.h"

namespace corvex {

// A zlib stream. A negative level stands for the library's setting.
Bytes Deflate(ByteView bytes, int level = -1);

}  // namespace corvex
