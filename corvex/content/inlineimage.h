// The syntax of inline images (ISO 32000-1, 8.9.7).
#pragma once

#include "content/parser.h"

namespace corvex {

inline constexpr std::string_view kWhiteSpace{"\0\t\n\f\r ", 6};

struct InlineImage {
  // With the keys written out, and the colour space itself in place of its name among the resources.
  Obj dictionary;
  // Still encoded.
  Bytes data;
};

std::string_view AbbreviatedKey(std::string_view key);
// Writes out the short keys, and the short names of filters and colour spaces.
void ExpandAbbreviations(Operand& dictionary);

struct InlineImageData {
  ByteView data;
  // Up to and with the EI operator.
  size_t consumed = 0;
};

// `rest` is the content behind the ID operator.
InlineImageData FindInlineImageData(const Operand& dictionary, ByteView rest);

}  // namespace corvex
