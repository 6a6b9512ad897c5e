/*
 * Compares a font's dictionary with its embedded program, for the codes that the survey saw in
 * use, and rewrites the dictionary where they disagree. Tests and mends come in pairs that share
 * their helpers, as DifferingWidths serves AdoptWidths and Cids serves both methods for the
 * CIDSet. GlyphOf is the base of most of them, with 0 standing for a missing glyph. Some checks
 * look at the codes that leave a mark, others at all that are shown. The methods that read glyphs
 * straight from the program need one to be present.
 */
#include "structure/pdfa/usedfont.h"

#include <cmath>

#include "base/mupdf.h"
#include "content/parser.h"
#include "graphics/fontdescriptor.h"
#include "graphics/simplefont.h"
#include "structure/pdfa/contentedit.h"

namespace corvex::pdfa {
namespace {

// The standard allows one unit, and a program's widths come rounded.
constexpr double kWidthTolerance = 1.5;

CMap OneByteCodes(Document& document) {
  return CMap(document.NewStream("1 begincodespacerange <00> <FF> endcodespacerange"));
}

bool IsUsable(std::u32string_view text) {
  return !text.empty() && text.find_first_of(U"\uFEFF\uFFFE") == text.npos;
}

}  // namespace

// The font must have been added to the survey before, since FactsOf throws for one that it does
// not know.
UsedFont::UsedFont(const Subject& subject) : m_facts(subject.survey.FactsOf(subject.obj)) {}

bool UsedFont::IsSubset() const {
  const std::string name = (font().IsSimple() ? font().obj() : font().Descendant())["BaseFont"].AsName();
  return WithoutSubsetTag(name) != name;
}

bool UsedFont::LacksProgram() const {
  // Type 3 glyphs are streams of content, so there is no program to miss. A font that leaves no
  // mark is exempt.
  return !program() && font().type() != Font::Type::kType3 && !m_facts.drawn.empty();
}

void UsedFont::Embed() const {
  // An embedded file may be there although program() is null, if it is unsound, so the old entries
  // go first.
  for (const char* key : {"FontFile", "FontFile2", "FontFile3"}) {
    if (font().Descriptor()[key]) font().Descriptor().Erase(key);
  }
  // The font is built anew from the dictionary, which has just changed.
  EmbedFont({Font(font().obj()), m_facts.shown.codes});
}

std::string UsedFont::NameOf(uint32_t code) const {
  const auto* simple = dynamic_cast<const SimpleFont*>(&font().model());
  return simple ? simple->GlyphName(code) : "";
}

uint32_t UsedFont::GlyphOf(uint32_t code) const {
  const bool is_true_type = program()->description().format == FontProgram::Format::kTrueType;
  // A CID leads to the glyph directly here. TrueType goes through the font's model instead,
  // whether simple or composite.
  if (!font().IsSimple() && !is_true_type) return program()->GlyphOfCid(font().Cid(code));
  const uint32_t named = is_true_type ? 0 : program()->GlyphNamed(NameOf(code));
  const uint32_t glyph = named ? named : font().model().EmbeddedGlyph(code);
  // A glyph beyond the end of the program counts as missing.
  return glyph < program()->description().glyph_count ? glyph : 0;
}

bool UsedFont::AsksForNotdef(uint32_t code) const {
  return font().IsSimple() ? NameOf(code).empty() : font().Cid(code) == 0;
}

// This set and that of CodesOfNotdef cannot overlap, since AsksForNotdef has to be false here and
// true there.
std::set<uint32_t> UsedFont::CodesWithoutGlyph() const {
  std::set<uint32_t> codes;
  for (const uint32_t code : m_facts.drawn) {
    if (program() && !AsksForNotdef(code) && !GlyphOf(code)) codes.insert(code);
  }
  return codes;
}

std::set<uint32_t> UsedFont::CodesOfNotdef() const {
  std::set<uint32_t> codes;
  for (const uint32_t code : m_facts.shown.codes) {
    if (program() && AsksForNotdef(code) && !GlyphOf(code)) codes.insert(code);
  }
  return codes;
}

void UsedFont::RemoveBlanks() const {
  std::set<uint32_t> codes = CodesWithoutGlyph();
  codes.merge(CodesOfNotdef());
  // Codes that stand for visible text stay in the content: one that reads as "A" is spared, while
  // one that reads as a space, or as nothing, is removed.
  std::erase_if(codes, [&](uint32_t code) {
    return std::ranges::any_of(font().ToUnicode(code),
                               [](char32_t c) { return c > ' ' && c != U'\u00A0' && c < U'\uFFFD'; });
  });
  for (const auto& [identity, content] : m_facts.contents) RemoveCodes(content, font(), codes);
}

std::optional<double> UsedFont::ProgramWidth(uint32_t code) const {
  // No glyph means no width to compare, so DifferingWidths passes over the code.
  if (program()) return GlyphOf(code) ? std::optional(program()->Advance(GlyphOf(code))) : std::nullopt;
  const Bytes description = DataOrNothing(font().CharProc(code));
  ContentParser parser(description);
  const Operation* first = parser.Next();
  if (!first || !IsListed(first->name, "d0 d1") || first->operands.empty()) return std::nullopt;
  // Brings the width from glyph space to thousandths: 50 with a matrix scale of 0.01 gives 500.
  return first->operands[0].number * font().GlyphMatrix().a * 1000;
}

std::map<uint32_t, double> UsedFont::DifferingWidths() const {
  const bool is_type3 = font().type() == Font::Type::kType3;
  // One unit of a Type 3 font's glyph space may be many thousandths. A scale of 0.01 widens the
  // tolerance to 15, and scales below 0.001 leave it at 1.5.
  const double tolerance =
      kWidthTolerance * (is_type3 ? std::max(1.0, std::abs(font().GlyphMatrix().a) * 1000) : 1);
  std::map<uint32_t, double> widths;
  for (const uint32_t code : m_facts.drawn) {
    const std::optional<double> width = ProgramWidth(code);
    if (width && std::abs(*width - font().Width(code)) > tolerance) widths[code] = *width;
  }
  return widths;
}

void UsedFont::AdoptWidths() const {
  std::map<uint32_t, double> widths = DifferingWidths(), shifts;
  // The shift makes up for the change, so that the following text keeps its place: a width that
  // goes from 500 to 520 gives -20. It is worked out while the dictionary still has the old
  // widths.
  for (const auto& [code, width] : widths) shifts[code] = font().Width(code) - width;
  for (const auto& [identity, content] : m_facts.contents) {
    if (!font().IsVertical()) ShiftAfterCodes(content, font(), shifts);
  }
  if (font().IsSimple()) {
    const double unit = font().type() == Font::Type::kType3 ? font().GlyphMatrix().a * 1000 : 1;
    std::vector<double> all;
    for (uint32_t code = 0; code < 256; ++code)
      all.push_back(widths.emplace(code, font().Width(code)).first->second / unit);
    font().obj().Put("FirstChar", 0);
    font().obj().Put("LastChar", 255);
    return void(font().obj().Put("Widths", all));
  }
  std::map<uint32_t, double> by_cid;
  for (const auto& [code, width] : widths) by_cid[font().Cid(code)] = width;
  // The corrected widths went in first, and emplace does not replace them.
  for (const uint32_t code : m_facts.shown.codes) by_cid.emplace(font().Cid(code), font().Width(code));
  // Other fonts may share the CIDFont.
  const Obj descendant = font().document().NewIndirect(font().Descendant().Clone());
  descendant.Put("W", CidWidths(by_cid));
  font().obj().Put("DescendantFonts", Array{descendant});
}

bool UsedFont::IsCharSetComplete() const {
  // The added word makes sure that a separator follows the last name. Names without a glyph do no
  // harm, as the test below goes from the glyphs to the names.
  const Bytes text = font().Descriptor()["CharSet"].AsBytes() + " end";
  std::set<std::string> names;
  for (size_t at = text.find('/'); at != text.npos; at = text.find('/', at + 1))
    names.insert(text.substr(at + 1, text.find_first_of("/ \t\r\n", at + 1) - at - 1));
  for (uint32_t glyph = 1; glyph < program()->description().glyph_count; ++glyph) {
    const std::string name = program()->GlyphName(glyph);
    if (!name.empty() && name != ".notdef" && !names.contains(name)) return false;
  }
  return true;
}

void UsedFont::WriteCharSet() const {
  Bytes names;
  for (uint32_t glyph = 1; glyph < program()->description().glyph_count; ++glyph)
    names += '/' + program()->GlyphName(glyph);
  font().Descriptor().Put("CharSet", String(names));
}

// A TrueType subset keeps the places of glyphs that it has dropped, so only those in use are known to be
// there.
std::set<uint32_t> UsedFont::Cids() const {
  std::set<uint32_t> cids;
  for (const uint32_t code : m_facts.drawn) {
    if (GlyphOf(code)) cids.insert(font().Cid(code));
  }
  for (uint32_t glyph = 1; program()->IsKeyedByCids() && glyph < program()->description().glyph_count;
       ++glyph)
    cids.insert(program()->CidOf(glyph));
  return cids;
}

bool UsedFont::IsCidSetComplete() const {
  const Bytes bits = DataOrNothing(font().Descriptor()["CIDSet"]);
  return !bits.empty() && std::ranges::all_of(Cids(), [&](uint32_t cid) {
    // The highest bit comes first: CID 10 is the bit 0x20 of byte 1. CID 0 is not asked for,
    // though WriteCidSet sets it.
    return cid == 0 || (cid / 8 < bits.size() && bits[cid / 8] & 0x80 >> cid % 8);
  });
}

void UsedFont::WriteCidSet() const {
  // Fonts that share the descriptor add to one set.
  Bytes bits = DataOrNothing(font().Descriptor()["CIDSet"]);
  std::set<uint32_t> cids = Cids();
  // This also keeps the set from being empty, which rbegin() below depends on.
  cids.insert(0);
  // The set may grow but never shrinks, so bits already there survive.
  bits.resize(std::max<size_t>(bits.size(), *cids.rbegin() / 8 + 1));
  for (const uint32_t cid : cids) bits[cid / 8] |= 0x80 >> cid % 8;
  font().Descriptor().Put("CIDSet", font().document().NewStream(bits));
}

// The fonts that need no /ToUnicode (ISO 19005-1, 6.3.8).
bool UsedFont::HasKnownCharacters() const {
  if (!font().IsSimple()) {
    const Obj system = font().Descendant()["CIDSystemInfo"];
    return system["Registry"].AsText() == "Adobe" &&
           IsListed(system["Ordering"].AsText(), "GB1 CNS1 Japan1 Korea1");
  }
  if (IsTrueType() && IsSymbolic()) return false;
  return std::ranges::all_of(m_facts.shown.codes, [&](uint32_t code) {
    // Gives 0 for a name that it does not know, which makes the whole test fail.
    return fz_unicode_from_glyph_name_strict(NameOf(code).c_str());
  });
}

bool UsedFont::MapsToUnicode() const {
  const CMap map(font().obj()["ToUnicode"]);
  const bool is_known = HasKnownCharacters();
  return std::ranges::all_of(m_facts.shown.codes, [&](uint32_t code) {
    // An entry that exists has to be usable even if the characters are known without it. A missing
    // entry is excused only in that case.
    return map.Lookup(code) || !is_known ? IsUsable(map.LookupText(code)) : true;
  });
}

void UsedFont::WriteToUnicode() const {
  CMap::Texts texts;
  for (const uint32_t code : m_facts.shown.codes) {
    if (const std::u32string text = font().ToUnicode(code); IsUsable(text)) texts[code] = text;
  }
  Document& document = font().document();
  // The code map supplies the length of the codes, which is one byte for simple fonts and up to
  // /Encoding for composite ones.
  const CMap codes = font().IsSimple() ? OneByteCodes(document) : CMap(font().obj()["Encoding"]);
  font().obj().Put("ToUnicode", document.NewStream(codes.WriteToUnicode(texts)));
}

void UsedFont::MakeComposite() const {
  if (!program() || !font().IsSimple() || program()->description().format != FontProgram::Format::kTrueType)
    return;
  std::map<uint32_t, uint32_t> cids;
  std::map<uint32_t, double> widths;
  CMap::Texts texts;
  // Two bytes for each CID, high byte first, starting with glyph 0 for CID 0.
  Bytes glyphs(2, '\0');
  for (uint32_t code = 0; code < 256; ++code) {
    const uint32_t glyph = GlyphOf(code);
    glyphs += {static_cast<char>(glyph >> 8), static_cast<char>(glyph)};
    // CIDs are one above their codes, because CID 0 is kept for the missing glyph. Code 65 becomes
    // CID 66, whose glyph stands at bytes 132 and 133 of the map.
    widths[cids[code] = code + 1] = font().Width(code);
    if (glyph) texts[code] = font().ToUnicode(code);
  }
  Document& document = font().document();
  const Obj dict = font().obj(), descendant = NewCidFont(document, *program());
  descendant.Put("BaseFont", dict["BaseFont"]);
  descendant.Put("FontDescriptor", document.NewIndirect(font().Descriptor().Clone()));
  descendant.Put("CIDToGIDMap", document.NewStream(glyphs));
  descendant.Put("W", CidWidths(widths));
  const CMap codes = OneByteCodes(document);
  // These entries now live in the descendant. They are erased after the loop and the clone above
  // have read what they need from the simple font.
  for (const char* key : {"FirstChar", "LastChar", "Widths", "FontDescriptor"}) dict.Erase(key);
  dict.Put("Subtype", Name("Type0"));
  dict.Put("DescendantFonts", Array{descendant});
  dict.Put("ToUnicode", document.NewStream(codes.WriteToUnicode(texts)));
  // Codes stay one byte long and are led to their new CIDs here, so this method leaves the strings
  // in the content alone.
  dict.Put("Encoding", codes.NewRedirected(cids, descendant));
}

}  // namespace corvex::pdfa
