#include "common/handlestring.h"

#include <charconv>
#include <cstdlib>

#include "workervar/workervar.h"

namespace velmora {

std::string ToHexString(uint64_t value) {
  char digits[16];
  return {digits, std::to_chars(digits, std::end(digits), value, 16).ptr};
}

int64_t ParseHexPointer(const std::string& text) {
  return std::strtoll(text.c_str(), nullptr, 16);
}

}  // namespace velmora
