/*
 * Gives text regions and symbol dictionaries one way to read numbers, whichever coding they use.
 * The presence of m_arithmetic selects the coding: with it, each field has its own contexts;
 * without it, each has a table and the bits come from the shared BitReader.
 */
#include "render/jbig2/numbers.h"

namespace corvex::jbig2 {

NumberReader::NumberReader(BitReader& data, bool is_huffman) : m_data(data) {
  using enum Field;
  constexpr std::pair<Field, int> kTables[] = {{kFirstS, 6},        {kStepS, 8},          {kStripStep, 11},
                                               {kRefinedWidth, 15}, {kRefinedHeight, 15}, {kRefinedX, 15},
                                               {kRefinedY, 15},     {kRefinementSize, 1}, {kExportRun, 1}};
  if (!is_huffman) m_arithmetic.emplace(data.Rest());
  // Only pointers are kept, so tables must outlive the reader. Fields not listed here need a call
  // to Use before ReadOrEnd can read them in the Huffman coding.
  for (const auto& [field, number] : kTables) Use(field, HuffmanTable::Standard(number));
}

std::optional<int64_t> NumberReader::ReadOrEnd(Field field) {
  const int index = static_cast<int>(field);
  return m_arithmetic ? m_arithmetic->ReadInteger(m_contexts[index]) : m_tables[index]->Read(m_data);
}

int64_t NumberReader::Read(Field field) {
  const std::optional<int64_t> value = ReadOrEnd(field);
  Require(value, "A JBIG2 number is missing");
  return *value;
}

int64_t NumberReader::ReadPlain(Field field, int bits) {
  return m_arithmetic ? Read(field) : m_data.Read(bits);
}

size_t NumberReader::ReadSymbolId(size_t symbol_count) {
  const int index = static_cast<int>(Field::kSymbolId), bits = BitsFor(symbol_count);
  if (m_arithmetic) return m_arithmetic->ReadId(m_contexts[index], bits);
  // Without a table the number is plain bits, and at least one is stored: a single symbol takes 1
  // bit here but none in the arithmetic coding.
  return m_tables[index] ? Read(Field::kSymbolId) : m_data.Read(std::max(bits, 1));
}

void NumberReader::Refine(RefinementCoding& coding, Plane& plane, const Plane& reference, int64_t x,
                          int64_t y, Budget& budget) {
  if (m_arithmetic) return coding.Decode(*m_arithmetic, plane, reference, x, y, budget);
  // Take starts at a byte boundary and moves past the whole plane, so the next number is found
  // wherever the decoder stops.
  ArithmeticDecoder decoder(m_data.Take(Read(Field::kRefinementSize)));
  coding.Decode(decoder, plane, reference, x, y, budget);
}

}  // namespace corvex::jbig2
