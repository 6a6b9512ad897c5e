#pragma once

#include <string>

namespace corvex {

// The characters of a syllable whose glyphs do not give them in order, to be written as its /ActualText
// (ISO 32000-1, 14.9.4).
struct SyllableSpelling {
  // On the first part.
  std::string text;
  // On the last part.
  bool ends = false;
};

}  // namespace corvex
