#pragma once

#include <array>
#include <optional>
#include <vector>

#include "render/jbig2/bits.h"

namespace corvex::jbig2 {

// Annex B.
class HuffmanTable {
 public:
  // A prefix, and the bits after it that choose among the values of its range.
  struct Range {
    int prefix_bits, value_bits = 0;
  };

  // The ranges follow one another from `lowest`. The others are the lengths of the prefixes for values below
  // and above them all, and for the out-of-band value; a length of 0 is no prefix.
  HuffmanTable(int64_t lowest, const std::vector<Range>& ranges, int below = 0, int above = 0,
               int out_of_band = 0);

  // Table B.1 to B.15.
  static const HuffmanTable& Standard(int number);
  // B.2.
  static HuffmanTable OfSegment(BitReader& data);
  // 7.4.3.1.7.
  static HuffmanTable OfSymbolIds(BitReader& data, size_t symbol_count);

  // Nothing for the out-of-band value.
  std::optional<int64_t> Read(BitReader& data) const;

 private:
  static constexpr int kMaxPrefixBits = 32;

  struct Line {
    Range range;
    int64_t first;
    int direction;  // 0 for the out-of-band value.
  };

  std::vector<Line> m_lines;  // In the order of their codes.
  std::array<uint32_t, kMaxPrefixBits + 1> m_countByLength{};
};

}  // namespace corvex::jbig2
