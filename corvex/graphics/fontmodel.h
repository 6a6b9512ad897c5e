// What stands behind a Font: its dictionary parsed, or the state of a font that is still being written.
#pragma once

#include <unordered_map>

#include "graphics/font.h"

namespace corvex {

class FontModel {
 public:
  struct Style {
    int flags = 0;
    bool bold = false;
    double ascent = 0, descent = 0;
  };

  explicit FontModel(Obj dict) : m_font(std::move(dict)) {}
  virtual ~FontModel() = default;

  virtual CharCode TakeCode(ByteView& string) const = 0;
  // A code as it stands in a string.
  virtual Bytes BytesOf(uint32_t code) const = 0;
  virtual double Width(uint32_t code) const = 0;
  virtual std::u32string ToUnicode(uint32_t code) const = 0;
  virtual std::vector<uint32_t> Codes() const = 0;
  virtual uint32_t Cid(uint32_t code) const { return code; }
  virtual bool IsVertical() const { return false; }
  virtual VerticalMetrics Vertical(uint32_t code) const { return {.position = {Width(code) / 2, 880}}; }

  // The code that shows the character.
  virtual std::optional<uint32_t> CodeFor(char32_t character) const;
  bool IsDrawnFromItsProgram() const;
  // The index of a code's glyph in the embedded program; 0 if it has none.
  uint32_t EmbeddedGlyph(uint32_t code) const;

  // The rest is for fonts that this library writes. `text` is what the code stands for, if that is known.
  virtual void NoteUse(uint32_t /*code*/, std::u32string_view /*text*/) {}
  // The program of a font whose codes are the CIDs of any glyphs that shaping gives.
  virtual const FontProgram* ShapingProgram() const { return nullptr; }

  // A Unicode font of the same program, if that has all the characters.
  virtual std::optional<Font> UnicodeTwin(std::u32string_view /*characters*/) const { return std::nullopt; }

  const Style& style() const;

 protected:
  // It has no model of its own, so only what reads the dictionary may be asked of it.
  const Font& font() const { return m_font; }
  virtual bool HasGlyph(uint32_t code, char32_t character) const;

 private:
  struct Loaded;
  const Loaded& loaded() const;

  Font m_font;
  mutable std::optional<Style> m_style;
  mutable std::optional<std::unordered_map<char32_t, std::vector<uint32_t>>> m_candidates;
  mutable std::unordered_map<char32_t, std::optional<uint32_t>> m_codes;
  mutable std::shared_ptr<const Loaded> m_loaded;
};

}  // namespace corvex
