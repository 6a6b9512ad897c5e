/*
 * Writes and reads DER elements with one-byte tags. Element is the base of what is written,
 * ContentOf of what is read: it lets OpenSSL parse the header, and Split uses it to step along.
 * The views they return point into the caller's bytes.
 */
#include "sign/der.h"

#include <algorithm>

#include "sign/openssl.h"

namespace corvex::der {

Bytes Element(int tag, ByteView content) {
  Bytes length;
  // Puts the highest byte first and runs at least once, so empty content gets the length 00. For
  // 300 bytes it makes 01 2C, and the next step puts 82 in front.
  for (size_t rest = content.size(); rest > 0 || length.empty(); rest >>= 8)
    length.insert(0, 1, static_cast<char>(rest));
  if (content.size() >= 0x80) length.insert(0, 1, static_cast<char>(0x80 | length.size()));
  return Concat(static_cast<char>(tag), length, content);
}

Bytes SetOf(std::vector<Bytes> elements, int tag) {
  // Sorting also brings equal elements together, which std::unique needs.
  std::ranges::sort(elements);
  elements.erase(std::unique(elements.begin(), elements.end()), elements.end());
  Bytes content;
  for (const Bytes& element : elements) content += element;
  return Element(tag, content);
}

Bytes SmallInteger(int value) {
  return Element(kInteger, Bytes(1, static_cast<char>(value)));
}

Bytes Identifier(int nid) {
  return ToDer(OBJ_nid2obj(nid), i2d_ASN1_OBJECT);
}

std::vector<ByteView> Split(ByteView elements) {
  std::vector<ByteView> parts;
  while (!elements.empty()) {
    const ByteView content = ContentOf(elements);
    // The part runs from the header to the end of the content, so it is never empty and the loop
    // ends.
    parts.emplace_back(elements.begin(), content.end());
    elements.remove_prefix(parts.back().size());
  }
  return parts;
}

ByteView ContentOf(ByteView element) {
  const unsigned char* content = AsUnsigned(element);
  long size = 0;
  int tag = 0, tag_class = 0;
  // Besides the bit for a constructed element, the answer has one for an error and one for an open length.
  const int form = ASN1_get_object(&content, &size, &tag, &tag_class, static_cast<long>(element.size()));
  Require((form & ~V_ASN1_CONSTRUCTED) == 0, "The bytes are not valid DER");
  return AsView(content, size);
}

}  // namespace corvex::der
