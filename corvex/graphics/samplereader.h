#pragma once

#include <cstdint>

#include "base/strings.h"

namespace corvex {

// The sample at `index` of samples of 1 to 32 bits, packed from the high bit down. Beyond the data all is 0.
inline uint32_t SampleAt(ByteView data, size_t index, int bits) {
  const size_t begin = index * bits, end = begin + bits;
  uint64_t window = 0;
  for (size_t byte = begin / 8; byte * 8 < end; ++byte) {
    window = window << 8 | (byte < data.size() ? static_cast<uint8_t>(data[byte]) : 0);
  }
  return window >> (-end % 8) & ((uint64_t{1} << bits) - 1);
}

}  // namespace corvex
