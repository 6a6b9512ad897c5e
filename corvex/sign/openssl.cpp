/*
 * Turns OpenSSL's strings and times, and PEM text, into plain bytes and numbers, with an empty or
 * zero result for null input.
 */
#include "sign/openssl.h"

#include <ctime>

#include "base/base64.h"

namespace corvex {

ByteView ViewOf(const ASN1_STRING* string) {
  return string ? AsView(ASN1_STRING_get0_data(string), ASN1_STRING_length(string)) : ByteView();
}

int64_t UnixTimeOf(const ASN1_TIME* time) {
  std::tm parts{};
  return time && ASN1_TIME_to_tm(time, &parts) ? timegm(&parts) : 0;
}

std::vector<Bytes> WithoutPem(ByteView bytes) {
  std::vector<Bytes> blocks;
  for (size_t at = bytes.find("-----BEGIN"); at != bytes.npos; at = bytes.find("-----BEGIN", at)) {
    const size_t start = bytes.find('\n', at);
    // Leaves `at` on the end marker, so the next search finds the following block. A block without
    // an end marker is dropped and ends the loop.
    at = bytes.find("-----END", start);
    if (at != bytes.npos) blocks.push_back(DecodeBase64(bytes.substr(start, at - start)));
  }
  if (blocks.empty()) blocks.emplace_back(bytes);
  return blocks;
}

}  // namespace corvex
