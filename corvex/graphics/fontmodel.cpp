/*
 * Answers what a font looks like, which glyph a code leads to and which code shows a character,
 * from the font's dictionary and from MuPDF's view of its program. CodeFor picks codes by their
 * Unicode text and has HasGlyph confirm each one, which goes through EmbeddedGlyph to the font
 * that loaded() opens on first need. Style, candidates, found codes and the loaded font are kept
 * in mutable members, so const calls write to the object too.
 */
#include "graphics/fontmodel.h"

#include <cmath>

#include "base/mufields.h"
#include "base/mupdf.h"
#include "graphics/systemfonts.h"
#include "sdf/document.h"

namespace corvex {
namespace {

// What the standard fonts' metrics files say, since their dictionaries need no descriptor.
FontModel::Style StyleOf(StandardFont font) {
  if (font == StandardFont::kSymbol) return {Font::kSymbolic, false, 1010, -293};
  if (font == StandardFont::kZapfDingbats) return {Font::kSymbolic, false, 820, -143};
  // This and the next test rely on the order of the enumeration: the Times fonts, then Helvetica,
  // then Courier. The last two numbers are the ascent and the descent.
  if (font >= StandardFont::kCourier) return {Font::kNonsymbolic | Font::kFixedPitch, false, 629, -157};
  if (font >= StandardFont::kHelvetica) return {Font::kNonsymbolic, false, 718, -207};
  return {Font::kNonsymbolic | Font::kSerif, false, 683, -217};
}

FontModel::Style ReadStyle(const Font& font) {
  const std::optional<StandardFont> standard = font.standard();
  FontModel::Style style =
      standard ? StyleOf(*standard) : FontModel::Style{Font::kNonsymbolic, false, 800, -200};
  const Obj descriptor = font.Descriptor();
  const FontRequest named = FontRequest::Named(font.name());
  // The descriptor's flags replace the default ones as a whole; without /Flags the defaults stay.
  style.flags = descriptor["Flags"].AsInt(style.flags);
  if (named.italic || descriptor["ItalicAngle"].AsNumber() != 0) style.flags |= Font::kItalic;
  style.bold = named.bold || font.name().find("Bold") != std::string::npos ||
               style.flags & Font::kForceBold || descriptor["FontWeight"].AsNumber() >= 600;

  const auto adopt = [&](double ascent, double descent) {
    // Implausible values, such as the 0 of a missing /Ascent, leave the style as it was. The
    // descent may come with either sign: 212 and -212 both give -212.
    if (ascent < 100 || ascent > 3000 || std::abs(descent) > 2000) return false;
    style.ascent = ascent;
    style.descent = -std::abs(descent);
    return true;
  };
  const bool described = font.type() != Font::Type::kType3 &&
                         adopt(descriptor["Ascent"].AsNumber(), descriptor["Descent"].AsNumber());
  // The bounding box is the last resort before the defaults of 800 and -200. A box that starts
  // above the baseline gives a descent of 0.
  if (!described && !standard) adopt(font.BBox().y2, std::min(font.BBox().y1, 0.0));
  return style;
}

// Spaces and hyphens that differ from the plain ones only in how lines break at them.
char32_t PlainForm(char32_t character) {
  if (character == 0x00A0 || character == 0x202F) return ' ';
  return character == 0x00AD || character == 0x2010 || character == 0x2011 ? '-' : 0;
}

}  // namespace

// The font as MuPDF draws it, which settles how codes lead to the glyphs of an embedded program.
struct FontModel::Loaded {
  MuPtr<pdf_font_desc, pdf_drop_font> desc;
};

const FontModel::Loaded& FontModel::loaded() const {
  if (m_loaded) return *m_loaded;
  auto loaded = std::make_shared<Loaded>();
  try {
    if (m_font.ProgramStream()) {
      loaded->desc.reset(Mu(pdf_load_font, m_font.document().Synced(), nullptr, m_font.obj().raw()));
    }
  } catch (const MuError&) {
    // A font that cannot be loaded has no glyphs.
  }
  // A failed load is kept as well, with an empty `desc`, so it is not tried again.
  return *(m_loaded = loaded);
}

bool FontModel::IsDrawnFromItsProgram() const {
  return loaded().desc && MuIsEmbedded(loaded().desc.get());
}

uint32_t FontModel::EmbeddedGlyph(uint32_t code) const {
  // Where MuPDF draws with another font, its index would mean nothing in the embedded program, so
  // the answer is 0.
  return IsDrawnFromItsProgram() ? std::max(Mu(pdf_font_cid_to_gid, loaded().desc.get(), Cid(code)), 0) : 0;
}

bool FontModel::HasGlyph(uint32_t code, char32_t character) const {
  if (Width(code) <= 0) return false;
  if (m_font.type() == Font::Type::kType3 || !m_font.ProgramStream()) return true;
  const uint32_t glyph = EmbeddedGlyph(code);
  // A space has no outline to look for, so its index is enough.
  if (!glyph || character == ' ') return glyph;
  // A subset may keep the places of the glyphs that it has dropped.
  const MuPtr<fz_path, fz_drop_path> outline(
      Mu(fz_outline_glyph, MuFontOf(loaded().desc.get()), glyph, fz_identity));
  return outline && !fz_is_empty_rect(Mu(fz_bound_path, outline.get(), nullptr, fz_identity));
}

std::optional<uint32_t> FontModel::CodeFor(char32_t character) const {
  if (const auto known = m_codes.find(character); known != m_codes.end()) return known->second;
  if (!m_candidates) {
    m_candidates.emplace();
    for (const uint32_t code : Codes()) {
      // A code that stands for several characters, such as a ligature, is no candidate for any of
      // them.
      if (const std::u32string text = ToUnicode(code); text.size() == 1)
        (*m_candidates)[text[0]].push_back(code);
    }
  }
  // The character itself goes first. For U+00A0 in an embedded font, a code with an empty outline
  // fails HasGlyph, and then a code for the plain space is accepted by its index alone.
  for (const char32_t wanted : {character, PlainForm(character)}) {
    const auto candidates = m_candidates->find(wanted);
    if (!wanted || candidates == m_candidates->end()) continue;
    for (const uint32_t code : candidates->second) {
      if (HasGlyph(code, wanted)) return m_codes[character] = code;
    }
  }
  // Failure is remembered too, so a missing character is searched for once.
  return m_codes[character] = std::nullopt;
}

const FontModel::Style& FontModel::style() const {
  if (!m_style) m_style = ReadStyle(m_font);
  return *m_style;
}

}  // namespace corvex
