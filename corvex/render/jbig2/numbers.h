#pragma once

#include "render/jbig2/huffman.h"
#include "render/jbig2/regions.h"

namespace corvex::jbig2 {

// The kinds of number in text regions and symbol dictionaries. Each has contexts or a table of its own.
enum class Field {
  kStripStep,
  kFirstS,
  kStepS,
  kOffsetInStrip,
  kSymbolId,
  kIsRefined,
  kRefinedWidth,
  kRefinedHeight,
  kRefinedX,
  kRefinedY,
  kRefinementSize,
  kHeightStep,
  kWidthStep,
  kBitmapSize,
  kInstanceCount,
  kExportRun,
  kCount,
};

// Reads them in either of the two codings.
class NumberReader {
 public:
  // Starts at the next byte of `data`. The tables are at first those of a symbol dictionary (Table 17).
  NumberReader(BitReader& data, bool is_huffman);

  void Use(Field field, const HuffmanTable& table) { m_tables[static_cast<int>(field)] = &table; }

  // Nothing for the out-of-band value.
  std::optional<int64_t> ReadOrEnd(Field field);
  int64_t Read(Field field);
  // A number that the Huffman coding stores as plain bits.
  int64_t ReadPlain(Field field, int bits);
  size_t ReadSymbolId(size_t symbol_count);
  // Reads a refined plane, and in the Huffman coding its size before it.
  void Refine(RefinementCoding& coding, Plane& plane, const Plane& reference, int64_t x, int64_t y,
              Budget& budget);

  // Null in the Huffman coding.
  ArithmeticDecoder* arithmetic() { return m_arithmetic ? &*m_arithmetic : nullptr; }

 private:
  static constexpr int kFields = static_cast<int>(Field::kCount);

  BitReader& m_data;
  std::optional<ArithmeticDecoder> m_arithmetic;
  std::array<Contexts, kFields> m_contexts;
  std::array<const HuffmanTable*, kFields> m_tables{};
};

}  // namespace corvex::jbig2
