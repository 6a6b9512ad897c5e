#pragma once

#include "graphics/cmap.h"
#include "graphics/fontmodel.h"

namespace corvex {

// Type 1, TrueType and Type 3 fonts (ISO 32000-1, 9.6).
class SimpleFont : public FontModel {
 public:
  explicit SimpleFont(Obj dict);

  CharCode TakeCode(ByteView& string) const override;
  Bytes BytesOf(uint32_t code) const override { return Bytes(1, static_cast<char>(code)); }
  double Width(uint32_t code) const override { return code < 256 ? m_widths[code] : m_missingWidth; }
  std::u32string ToUnicode(uint32_t code) const override;
  std::vector<uint32_t> Codes() const override;
  std::optional<uint32_t> CodeFor(char32_t character) const override;

  // Empty for a code that the encoding leaves out.
  const std::string& GlyphName(uint8_t code) const;

 protected:
  bool HasGlyph(uint32_t code, char32_t character) const override;

 private:
  void ReadWidths();
  void ReadEncoding() const;
  void ReadImplicitEncoding() const;

  std::optional<StandardFont> m_standard;
  bool m_isDingbats;
  std::array<double, 256> m_widths;
  double m_missingWidth;
  CMap m_toUnicode;
  // Read when first needed, since that may take the font program.
  mutable std::vector<std::string> m_names;
};

}  // namespace corvex
