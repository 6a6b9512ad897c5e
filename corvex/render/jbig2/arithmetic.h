#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "base/strings.h"

namespace corvex::jbig2 {

// For each context, twice the index of its state plus its more probable bit. All start at 0.
using Contexts = std::vector<uint8_t>;

// Annex E.
class ArithmeticDecoder {
 public:
  explicit ArithmeticDecoder(ByteView data);

  unsigned ReadBit(uint8_t& context) {
    const uint32_t less_probable = kStates[context >> 1].probability;
    m_interval -= less_probable;
    if (m_code >> 16 < less_probable) return Exchange(context, true);
    m_code -= less_probable << 16;
    return m_interval & 0x8000 ? context & 1 : Exchange(context, false);
  }

  // A.2. Nothing for the out-of-band value.
  std::optional<int64_t> ReadInteger(Contexts& contexts);
  // A.3.
  uint32_t ReadId(Contexts& contexts, int bits);

 private:
  struct State {
    uint16_t probability;
    uint8_t after_more, after_less;
    bool switches;
  };
  static const State kStates[];

  unsigned Exchange(uint8_t& context, bool in_lower_part);
  uint32_t ByteAt(size_t index) const;
  void NextByte();

  ByteView m_data;
  size_t m_position = 0;
  uint32_t m_code, m_interval = 0x8000;
  int m_bitsLeft = 0;
};

}  // namespace corvex::jbig2
