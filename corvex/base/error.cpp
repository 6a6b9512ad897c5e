#include "base/error.h"

namespace corvex {

void ThrowError(std::string_view message) {
  throw Error(std::string(message));
}

size_t CheckedIndex(long long index, size_t count, std::string_view what) {
  Require(index >= 0 && static_cast<size_t>(index) < count, what, " index ", index, " is out of range");
  return static_cast<size_t>(index);
}

}  // namespace corvex
