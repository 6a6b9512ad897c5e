// Just enough of DER (ITU-T X.690) to put a signature together from parts that were made elsewhere.
#pragma once

#include <vector>

#include "base/strings.h"

namespace corvex::der {

enum Tag : unsigned char {
  kInteger = 2,
  kOctets = 4,
  kNull = 5,
  kSequence = 0x30,
  kSet = 0x31,
  kContext = 0xA0
};

Bytes Element(int tag, ByteView content);

template <class... Parts>
Bytes Sequence(const Parts&... parts) {
  return Element(kSequence, Concat(parts...));
}

// Sorted, as DER demands.
Bytes SetOf(std::vector<Bytes> elements, int tag = kSet);
// Up to 127.
Bytes SmallInteger(int value);
// By OpenSSL's number for it.
Bytes Identifier(int nid);

// The elements that stand one after another; an error if they are malformed.
std::vector<ByteView> Split(ByteView elements);
ByteView ContentOf(ByteView element);

}  // namespace corvex::der
