/*
 * Both directions push bits in at the low end of a 32-bit buffer and take them from the top of the
 * `count` still pending; older bits simply shift out.
 */
#include "base/base64.h"

#include <cstdint>

namespace corvex {
namespace {

constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

}  // namespace

std::string EncodeBase64(ByteView bytes) {
  std::string text;
  uint32_t bits = 0;
  int count = 0;
  for (const unsigned char byte : bytes) {
    bits = bits << 8 | byte;
    for (count += 8; count >= 6; count -= 6) text += kAlphabet[bits >> (count - 6) & 63];
  }
  // Fills the last digit with zero bits: the byte 77 gives "T", then "Q" from its last two bits.
  if (count > 0) text += kAlphabet[bits << (6 - count) & 63];
  // The unsigned negation gives the distance to a multiple of 4: 2 digits take 2 signs.
  return text.append(-text.size() % 4, '=');
}

Bytes DecodeBase64(std::string_view text) {
  Bytes bytes;
  uint32_t bits = 0;
  int count = 0;
  for (const char digit : text) {
    const size_t value = kAlphabet.find(digit);
    if (value == kAlphabet.npos) continue;
    bits = bits << 6 | value;
    // Fewer than 8 bits left at the end are dropped, as the last 4 of "TQ==".
    if ((count += 6) >= 8) bytes += static_cast<char>(bits >> (count -= 8));
  }
  return bytes;
}

}  // namespace corvex
