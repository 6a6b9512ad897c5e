#pragma once

#include <map>

#include "graphics/cmap.h"
#include "graphics/fontmodel.h"

namespace corvex {

// A Type 0 font (ISO 32000-1, 9.7), or a CIDFont alone, whose codes are then its CIDs.
class CompositeFont : public FontModel {
 public:
  explicit CompositeFont(Obj dict);

  CharCode TakeCode(ByteView& string) const override;
  Bytes BytesOf(uint32_t code) const override { return m_encoding.BytesOf(code); }
  double Width(uint32_t code) const override;
  std::u32string ToUnicode(uint32_t code) const override;
  std::vector<uint32_t> Codes() const override;
  uint32_t Cid(uint32_t code) const override;
  bool IsVertical() const override { return m_encoding.IsVertical(); }
  VerticalMetrics Vertical(uint32_t code) const override;

 private:
  // The /W or /W2 array, as ranges of CIDs that have the same N numbers (9.7.4.3).
  template <size_t N>
  class MetricsTable {
   public:
    using Numbers = std::array<double, N>;
    struct Range {
      uint32_t last;
      Numbers numbers;
    };

    explicit MetricsTable(const Obj& array);
    const Numbers* Find(uint32_t cid) const;

    std::map<uint32_t, Range> ranges;  // By their first CID.
  };

  char32_t CharacterInProgram(uint32_t code) const;

  Obj m_cidFont;
  CMap m_encoding, m_toUnicode, m_cidToUnicode;
  MetricsTable<1> m_widths;
  MetricsTable<3> m_verticals;
  double m_defaultWidth;
  mutable std::optional<FontProgramPtr> m_program;
};

}  // namespace corvex
