/*
 * Builds prefix code tables and reads numbers with them. Tables are standard ones, or come from a
 * table segment or from the run-length coded list of symbol code lengths; all of them pass through
 * the one constructor. It stores no codes, only the lines sorted by prefix length and the count
 * for each length, and Read derives the codes from these while it takes in bits.
 */
#include "render/jbig2/huffman.h"

#include <algorithm>

namespace corvex::jbig2 {

HuffmanTable::HuffmanTable(int64_t lowest, const std::vector<Range>& ranges, int below, int above,
                           int out_of_band) {
  int64_t first = lowest;
  for (const Range& range : ranges) {
    // Even a range without a prefix moves `first` on, so unused lines may be removed only after
    // this loop. In standard table 1 the ranges start at 0, 16 and 272, and the values above them
    // at 65808.
    m_lines.push_back({range, first, 1});
    first += int64_t{1} << range.value_bits;
  }
  m_lines.insert(m_lines.end(),
                 {{{below, 32}, lowest - 1, -1}, {{above, 32}, first, 1}, {{out_of_band}, 0, 0}});

  const auto length = [](const Line& line) { return line.range.prefix_bits; };
  std::erase_if(m_lines, [&](const Line& line) { return length(line) == 0; });
  // Codes of equal length are handed out in table order, so the sort has to be stable.
  std::ranges::stable_sort(m_lines, {}, length);
  for (const Line& line : m_lines) {
    // The length is an index into m_countByLength, so this check must come before the count.
    Require(length(line) <= kMaxPrefixBits, "A JBIG2 code is too long");
    ++m_countByLength[length(line)];
  }
}

// Numbers start at 1. The tables are built on the first call and last until the program ends, so
// callers may keep pointers to them.
const HuffmanTable& HuffmanTable::Standard(int number) {
  // clang-format off
  static const HuffmanTable kTables[] = {
      {0, {{1, 4}, {2, 8}, {3, 16}}, 0, 3},
      {0, {{1}, {2}, {3}, {4, 3}, {5, 6}}, 0, 6, 6},
      {-256, {{8, 8}, {1}, {2}, {3}, {4, 3}, {5, 6}}, 8, 7, 6},
      {1, {{1}, {2}, {3}, {4, 3}, {5, 6}}, 0, 5},
      {-255, {{7, 8}, {1}, {2}, {3}, {4, 3}, {5, 6}}, 7, 6},
      {-2048, {{5, 10}, {4, 9}, {4, 8}, {4, 7}, {5, 6}, {5, 5}, {4, 5}, {2, 7}, {3, 7}, {3, 8}, {4, 9},
               {4, 10}}, 6, 6},
      {-1024, {{4, 9}, {3, 8}, {4, 7}, {5, 6}, {5, 5}, {4, 5}, {4, 5}, {5, 5}, {5, 6}, {4, 7}, {3, 8}, {3, 9},
               {3, 10}}, 5, 5},
      {-15, {{9, 3}, {8, 1}, {8, 1}, {9}, {7}, {4}, {2, 1}, {5}, {6}, {3, 4}, {6, 1}, {4, 4}, {4, 5}, {5, 6},
             {5, 7}, {6, 7}, {7, 8}, {6, 10}}, 9, 9, 2},
      {-31, {{8, 4}, {9, 2}, {8, 2}, {9, 1}, {7, 1}, {4, 1}, {3, 1}, {3, 1}, {5, 1}, {6, 1}, {3, 5}, {6, 2},
             {4, 5}, {4, 6}, {5, 7}, {5, 8}, {6, 8}, {7, 9}, {6, 11}}, 9, 9, 2},
      {-21, {{7, 4}, {8}, {7}, {5}, {2, 2}, {5}, {6}, {7}, {8}, {2, 6}, {5, 5}, {6, 5}, {6, 6}, {6, 7}, {6, 8},
             {6, 9}, {6, 10}, {7, 11}}, 8, 8, 2},
      {1, {{1}, {2, 1}, {4}, {4, 1}, {5, 1}, {5, 2}, {6, 2}, {7, 2}, {7, 3}, {7, 4}, {7, 5}, {7, 6}}, 0, 7},
      {1, {{1}, {2}, {3, 1}, {5}, {5, 1}, {6, 1}, {7}, {7, 1}, {7, 2}, {7, 3}, {7, 4}, {8, 5}}, 0, 8},
      {1, {{1}, {3}, {4}, {5}, {4, 1}, {3, 3}, {6, 1}, {6, 2}, {6, 3}, {6, 4}, {6, 5}, {7, 6}}, 0, 7},
      {-2, {{3}, {3}, {1}, {3}, {3}}},
      {-24, {{7, 4}, {6, 2}, {5, 1}, {4}, {3}, {1}, {3}, {4}, {5, 1}, {6, 2}, {7, 4}}, 7, 7}};
  // clang-format on
  return kTables[number - 1];
}

HuffmanTable HuffmanTable::OfSegment(BitReader& data) {
  const uint32_t flags = data.Read(8);
  const auto length = [&]() -> int { return data.Read(BitsOf(flags, 1, 3) + 1); };
  const int32_t lowest = data.Read(32), end = data.Read(32);
  std::vector<Range> ranges;
  for (int64_t first = lowest; first < end; first += int64_t{1} << ranges.back().value_bits) {
    ranges.push_back({length(), static_cast<int>(data.Read(BitsOf(flags, 4, 3) + 1))});
    // The field can hold up to 8 bits, and the loop's next step shifts by this value, so it is
    // checked first.
    Require(ranges.back().value_bits <= 32, "A JBIG2 range is too wide");
  }
  // The prefix lengths follow the ranges in just this order, and the braces keep the reads in it.
  return {lowest, ranges, length(), length(), BitsOf(flags, 0) ? length() : 0};
}

HuffmanTable HuffmanTable::OfSymbolIds(BitReader& data, size_t symbol_count) {
  // Codes 0 to 31 are prefix lengths, 32 repeats the last length 3 to 6 times, 33 stands for 3 to
  // 10 zeros and 34 for 11 to 138. Each range spans a single value, so a line's place in the list
  // is its value, here and in the table of symbols returned below.
  std::vector<Range> run_lengths(35), lengths;
  for (Range& range : run_lengths) range.prefix_bits = data.Read(4);
  const HuffmanTable runs(0, run_lengths);
  while (lengths.size() < symbol_count) {
    // This table has no out-of-band line, so there is always a value to dereference.
    const int code = *runs.Read(data);
    if (code < 32) {
      lengths.push_back({code});
    } else if (code == 32) {
      Require(!lengths.empty(), "A JBIG2 table repeats nothing");
      lengths.insert(lengths.end(), data.Read(2) + 3, Range(lengths.back()));
    } else {
      lengths.insert(lengths.end(), code == 33 ? data.Read(3) + 3 : data.Read(7) + 11, {0});
    }
  }
  data.Align();
  return {0, lengths};
}

std::optional<int64_t> HuffmanTable::Read(BitReader& data) const {
  // The codes of one length are consecutive numbers; `rank` counts from the first of them.
  uint64_t rank = 0;
  size_t shorter = 0;
  for (int length = 1; length <= kMaxPrefixBits; ++length) {
    rank = rank << 1 | data.Read(1);
    if (rank < m_countByLength[length]) {
      const Line& line = m_lines[shorter + rank];
      if (line.direction == 0) return std::nullopt;
      // The line for values below the table counts downwards from its first value.
      return line.first + line.direction * int64_t{data.Read(line.range.value_bits)};
    }
    rank -= m_countByLength[length];
    shorter += m_countByLength[length];
  }
  // Reached when the lengths leave some codes unassigned, or when the table is empty.
  Fail("A JBIG2 code is not in its table");
}

}  // namespace corvex::jbig2
