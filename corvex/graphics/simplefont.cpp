#include "graphics/simplefont.h"

#include "base/mupdf.h"
#include "graphics/fontprogram.h"
#include "graphics/systemfonts.h"

namespace corvex {
namespace {

constexpr uint8_t kWinAnsiBullet = 149;

// Annex D.
const char** NamedEncoding(std::string_view name) {
  if (name == "WinAnsiEncoding") return fz_glyph_name_from_win_ansi;
  if (name == "MacRomanEncoding") return fz_glyph_name_from_mac_roman;
  if (name == "MacExpertEncoding") return fz_glyph_name_from_mac_expert;
  if (name == "StandardEncoding") return fz_glyph_name_from_adobe_standard;
  return nullptr;
}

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

}  // namespace

SimpleFont::SimpleFont(Obj dict)
    : FontModel(std::move(dict)),
      m_standard(font().standard()),
      m_isDingbats(font().PlainName() == NameOf(StandardFont::kZapfDingbats)),
      m_missingWidth(font().MissingWidth()),
      m_toUnicode(font().obj()["ToUnicode"]) {
  ReadWidths();
}

void SimpleFont::ReadWidths() {
  m_widths.fill(m_missingWidth);
  const Obj widths = font().obj()["Widths"];
  if (widths.IsArray() && widths.size() > 0) {
    const int64_t first = font().obj()["FirstChar"].AsInt();
    const double scale = font().type() == Font::Type::kType3 ? font().GlyphMatrix().a * 1000 : 1;
    for (int64_t code = std::max<int64_t>(first, 0); code < std::min<int64_t>(256, first + widths.size());
         ++code) {
      m_widths[code] = widths.At(code - first).AsNumber() * scale;
    }
    return;
  }
  if (font().type() == Font::Type::kType3) return;
  FontProgramPtr program = FontProgram::EmbeddedIn(font());
  if (!program && !m_standard) program = FindFont(FontRequest::Named(font().name()));
  if (!program) program = FontProgram::Standard(m_standard.value_or(StandardFont::kTimesRoman));
  for (int code = 0; code < 256; ++code) {
    // A code without a glyph still parts words if it is that of the space.
    const uint32_t glyph =
        program->GlyphNamed(code == ' ' && GlyphName(code).empty() ? "space" : GlyphName(code));
    if (glyph) m_widths[code] = program->Advance(glyph);
  }
}

// 9.6.6.
void SimpleFont::ReadEncoding() const {
  m_names.resize(256);
  const Obj encoding = font().obj()["Encoding"];
  const char** base =
      NamedEncoding(encoding.IsName() ? encoding.AsName() : encoding["BaseEncoding"].AsName());
  // The two symbolic standard fonts have no glyphs for a Latin encoding, so readers ignore one.
  if (base && m_standard < StandardFont::kSymbol) {
    std::transform(base, base + 256, m_names.begin(), [](const char* name) { return name ? name : ""; });
  } else {
    ReadImplicitEncoding();
  }
  int64_t code = 0;
  for (const Obj& item : encoding["Differences"].Items()) {
    if (item.IsNumber()) code = item.AsInt();
    if (!item.IsName()) continue;
    if (code >= 0 && code < 256) m_names[code] = item.IsName(".notdef") ? "" : item.AsName();
    ++code;
  }
}

void SimpleFont::ReadImplicitEncoding() const {
  const Font::Type type = font().type();
  if (type == Font::Type::kType3) return;
  FontProgramPtr program = type == Font::Type::kTrueType ? nullptr : FontProgram::EmbeddedIn(font());
  if (!program && m_standard >= StandardFont::kSymbol) program = FontProgram::Standard(*m_standard);
  const char** usual =
      NamedEncoding(type == Font::Type::kTrueType && !m_standard ? "WinAnsiEncoding" : "StandardEncoding");
  for (int code = 0; code < 256; ++code) {
    m_names[code] = program ? program->GlyphName(program->GlyphOfCode(code)) : usual[code] ? usual[code] : "";
  }
}

const std::string& SimpleFont::GlyphName(uint8_t code) const {
  if (m_names.empty()) ReadEncoding();
  return m_names[code];
}

CharCode SimpleFont::TakeCode(ByteView& string) const {
  const uint8_t code = string.front();
  string.remove_prefix(1);
  return {code, 1, m_widths[code]};
}

// 9.10.2.
std::u32string SimpleFont::ToUnicode(uint32_t code) const {
  if (code >= 256) return {};
  std::u32string text = m_toUnicode.LookupText(code);
  if (!text.empty()) return text;
  text = m_isDingbats ? DingbatText(GlyphName(code)) : TextOfName(GlyphName(code));
  // Fonts with names of their own making mostly keep ASCII in its place.
  if (text.empty() && code >= ' ' && code <= '~') text += code;
  return text;
}

std::vector<uint32_t> SimpleFont::Codes() const {
  const bool has_widths = font().obj()["Widths"].IsArray();
  const int first = has_widths ? font().obj()["FirstChar"].AsInt() : 0;
  const int last = has_widths ? font().obj()["LastChar"].AsInt(255) : 255;
  std::vector<uint32_t> codes;
  for (int code = std::max(first, 0); code <= std::min(last, 255); ++code) {
    if (m_widths[code] != 0 && (!GlyphName(code).empty() || m_toUnicode.Lookup(code))) codes.push_back(code);
  }
  return codes;
}

bool SimpleFont::HasGlyph(uint32_t code, char32_t character) const {
  if (font().type() == Font::Type::kType3 && !font().obj()["CharProcs"][GlyphName(code)]) return false;
  return FontModel::HasGlyph(code, character);
}

std::optional<uint32_t> SimpleFont::CodeFor(char32_t character) const {
  // WinAnsiEncoding shows a bullet for each of its unused codes too.
  if (character == U'•' && GlyphName(kWinAnsiBullet) == "bullet" && HasGlyph(kWinAnsiBullet, character)) {
    return kWinAnsiBullet;
  }
  std::optional<uint32_t> code = FontModel::CodeFor(character);
  // Three Greek letters have signs of the same shape, and the Symbol font has one glyph for both.
  constexpr std::u32string_view kPairs = U"\u03BC\u00B5\u0394\u2206\u03A9\u2126";
  if (!code && m_standard == StandardFont::kSymbol && kPairs.find(character) != kPairs.npos)
    code = FontModel::CodeFor(kPairs[kPairs.find(character) ^ 1]);
  // A pictorial font is typed with the keys that its glyphs sit on: "4" is the check mark.
  const bool is_key = m_standard >= StandardFont::kSymbol && character < 256 && !GlyphName(character).empty();
  if (!code && is_key && HasGlyph(character, character)) return character;
  return code;
}

}  // namespace corvex
