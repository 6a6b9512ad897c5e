/*
 * Throws the engine's error, and offers checks that return the value they checked, so that a
 * caller can use them within an expression.
 */
#include "base/error.h"

namespace corvex {

void ThrowError(std::string_view message) {
  throw Error(std::string(message));
}

std::string_view RequireNoNul(std::string_view text, std::string_view what) {
  Require(text.find('\0') == text.npos, what, " holds U+0000, which it cannot hold");
  return text;
}

size_t CheckedIndex(long long index, size_t count, std::string_view what) {
  // With a count of 0 no index passes; with 3, those from 0 to 2 do.
  Require(index >= 0 && static_cast<size_t>(index) < count, what, " index ", index, " is out of range");
  return static_cast<size_t>(index);
}

}  // namespace corvex
