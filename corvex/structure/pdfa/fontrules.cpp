// Fonts (ISO 19005-1, 6.3; ISO 19005-2, 6.2.11).
#include "base/mupdf.h"
#include "content/parser.h"
#include "graphics/cmap.h"
#include "graphics/fontdescriptor.h"
#include "structure/pdfa/rule.h"
#include "structure/pdfa/usedfont.h"

namespace corvex::pdfa {
namespace {

constexpr double kMaxCid = 65535;

// ISO 32000-1, table 118.
bool IsPredefinedCMap(std::string_view name) {
  if (name == "H" || name == "V") return true;
  // Names other than H and V are looked up without their writing direction: UniJIS-UCS2-HW-V is
  // found as UniJIS-UCS2-HW.
  if (!name.ends_with("-H") && !name.ends_with("-V")) return false;
  return IsListed(
      name.substr(0, name.size() - 2),
      "Identity GB-EUC GBpc-EUC GBK-EUC GBKp-EUC GBK2K UniGB-UCS2 UniGB-UTF16 B5pc HKscs-B5 ETen-B5 "
      "ETenms-B5 CNS-EUC UniCNS-UCS2 UniCNS-UTF16 83pv-RKSJ 90ms-RKSJ 90msp-RKSJ 90pv-RKSJ Add-RKSJ EUC "
      "Ext-RKSJ UniJIS-UCS2 UniJIS-UCS2-HW UniJIS-UTF16 KSC-EUC KSCms-UHC KSCms-UHC-HW KSCpc-EUC "
      "UniKS-UCS2 UniKS-UTF16");
}

// What the program of an embedded CMap says.
struct CMapProgram {
  explicit CMapProgram(const Obj& stream) {
    const Bytes data = DataOrNothing(stream);
    // The PostScript of a CMap also puts operands before operators, so the parser for page content
    // can read it. Without data the fields keep their defaults.
    ContentParser parser(data);
    while (const Operation* operation = parser.Next()) {
      if (operation->name == "def" && operation->At(0, 2).bytes == "WMode")
        mode = operation->Last().number != 0;
      if (operation->name == "usecmap") used = operation->Last().bytes;
      if (!IsListed(operation->name, "endcidchar endcidrange")) continue;
      // The codes are strings, so the CIDs are the numbers here: a character mapped to 70000
      // raises the value to 70000.
      for (const Operand& operand : operation->operands) highest_cid = std::max(highest_cid, operand.number);
    }
  }

  int mode = 0;
  std::string used;
  double highest_cid = 0;
};

// Empty for a simple font, which has no descendants; several checks below use this to pass over
// such fonts.
Obj CidFontOf(const Subject& it) {
  return it["DescendantFonts"].At(0);
}

// The test is a plain function pointer, so a lambda given here cannot capture. UsedFont is built
// afresh at each call and not kept between rules.
Rule::Test If(bool (*test)(const UsedFont&)) {
  return [test](const Subject& it) { return test(UsedFont(it)); };
}

Rule::Mend Do(void (UsedFont::*mend)() const) {
  return [mend](const Subject& it) { (UsedFont(it).*mend)(); };
}

bool LacksTypeOrName(const Subject& it) {
  return !it["Type"].IsName("Font") || (!it["BaseFont"].IsName() && !it["Subtype"].IsName("Type3"));
}

void AddTypeAndName(const Subject& it) {
  it.obj.Put("Type", Name("Font"));
  if (!it["BaseFont"].IsName())
    it.obj.Put("BaseFont", Name(it["FontDescriptor"]["FontName"].AsName("Unnamed")));
}

// Codes 32 to 126 need 95 widths. The difference is taken in 64 bits, as the two values come from
// the file and could overflow an int. Composite fonts, and standard fonts without Widths, pass.
bool HasBadWidthList(const UsedFont& it) {
  const Obj& dict = it.font().obj();
  if (!it.font().IsSimple() || (it.font().standard() && !dict["Widths"])) return false;
  return !dict["FirstChar"] || !dict["LastChar"] ||
         std::ssize(dict["Widths"]) != int64_t{dict["LastChar"].AsInt()} - dict["FirstChar"].AsInt() + 1;
}

// A program stream without Subtype is a plain Type 1 or TrueType program and passes. OpenType is
// accepted from part 2 on.
bool HasBadProgramType(const Subject& it) {
  const Obj subtype = UsedFont(it).font().ProgramStream()["Subtype"];
  return subtype && !IsListed(subtype.AsName(), "Type1C CIDFontType0C") &&
         (it.survey.part() == 1 || !subtype.IsName("OpenType"));
}

void UnwrapProgram(const Subject& it) {
  const UsedFont used(it);
  if (!used.program()) return;
  ReserveProgram(used.font(), *used.program());
  WriteProgram(used.font(), *used.program());
}

// Identity CMaps go with any collection. Another named CMap has no dictionary here to compare, so
// the font's ordering must be one of four. With an embedded CMap, registry and ordering must
// agree, and from part 2 on the font's supplement must not be higher: 6 against 4 fails.
bool HasOtherCollection(const Subject& it) {
  const Obj own = CidFontOf(it)["CIDSystemInfo"], wanted = it["Encoding"]["CIDSystemInfo"];
  const std::string name = it["Encoding"].AsName();
  if (!CidFontOf(it) || name.starts_with("Identity-")) return false;
  if (it["Encoding"].IsName()) return !IsListed(own["Ordering"].AsText(), "GB1 CNS1 Japan1 Korea1");
  return own["Registry"].AsBytes() != wanted["Registry"].AsBytes() ||
         own["Ordering"].AsBytes() != wanted["Ordering"].AsBytes() ||
         (it.survey.part() > 1 && own["Supplement"].AsInt() > wanted["Supplement"].AsInt());
}

// The CMap takes over the collection of the CIDFont, not the other way round. A CMap given by name
// has no dictionary to change and stays.
void MatchCollection(const Subject& it) {
  if (it["Encoding"].IsStream()) it["Encoding"].Put("CIDSystemInfo", CidFontOf(it)["CIDSystemInfo"]);
}

// Identity is what a missing map means anyway, so the mend states it without changing a glyph.
bool LacksGlyphMap(const Subject& it) {
  const Obj map = CidFontOf(it)["CIDToGIDMap"];
  return CidFontOf(it)["Subtype"].IsName("CIDFontType2") && UsedFont(it).font().IsEmbedded() &&
         !map.IsStream() && !map.IsName("Identity");
}

// 90ms-RKSJ-H by name fails in part 1, where just the two Identity CMaps pass, but not in later
// parts.
bool LacksCMap(const Subject& it) {
  if (!CidFontOf(it) || it["Encoding"].IsStream()) return false;
  const std::string name = it["Encoding"].AsName();
  return it.survey.part() == 1 ? !IsListed(name, "Identity-H Identity-V") : !IsPredefinedCMap(name);
}

// UseCMap in the dictionary comes first, then the usecmap operator of the program. An embedded
// CMap without a name counts as a question mark, so that it is reported and not taken for none.
bool UsesUnknownCMap(const Subject& it) {
  const Obj other = it["Encoding"]["UseCMap"];
  const std::string name =
      other.IsStream() ? other["CMapName"].AsName("?") : other.AsName(CMapProgram(it["Encoding"]).used);
  return !name.empty() && !IsPredefinedCMap(name);
}

// Both sides take 0 when silent, so two omissions agree.
bool HasOtherWritingMode(const Subject& it) {
  return it["Encoding"].IsStream() && it["Encoding"]["WMode"].AsInt() != CMapProgram(it["Encoding"]).mode;
}

// As much of it as is in use.
void EmbedCMap(const Subject& it) {
  const FontUse& use = it.survey.FactsOf(it.obj).shown;
  const CMap encoding(it["Encoding"]);
  if (!encoding) return;
  // Must come before the new Encoding is set, as UsedFont reads the font as it stands.
  if (!it["ToUnicode"]) UsedFont(it).WriteToUnicode();
  std::map<uint32_t, uint32_t> cids;
  // Codes that no text shows get no entry, so their CIDs are not carried over.
  for (const uint32_t code : use.codes) cids[code] = use.font.Cid(code);
  it.obj.Put("Encoding", encoding.NewRedirected(cids, CidFontOf(it)));
}

// A list that is there must be complete in every part; a missing one is a fault in part 1 alone.
// Fonts embedded whole pass.
bool HasCharSetFault(const Subject& it) {
  const UsedFont used(it);
  if (!used.program() || !used.IsSubset() || !IsListed(it["Subtype"].AsName(), "Type1 MMType1")) return false;
  return it["FontDescriptor"]["CharSet"] ? !used.IsCharSetComplete() : it.survey.part() == 1;
}

// The same rule as for CharSet, applied to composite fonts.
bool HasCidSetFault(const Subject& it) {
  const UsedFont used(it);
  if (!used.program() || !used.IsSubset() || !CidFontOf(it)) return false;
  return used.font().Descriptor()["CIDSet"] ? !used.IsCidSetComplete() : it.survey.part() == 1;
}

// The later parts do without these lists.
Rule::Mend WriteList(const char* key, void (UsedFont::*write)() const) {
  // The mend outlives this call and holds key as a pointer, so key has to be a string literal or
  // live as long.
  return [=](const Subject& it) {
    const UsedFont used(it);
    it.survey.part() == 1 ? (used.*write)() : used.font().Descriptor().Erase(key);
  };
}

// The font must have a program; both callers check this first. Platform 3 is Windows, with
// encoding 1 for Unicode and 0 for symbols.
bool HasCharacterMap(const UsedFont& it, int platform, int encoding) {
  return std::ranges::count(it.program()->CharacterMaps(), std::pair(platform, encoding));
}

bool HasBadLatinEncoding(const Subject& it) {
  const UsedFont used(it);
  if (!used.IsTrueType() || used.IsSymbolic()) return false;
  const Obj encoding = it["Encoding"];
  if (!IsListed(encoding.AsName(encoding["BaseEncoding"].AsName()), "WinAnsiEncoding MacRomanEncoding"))
    return true;
  const std::vector<Obj> differences = encoding["Differences"].Items();
  if (differences.empty()) return false;
  const auto is_unlisted = [](const Obj& item) {
    return item.IsName() && !item.IsName(".notdef") &&
           !fz_unicode_from_glyph_name_strict(item.AsName().c_str());
  };
  // Part 1 allows no Differences here. Later parts do if the names, .notdef aside, are known glyph
  // names and the program has a Unicode map to look them up in.
  return it.survey.part() == 1 || std::ranges::any_of(differences, is_unlisted) ||
         (used.program() && !HasCharacterMap(used, 3, 1));
}

bool HasBadCharacterMaps(const Subject& it) {
  const UsedFont used(it);
  if (!used.IsTrueType() || !used.program()) return false;
  const size_t count = used.program()->CharacterMaps().size();
  const bool is_later = it.survey.part() > 1, has_symbols = HasCharacterMap(used, 3, 0);
  // A symbolic font needs exactly one map or, in later parts, a (3, 0) map among several. For
  // other fonts later parts want a map besides (3, 0): that one alone gives 1 against true, and no
  // map gives 0 against false, so both fail, while (3, 0) with (3, 1) gives 2 and passes.
  return used.IsSymbolic() ? count != 1 && !(is_later && has_symbols) : is_later && count == has_symbols;
}

}  // namespace

// Several mends serve more than one rule: EmbedCMap 408 to 411, MakeComposite 412 to 414,
// AdoptWidths 405 and 417. A change to one of them has to suit each of its rules.
Rules FontRules() {
  using enum Role;
  return {
      {401, kAllParts, kFont, "A font has no type or no name", LacksTypeOrName, AddTypeAndName},
      {402, kAllParts, kFont, "A font has an unknown subtype",
       [](const Subject& it) {
         return !IsListed(it["Subtype"].AsName(), "Type1 MMType1 TrueType Type3 Type0");
       }},
      {403, kAllParts, kFont, "A font is not embedded, or its program is damaged",
       If([](const UsedFont& it) { return it.LacksProgram(); }), Do(&UsedFont::Embed)},
      {404, kAllParts, kFont, "A font program is of a kind that is not allowed", HasBadProgramType,
       UnwrapProgram},
      {405, kAllParts, kFont, "The widths of a font are missing or do not span its codes",
       If(HasBadWidthList), Do(&UsedFont::AdoptWidths)},
      {406, kAllParts, kFont, "A font and its CMap have different character collections", HasOtherCollection,
       MatchCollection},
      {407, kAllParts, kFont, "A TrueType CIDFont has no CIDToGIDMap", LacksGlyphMap,
       [](const Subject& it) { CidFontOf(it).Put("CIDToGIDMap", Name("Identity")); }},
      {408, kAllParts, kFont, "A CMap is not embedded", LacksCMap, EmbedCMap},
      {409, kLaterParts, kFont, "A CMap uses another that is not predefined", UsesUnknownCMap, EmbedCMap},
      {410, kAllParts, kFont, "A CMap and its dictionary have different writing modes", HasOtherWritingMode,
       EmbedCMap},
      {411, kAllParts, kFont, "A CMap has a CID above 65535",
       [](const Subject& it) { return CMapProgram(it["Encoding"]).highest_cid > kMaxCid; }, EmbedCMap},
      {412, kAllParts, kFont, "A TrueType font that is not symbolic has an encoding that is not allowed",
       HasBadLatinEncoding, Do(&UsedFont::MakeComposite)},
      {413, kAllParts, kFont, "A symbolic TrueType font has an encoding", If([](const UsedFont& it) {
         return it.IsTrueType() && it.IsSymbolic() && it.font().obj()["Encoding"];
       }),
       Do(&UsedFont::MakeComposite)},
      {414, kAllParts, kFont, "A TrueType program lacks the character map that its font needs",
       HasBadCharacterMaps, Do(&UsedFont::MakeComposite)},
      {415, kAllParts, kFont, "A font program lacks a glyph that is drawn",
       If([](const UsedFont& it) { return !it.CodesWithoutGlyph().empty(); }), Do(&UsedFont::RemoveBlanks)},
      {416, kLaterParts, kFont, "Text shows the glyph .notdef",
       If([](const UsedFont& it) { return !it.CodesOfNotdef().empty(); }), Do(&UsedFont::RemoveBlanks)},
      {417, kAllParts, kFont, "The widths of a font differ from those of its program",
       If([](const UsedFont& it) { return !it.DifferingWidths().empty(); }), Do(&UsedFont::AdoptWidths)},
      {418, kAllParts, kFont, "The CharSet of a subset is missing or incomplete", HasCharSetFault,
       WriteList("CharSet", &UsedFont::WriteCharSet)},
      {419, kAllParts, kFont, "The CIDSet of a subset is missing or incomplete", HasCidSetFault,
       WriteList("CIDSet", &UsedFont::WriteCidSet)},
      {420, kUnicodeLevels, kFont, "A font does not tell the Unicode values of its text",
       If([](const UsedFont& it) { return !it.MapsToUnicode(); }), Do(&UsedFont::WriteToUnicode)},
  };
}

}  // namespace corvex::pdfa
