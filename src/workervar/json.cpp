#include "workervar/json.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <iterator>

namespace velmora {

void AppendJsonString(std::string_view text, std::string& json) {
  constexpr char kHex[] = "0123456789abcdef";
  json += '"';
  size_t plain = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if (byte >= 0x20 && byte != '"' && byte != '\\') continue;
    json.append(text, plain, i - plain);
    plain = i + 1;
    if (byte >= 0x20) {
      json += '\\';
      json += static_cast<char>(byte);
    } else {
      json += "\\u00";
      json += kHex[byte >> 4];
      json += kHex[byte & 15];
    }
  }
  json.append(text.substr(plain));
  json += '"';
}

bool AppendJsonNumber(double number, std::string& json) {
  if (!std::isfinite(number)) {
    json += "null";
    return false;
  }
  char digits[32];
  // Whole numbers are the most, and their digits the quickest to write; -0 keeps its sign below.
  const bool whole =
      number == std::trunc(number) && std::abs(number) < 0x1p53 && !(number == 0 && std::signbit(number));
  // Otherwise the shortest text that reads back as the same number.
  const auto end = whole ? std::to_chars(digits, std::end(digits), static_cast<int64_t>(number)).ptr
                         : std::to_chars(digits, std::end(digits), number).ptr;
  json.append(digits, end);
  return true;
}

}  // namespace velmora
