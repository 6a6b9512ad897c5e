/*
 * Turns bytes into upper-case hexadecimal text and back, taking digits of either case.
 */
#include "base/hex.h"

#include <charconv>

#include "base/error.h"

namespace corvex {

std::string EncodeHex(ByteView bytes) {
  constexpr char kDigits[] = "0123456789ABCDEF";
  std::string text;
  text.reserve(2 * bytes.size());
  for (const unsigned char byte : bytes) (text += kDigits[byte >> 4]) += kDigits[byte & 15];
  return text;
}

Bytes DecodeHex(std::string_view text) {
  Bytes bytes;
  bool high = true;
  for (const char& character : text) {
    if (character == ' ' || character == '\n' || character == '\r' || character == '\t') continue;
    int digit = 0;
    Require(std::from_chars(&character, &character + 1, digit, 16).ec == std::errc(),
            "The data is not hexadecimal");
    // The first digit of a pair adds a byte and the second fills its low half, so a missing last
    // digit counts as 0: "ABC" gives AB C0.
    high ? bytes.push_back(static_cast<char>(digit << 4)) : void(bytes.back() |= static_cast<char>(digit));
    high = !high;
  }
  return bytes;
}

}  // namespace corvex
