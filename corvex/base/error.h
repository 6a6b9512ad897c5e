#pragma once

#include <stdexcept>

#include "base/strings.h"

namespace corvex {

// Every failure of the engine. Its text is what the client reads, so it is a plain sentence.
class Error : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

[[noreturn]] void ThrowError(std::string_view message);

template <class... Parts>
[[noreturn, gnu::cold]] void Fail(const Parts&... message) {
  ThrowError(Concat(message...));
}

template <class Condition, class... Parts>
void Require(const Condition& condition, const Parts&... message) {
  if (!condition) [[unlikely]]
    Fail<std::decay_t<const Parts&>...>(message...);
}

// For a text that is about to become a C string, which would end at its first U+0000 and so name another file
// or make a weaker password. `what` names it in the error: "The path".
std::string_view RequireNoNul(std::string_view text, std::string_view what);

// Returns `index` if it lies in [0, count); `what` names it in the error: "Vertex".
size_t CheckedIndex(long long index, size_t count, std::string_view what);

}  // namespace corvex
