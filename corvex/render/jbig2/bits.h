#pragma once

#include <bit>
#include <cstdint>

#include "base/error.h"

namespace corvex::jbig2 {

// The bits that it takes to number `count` things.
inline int BitsFor(uint64_t count) {
  return count ? std::bit_width(count - 1) : 0;
}

// `count` bits of a word of flags, from bit `lowest` upwards.
inline unsigned BitsOf(uint32_t flags, int lowest, int count = 1) {
  return flags >> lowest & ((1u << count) - 1);
}

// Reads the most significant bit first.
class BitReader {
 public:
  explicit BitReader(ByteView data) : m_data(data) {}

  uint32_t Read(int count) {
    uint32_t value = 0;
    for (; count > 0; --count, ++m_position) {
      const size_t index = m_position / 8;
      // Some writers leave out the last code of a segment, so a few zeros follow the data.
      Require(index < m_data.size() + 4, "The JBIG2 data ends early");
      value = value << 1 | (index < m_data.size() ? BitsOf(m_data[index], 7 - m_position % 8) : 0);
    }
    return value;
  }

  // These skip what is left of the current byte.
  ByteView Rest() const { return m_data.substr(std::min((m_position + 7) / 8, m_data.size())); }
  ByteView Take(size_t bytes) {
    const ByteView taken = Rest().substr(0, bytes);
    m_position = (m_position + 7) / 8 * 8 + taken.size() * 8;
    return taken;
  }
  void Align() { Take(0); }

 private:
  ByteView m_data;
  size_t m_position = 0;
};

}  // namespace corvex::jbig2
