// Installs the handlers of MuPDF's hooks (base/muhooks.h): pdf_load_to_unicode.
#include "graphics/glyphnames.h"

#include "base/mufields.h"
#include "base/muhooks.h"
#include "graphics/font.h"
#include "graphics/fontprogram.h"

namespace corvex {
namespace {

// Unicode took its Dingbats block from this font, in order, leaving out what it already had.
char32_t DingbatCharacter(uint8_t code) {
  constexpr std::pair<uint8_t, char32_t> kElsewhere[] = {
      {0x20, 0x0020}, {0x25, 0x260E}, {0x2A, 0x261B}, {0x2B, 0x261E}, {0x48, 0x2605}, {0x6C, 0x25CF},
      {0x6E, 0x25A0}, {0x73, 0x25B2}, {0x74, 0x25BC}, {0x75, 0x25C6}, {0x77, 0x25D7}, {0xA8, 0x2663},
      {0xA9, 0x2666}, {0xAA, 0x2665}, {0xAB, 0x2660}, {0xD5, 0x2192}, {0xD6, 0x2194}, {0xD7, 0x2195}};
  for (const auto& [other, character] : kElsewhere) {
    if (other == code) return character;
  }
  if (code >= 0xAC && code <= 0xB5) return 0x2460 + code - 0xAC;
  if (code >= 0x80 && code <= 0x8D) return 0x2768 + code - 0x80;
  return code < 0x80 ? 0x2700 + code - 0x20 : 0x2760 + code - 0xA0;
}

std::u32string DingbatText(const std::string& name) {
  const FontProgramPtr program = FontProgram::Standard(StandardFont::kZapfDingbats);
  const uint32_t glyph = program->GlyphNamed(name);
  for (int code = ' '; glyph && code < 256; ++code) {
    if (program->GlyphOfCode(code) == glyph) return {DingbatCharacter(code)};
  }
  return {};
}

// As the Adobe Glyph List reads names: "A", "uni0041", "A.swash", "f_f_i".
std::u32string TextOfName(const std::string& name) {
  const std::string stem = name.substr(0, name.find('.'));
  std::u32string text;
  for (size_t begin = 0, end; begin < stem.size(); begin = end + 1) {
    end = std::min(stem.find('_', begin), stem.size());
    const std::string part = stem.substr(begin, end - begin);
    const int character = part.starts_with('u') ? fz_unicode_from_glyph_name(part.c_str())
                                                : fz_unicode_from_glyph_name_strict(part.c_str());
    if (character <= 0 || character == FZ_REPLACEMENT_CHARACTER) return {};
    text += character;
  }
  return text;
}

// MuPDF's table has room for one character, so several must be a ligature that Unicode has. 0 otherwise.
char32_t AsOneCharacter(std::u32string_view text) {
  constexpr std::u32string_view kLigatures[] = {U"ff", U"fi", U"fl", U"ffi", U"ffl"};
  if (text.size() == 1) return text[0] <= 0xFFFF ? text[0] : 0;
  const auto found = std::ranges::find(kLigatures, text);
  return found == std::end(kLigatures) ? 0 : 0xFB00 + (found - kLigatures);
}

void CompleteCharacters(pdf_font_desc& font, const char** names) {
  const bool is_dingbats =
      font.font && WithoutSubsetTag(MuTraitsOf(font.font).name) == NameOf(StandardFont::kZapfDingbats);
  for (size_t code = 0; code < std::min<size_t>(font.cid_to_ucs_len, 256); ++code) {
    const std::string name = names[code] ? names[code] : "";
    unsigned short& character = font.cid_to_ucs[code];
    if (!is_dingbats && character != FZ_REPLACEMENT_CHARACTER && name.find('_') == name.npos) continue;
    if (const char32_t better = AsOneCharacter(TextOfGlyph(name, code, is_dingbats))) character = better;
  }
}

}  // namespace

std::u32string TextOfGlyph(const std::string& name, uint8_t code, bool is_dingbats) {
  std::u32string text = is_dingbats ? DingbatText(name) : TextOfName(name);
  // Fonts with names of their own making mostly keep ASCII in its place.
  if (text.empty() && code >= ' ' && code <= '~') text += code;
  return text;
}

namespace {

// MuPDF knows fewer names. Its calls are hooked here (base/muhooks.h).
void LoadToUnicode(fz_context* context, pdf_document* document, pdf_font_desc* font, const char** names,
                   char* collection, pdf_obj* map) {
  mu::pdf_load_to_unicode.own(context, document, font, names, collection, map);
  if (names) MuCallback(context, [&] { CompleteCharacters(*font, names); });
}

const MuInstall kLoadToUnicode(mu::pdf_load_to_unicode, LoadToUnicode);

}  // namespace

}  // namespace corvex
