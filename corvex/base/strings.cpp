#include "base/strings.h"

#include <algorithm>
#include <cfloat>
#include <charconv>
#include <cmath>

namespace corvex {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool IsScalar(char32_t character) {
  return character <= 0x10FFFF && (character < 0xD800 || character > 0xDFFF);
}

}  // namespace

std::string FormatNumber(double value) {
  if (!(std::abs(value) >= 1e-10)) return "0";
  if (std::abs(value) < 1e15 && value == std::trunc(value)) return std::to_string(static_cast<long>(value));
  char digits[64];
  const auto real = static_cast<float>(std::clamp<double>(value, -FLT_MAX, FLT_MAX));
  return {digits, std::to_chars(digits, std::end(digits), real, std::chars_format::fixed).ptr};
}

std::u32string DecodeUtf8(std::string_view text) {
  constexpr char32_t kSmallest[] = {0, 0x80, 0x800, 0x10000};
  std::u32string decoded;
  decoded.reserve(text.size());
  for (size_t at = 0; at < text.size();) {
    const auto lead = static_cast<unsigned char>(text[at++]);
    if (lead < 0xC0 || lead >= 0xF8) {
      decoded += lead < 0x80 ? lead : kReplacement;
      continue;
    }
    const int length = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : 1;
    char32_t character = lead & (0x3F >> length);
    int read = 0;
    for (; read < length && at < text.size() && (text[at] & 0xC0) == 0x80; ++read) {
      character = character << 6 | (text[at++] & 0x3F);
    }
    decoded +=
        read == length && character >= kSmallest[length] && IsScalar(character) ? character : kReplacement;
  }
  return decoded;
}

void AppendUtf8(std::string& text, char32_t character) {
  constexpr char32_t kLead[] = {0, 0xC0, 0xE0, 0xF0};
  if (!IsScalar(character)) character = kReplacement;
  int length = character < 0x80 ? 0 : character < 0x800 ? 1 : character < 0x10000 ? 2 : 3;
  text += static_cast<char>(kLead[length] | character >> (6 * length));
  while (length-- > 0) text += static_cast<char>(0x80 | (character >> (6 * length) & 0x3F));
}

std::string ToLower(std::string_view text) {
  std::string lower(text);
  for (char& letter : lower) letter += letter >= 'A' && letter <= 'Z' ? 'a' - 'A' : 0;
  return lower;
}

std::string DecodeName(std::string_view written) {
  const auto digit = [](char c) {
    return c >= '0' && c <= '9'   ? c - '0'
           : c >= 'a' && c <= 'f' ? c - 'a' + 10
           : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                  : -1;
  };
  std::string name;
  name.reserve(written.size());
  for (size_t i = 0; i < written.size(); ++i) {
    const int high = written[i] == '#' && i + 2 < written.size() ? digit(written[i + 1]) : -1;
    const int low = high >= 0 ? digit(written[i + 2]) : -1;
    if (low >= 0 && (high | low) != 0) {
      name += static_cast<char>(high << 4 | low);
      i += 2;
    } else {
      name += written[i];
    }
  }
  return name;
}

std::string_view Trimmed(std::string_view text) {
  constexpr std::string_view kWhiteSpace = " \t\r\n";
  text.remove_prefix(std::min(text.find_first_not_of(kWhiteSpace), text.size()));
  return text.substr(0, text.find_last_not_of(kWhiteSpace) + 1);
}

std::string EncodeUtf8(std::u32string_view text) {
  std::string encoded;
  for (char32_t character : text) AppendUtf8(encoded, character);
  return encoded;
}

}  // namespace corvex
