#pragma once

#include <span>

#include "render/jbig2/bits.h"
#include "render/jbig2/plane.h"

namespace corvex::jbig2 {

// 6.7 and 7.4.4.
std::vector<Plane> DecodePatternDictionary(BitReader& data, Budget& budget);
// 6.6 and 7.4.5. There is at least one pattern.
Plane DecodeHalftoneRegion(BitReader& data, int64_t width, int64_t height, std::span<const Plane> patterns,
                           Budget& budget);

}  // namespace corvex::jbig2
