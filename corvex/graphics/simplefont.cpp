/*
 * Models a PDF font whose codes are single bytes: it keeps a width and a glyph name for each of
 * 256 codes, and leads from codes to text and back. Widths are read in the constructor, but names
 * only when GlyphName first needs them, which the fallback for absent widths can already cause.
 * Text from /ToUnicode takes precedence over that of a glyph name.
 */
#include "graphics/simplefont.h"

#include "base/mupdf.h"
#include "graphics/fontprogram.h"
#include "graphics/glyphnames.h"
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
    // Type 3 widths are in glyph space, so the font's matrix brings them to thousandths: with a
    // scale of 0.01, a width of 50 becomes 500.
    const double scale = font().type() == Font::Type::kType3 ? font().GlyphMatrix().a * 1000 : 1;
    // Clips to codes 0 to 255 while keeping the array aligned: with a /FirstChar of -2, code 0
    // takes entry 2.
    for (int64_t code = std::max<int64_t>(first, 0); code < std::min<int64_t>(256, first + widths.size());
         ++code) {
      m_widths[code] = widths.At(code - first).AsNumber() * scale;
    }
    return;
  }
  if (font().type() == Font::Type::kType3) return;
  // Without /Widths, the embedded program is preferred, then for a nonstandard font one found by
  // name, then a standard one. Codes whose glyph is 0 keep the missing width.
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
  // Also marks the names as read, since GlyphName takes an empty vector to mean that they are not.
  m_names.resize(256);
  const Obj encoding = font().obj()["Encoding"];
  const char** base =
      NamedEncoding(encoding.IsName() ? encoding.AsName() : encoding["BaseEncoding"].AsName());
  // The two symbolic standard fonts have no glyphs for a Latin encoding, so readers ignore one.
  if (base && m_standard < StandardFont::kSymbol) {
    // A nonstandard font gets here too, because an empty optional compares less than any value.
    // Gaps in the table become empty names.
    std::transform(base, base + 256, m_names.begin(), [](const char* name) { return name ? name : ""; });
  } else {
    ReadImplicitEncoding();
  }
  int64_t code = 0;
  // A number sets the code, and each name takes the current one and moves on: [65 /A /B 200 /C]
  // fills 65, 66 and 200. Names for codes out of range are counted but not stored.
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
  // A TrueType font's embedded program is not asked for names; they come from a table or a
  // symbolic standard font.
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
  // The string must not be empty.
  const uint8_t code = string.front();
  string.remove_prefix(1);
  return {code, 1, m_widths[code]};
}

// 9.10.2.
std::u32string SimpleFont::ToUnicode(uint32_t code) const {
  // A larger code would wrap in GlyphName's byte parameter, 256 becoming 0.
  if (code >= 256) return {};
  std::u32string text = m_toUnicode.LookupText(code);
  return text.empty() ? TextOfGlyph(GlyphName(code), code, m_isDingbats) : text;
}

std::vector<uint32_t> SimpleFont::Codes() const {
  const bool has_widths = font().obj()["Widths"].IsArray();
  const int first = has_widths ? font().obj()["FirstChar"].AsInt() : 0;
  const int last = has_widths ? font().obj()["LastChar"].AsInt(255) : 255;
  std::vector<uint32_t> codes;
  for (int code = std::max(first, 0); code <= std::min(last, 255); ++code) {
    // Leaves out codes of zero width and those with neither a glyph name nor a /ToUnicode entry.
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
  // Partners sit at even and odd places, so flipping the lowest bit finds the other: U+00B5 at 1
  // leads to U+03BC at 0.
  if (!code && m_standard == StandardFont::kSymbol && kPairs.find(character) != kPairs.npos)
    code = FontModel::CodeFor(kPairs[kPairs.find(character) ^ 1]);
  // A pictorial font is typed with the keys that its glyphs sit on: "4" is the check mark.
  const bool is_key = m_standard >= StandardFont::kSymbol && character < 256 && !GlyphName(character).empty();
  // Tried last, so that a code found by the character's meaning wins over the key.
  if (!code && is_key && HasGlyph(character, character)) return character;
  return code;
}

}  // namespace corvex
