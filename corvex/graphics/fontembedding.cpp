#include "graphics/fontembedding.h"

#include "graphics/fontdescriptor.h"
#include "graphics/simplefont.h"
#include "graphics/systemfonts.h"
#include "sdf/document.h"

namespace corvex {
namespace {

using Format = FontProgram::Format;

// A code adds at most the first character of its text, and a code without text adds nothing.
std::u32string CharactersOf(const FontUse& use) {
  std::u32string characters;
  for (const uint32_t code : use.codes) characters += use.font.ToUnicode(code).substr(0, 1);
  return characters;
}

// The built-in standard fonts find glyphs by name, so they suit any encoding; they come before a poor match.
std::vector<FontProgramPtr> SimpleCandidates(const FontUse& use) {
  const FontRequest request = FontRequest::Like(use.font);
  const StandardFont family = request.fixed_pitch ? StandardFont::kCourier
                              : request.serif     ? StandardFont::kTimesRoman
                                                  : StandardFont::kHelvetica;
  const std::optional<StandardFont> standard = use.font.standard();
  // The order is the order of preference. An entry may be null, which TryEmbedSimple passes over.
  return {standard ? SubstitutionFor(request.name) : FindFont(request),
          FontProgram::Standard(standard.value_or(InStyle(family, request.bold, request.italic))),
          FindClosestFont(request, CharactersOf(use))};
}

// /Differences may only stand on a named encoding in a TrueType font (9.6.6.4).
void NameEncoding(const Obj& dict, const SimpleFont& model, const std::set<uint32_t>& codes) {
  // A font that states one of these two encodings by name keeps it. Anything else, be it a
  // dictionary, another name or nothing, gives way to the one below.
  if (dict["Encoding"].IsName("WinAnsiEncoding") || dict["Encoding"].IsName("MacRomanEncoding")) return;
  Array differences;
  for (const uint32_t code : codes) {
    // Each code is written before its own name, so codes need not be consecutive: 65 and 97 give
    // [65 /A 97 /a]. Codes without a name are left out.
    if (!model.GlyphName(code).empty())
      differences.items.insert(differences.items.end(), {code, Name(model.GlyphName(code))});
  }
  dict.Put("Encoding", Dict{{"BaseEncoding", Name("WinAnsiEncoding")}, {"Differences", differences}});
}

void EmbedSimple(const FontUse& use, const SimpleFont& model, const FontProgram& program,
                 StandInWidths choice) {
  const Obj& dict = use.font.obj();
  std::vector<double> widths;
  std::set<uint32_t> glyphs{0};
  for (uint32_t code = 0; code < 256; ++code) {
    const uint32_t glyph = program.GlyphNamed(model.GlyphName(code));
    // All 256 codes get a width, to match /FirstChar and /LastChar below, but only the codes in
    // use add a glyph. A code without a name leads to glyph 0, so with kOwn it gets the advance of
    // that glyph.
    widths.push_back(choice == StandInWidths::kOwn ? program.Advance(glyph) : model.Width(code));
    if (use.codes.contains(code)) glyphs.insert(glyph);
  }
  const bool symbolic = program.description().symbolic;
  if (!symbolic) NameEncoding(dict, model, use.codes);
  dict.Put("Subtype", Name(program.description().format == Format::kTrueType ? "TrueType" : "Type1"));
  dict.Put("FirstChar", 0);
  dict.Put("LastChar", 255);
  dict.Put("Widths", widths);
  dict.Put("FontDescriptor", NewFontDescriptor(use.font.document(), program, symbolic))
      .Put("FontName", Name(use.font.name()));
  // The program's stream hangs on the descriptor, so the descriptor comes first, then the empty
  // stream, then its content.
  ReserveProgram(use.font, program);
  WriteProgram(use.font, program, &glyphs);
}

bool TryEmbedSimple(const FontUse& use, StandInWidths choice) {
  // A model of its own, which the changes below leave alone.
  const SimpleFont model(use.font.obj());
  for (const FontProgramPtr& program : SimpleCandidates(use)) {
    const auto has = [&](uint32_t code) {
      return model.GlyphName(code).empty() || program->GlyphNamed(model.GlyphName(code));
    };
    // The null test must come first, since `has` uses the program. One missing glyph rules a
    // candidate out, but a code without a glyph name does not count against it.
    if (!program || program->IsKeyedByCids() || !std::ranges::all_of(use.codes, has)) continue;
    EmbedSimple(use, model, *program, choice);
    return true;
  }
  return false;
}

// The codes are led to the stand-in's CIDs by a CMap of their own.
bool TryEmbedComposite(const FontUse& use, StandInWidths choice) {
  const Font& font = use.font;
  const FontProgramPtr program = FindClosestFont(FontRequest::Like(font), CharactersOf(use));
  std::set<uint32_t> glyphs{0};
  std::map<uint32_t, uint32_t> cids;
  std::map<uint32_t, double> widths;
  CMap::Texts texts;
  for (const uint32_t code : use.codes) {
    const std::u32string& text = texts[code] = font.ToUnicode(code);
    const uint32_t glyph = text.empty() ? 0 : program->GlyphOf(text[0]);
    // A missing glyph is accepted only where the code meant CID 0 in the old font too. The return
    // comes before any object is made.
    if (!glyph && font.Cid(code) != 0) return false;
    glyphs.insert(glyph);
    cids[code] = program->CidOf(glyph);
    widths[cids[code]] = choice == StandInWidths::kOwn ? program->Advance(glyph) : font.Width(code);
  }
  Document& document = font.document();
  // Read before /Encoding is replaced below, as both the new /ToUnicode and the redirected CMap
  // are derived from it.
  const CMap encoding(font.obj()["Encoding"]);
  const Obj descendant = NewCidFont(document, *program);
  descendant.Put("W", CidWidths(widths));
  // Taken from the old descendant, so it has to be read before /DescendantFonts points to the new
  // one.
  descendant.Put("DW2", font.Descendant()["DW2"]);
  font.obj().Put("DescendantFonts", Array{descendant});
  font.obj().Put("ToUnicode", document.NewStream(encoding.WriteToUnicode(texts)));
  font.obj().Put("Encoding", encoding.NewRedirected(cids, descendant));
  ReserveProgram(font, *program);
  WriteProgram(font, *program, &glyphs);
  return true;
}

// Readers disagree on the way from a simple font's code to its glyph, so each way's glyph is kept.
void AddGlyphs(std::set<uint32_t>& glyphs, const FontUse& use, const FontProgram& program) {
  const FontModel& model = use.font.model();
  // Null for a composite font, whose codes have a single way to their glyphs.
  const auto* simple = dynamic_cast<const SimpleFont*>(&model);
  for (const uint32_t code : use.codes) {
    // MuPDF leaves the CIDs of a bare CFF program for FreeType to resolve.
    glyphs.insert(program.IsKeyedByCids() ? program.GlyphOfCid(model.Cid(code)) : model.EmbeddedGlyph(code));
    if (simple)
      glyphs.insert(
          {program.GlyphOfCode(code), program.GlyphNamed(simple->GlyphName(code)), program.GlyphOf(code)});
  }
}

}  // namespace

bool EmbedFont(const FontUse& use, StandInWidths widths) {
  if (use.font.IsEmbedded()) return true;
  if (use.font.IsSimple()) return TryEmbedSimple(use, widths);
  return use.font.type() == Font::Type::kType0 && TryEmbedComposite(use, widths);
}

bool SubsetProgram(std::span<const FontUse> users) {
  if (users.empty()) return false;
  const Font& first = users.front().font;
  first.document().Settle();
  const FontProgramPtr program = FontProgram::EmbeddedIn(first);
  if (!program) return false;
  const Format format = program->description().format;
  // An OpenType file with CFF outlines is turned down here as well as Type 1.
  if (format != Format::kTrueType && format != Format::kBareCff) return false;
  std::set<uint32_t> glyphs{0};
  for (const FontUse& use : users) {
    // Where MuPDF has taken another font in its place, nothing is known of the glyphs.
    if (!use.font.model().IsDrawnFromItsProgram()) return false;
    AddGlyphs(glyphs, use, *program);
  }
  const Bytes subset = program->Extract(&glyphs);
  // The cut must save at least a tenth: of 100000 bytes, a subset of 90000 is taken and one of
  // 90001 is not. A program that comes back uncut fails here too.
  if (subset.empty() || subset.size() > program->file().size() * 9 / 10) return false;

  const Obj stream = first.ProgramStream();
  stream.SetStreamData(subset);
  // /Length1 states the length of a decoded TrueType program, so it must follow the new data. Bare
  // CFF has no use for it.
  if (format == Format::kTrueType) stream.Put("Length1", subset.size());
  for (const FontUse& use : users) {
    NameSubset(use.font, glyphs);
    // These optional entries list the glyphs of the program as it was before the cut, and would
    // contradict the new one.
    for (const char* listing : {"CIDSet", "CharSet"}) use.font.Descriptor().Erase(listing);
  }
  return true;
}

}  // namespace corvex
