// The text form in which a handle crosses the message boundary.
#pragma once

#include <cstdint>
#include <string>

namespace velmora {

// Lowercase digits with no prefix; "0" is the null handle.
std::string ToHexString(uint64_t value);
// As strtoll: it stops at the first other character and saturates.
int64_t ParseHexPointer(const std::string& text);

// The worker's own ids lie far above the library's and apart, so that none can pass for another kind.
constexpr int64_t kFirstDocumentId = int64_t{1} << 52;
constexpr int64_t kFirstColorId = int64_t{1} << 56;

}  // namespace velmora
