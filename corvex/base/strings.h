#pragma once

#include <concepts>
#include <string>
#include <string_view>

namespace corvex {

// Text is UTF-8 in a std::string. These names mark the strings that hold raw bytes instead.
using Bytes = std::string;
using ByteView = std::string_view;

// The shortest decimal form, without an exponent, that reads back as the same 32-bit real (7.3.3).
std::string FormatNumber(double value);

// Malformed sequences read as U+FFFD, and so are written values that are no Unicode scalars.
std::u32string DecodeUtf8(std::string_view text);
std::string EncodeUtf8(std::u32string_view text);
void AppendUtf8(std::string& text, char32_t character);

// Of the ASCII letters only.
std::string ToLower(std::string_view text);
// Without the white space at its ends.
std::string_view Trimmed(std::string_view text);

// The name that the characters after a solidus stand for (ISO 32000-1, 7.3.5). As when a file is read,
// "#" that two hexadecimal digits do not follow stays itself, and so does "#00": a name never holds U+0000.
std::string DecodeName(std::string_view written);

template <class Part>
void AppendPart(std::string& text, const Part& part) {
  if constexpr (std::floating_point<Part>) {
    text += FormatNumber(part);
  } else if constexpr (std::integral<Part> && !std::same_as<Part, char>) {
    text += std::to_string(part);
  } else {
    text += part;
  }
}

// Joins texts and numbers: Concat("page ", 3).
template <class... Parts>
std::string Concat(const Parts&... parts) {
  std::string text;
  (AppendPart(text, parts), ...);
  return text;
}

}  // namespace corvex
