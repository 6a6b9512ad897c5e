/*
 * Decodes bits with an adaptive binary arithmetic coder and builds integers and symbol numbers
 * from them. ReadBit, inline in the header, settles the common case itself and calls Exchange when
 * the interval has to be renormalised, which draws bytes through NextByte. The interval and code
 * register run on between calls and the adaptive state stays in the caller's contexts, so values
 * must be read in the order in which they were coded.
 */
#include "render/jbig2/arithmetic.h"

namespace corvex::jbig2 {

// Table E.1.
const ArithmeticDecoder::State ArithmeticDecoder::kStates[] = {
    {0x5601, 1, 1, true}, {0x3401, 2, 6},       {0x1801, 3, 9},   {0x0AC1, 4, 12},  {0x0521, 5, 29},
    {0x0221, 38, 33},     {0x5601, 7, 6, true}, {0x5401, 8, 14},  {0x4801, 9, 14},  {0x3801, 10, 14},
    {0x3001, 11, 17},     {0x2401, 12, 18},     {0x1C01, 13, 20}, {0x1601, 29, 21}, {0x5601, 15, 14, true},
    {0x5401, 16, 14},     {0x5101, 17, 15},     {0x4801, 18, 16}, {0x3801, 19, 17}, {0x3401, 20, 18},
    {0x3001, 21, 19},     {0x2801, 22, 19},     {0x2401, 23, 20}, {0x2201, 24, 21}, {0x1C01, 25, 22},
    {0x1801, 26, 23},     {0x1601, 27, 24},     {0x1401, 28, 25}, {0x1201, 29, 26}, {0x1101, 30, 27},
    {0x0AC1, 31, 28},     {0x09C1, 32, 29},     {0x08A1, 33, 30}, {0x0521, 34, 31}, {0x0441, 35, 32},
    {0x02A1, 36, 33},     {0x0221, 37, 34},     {0x0141, 38, 35}, {0x0111, 39, 36}, {0x0085, 40, 37},
    {0x0049, 41, 38},     {0x0025, 42, 39},     {0x0015, 43, 40}, {0x0009, 44, 41}, {0x0005, 45, 42},
    {0x0001, 45, 43},     {0x5601, 46, 46}};

// ByteAt(0) reads m_data, so that member must stay declared before m_code.
ArithmeticDecoder::ArithmeticDecoder(ByteView data) : m_data(data), m_code(ByteAt(0) << 16) {
  NextByte();
  m_code <<= 7;
  m_bitsLeft -= 7;
}

uint32_t ArithmeticDecoder::ByteAt(size_t index) const {
  return index < m_data.size() ? static_cast<uint8_t>(m_data[index]) : 0xFF;
}

void ArithmeticDecoder::NextByte() {
  const bool is_stuffed = ByteAt(m_position) == 0xFF;
  // An 0xFF followed by more than 0x8F is a marker: the position stays on it and ones are fed from
  // then on. ByteAt gives 0xFF past the end, so exhausted data ends up here too. After any other
  // 0xFF the next byte brings only 7 new bits.
  if (is_stuffed && ByteAt(m_position + 1) > 0x8F) {
    m_code += 0xFF00;
    m_bitsLeft = 8;
  } else {
    m_code += ByteAt(++m_position) << (is_stuffed ? 9 : 8);
    m_bitsLeft = is_stuffed ? 7 : 8;
  }
}

unsigned ArithmeticDecoder::Exchange(uint8_t& context, bool in_lower_part) {
  const State& state = kStates[context >> 1];
  const unsigned more_probable = context & 1;
  // The subtraction in ReadBit can leave the more probable part smaller than the other, and the
  // two then swap meanings.
  const bool is_less_probable = in_lower_part != (m_interval < state.probability);
  if (in_lower_part) m_interval = state.probability;
  context = is_less_probable ? state.after_less << 1 | (more_probable ^ state.switches)
                             : state.after_more << 1 | more_probable;
  do {
    if (m_bitsLeft == 0) NextByte();
    m_interval <<= 1;
    m_code <<= 1;
    --m_bitsLeft;
  } while (!(m_interval & 0x8000));
  return more_probable ^ is_less_probable;
}

std::optional<int64_t> ArithmeticDecoder::ReadInteger(Contexts& contexts) {
  // Table A.1.
  static constexpr struct {
    int bits, first;
  } kRanges[] = {{2, 0}, {4, 4}, {6, 20}, {8, 84}, {12, 340}, {32, 4436}};

  contexts.resize(512);
  unsigned history = 1;
  const auto next = [&] {
    const unsigned bit = ReadBit(contexts[history]);
    // From nine digits on, the top one stays set and the last eight bits follow it, which keeps
    // the index below 512.
    history = history < 256 ? history << 1 | bit : ((history << 1 | bit) & 511) | 256;
    return bit;
  };
  const bool is_negative = next();
  size_t range = 0;
  while (range + 1 < std::size(kRanges) && next()) ++range;
  int64_t value = 0;
  for (int bit = 0; bit < kRanges[range].bits; ++bit) value = value << 1 | next();
  // The bits 0, 1, 0, 0101 give a positive number in the second range: 5 + 4 = 9.
  value += kRanges[range].first;
  // Zero needs no sign, so a negative zero is free to be the out-of-band value.
  if (is_negative && value == 0) return std::nullopt;
  return is_negative ? -value : value;
}

uint32_t ArithmeticDecoder::ReadId(Contexts& contexts, int bits) {
  contexts.resize(size_t{1} << bits);
  uint32_t history = 1;
  for (int bit = 0; bit < bits; ++bit) history = history << 1 | ReadBit(contexts[history]);
  // The leading 1 keeps prefixes of different lengths in separate contexts and is taken off here:
  // 1, 0, 1 makes 13, and 13 - 8 = 5.
  return history - (1u << bits);
}

}  // namespace corvex::jbig2
