// The fonts that this library adds to documents.
#include "base/error.h"
#include "base/mupdf.h"
#include "graphics/compositefont.h"
#include "graphics/fontcache.h"
#include "graphics/fontdescriptor.h"
#include "graphics/simplefont.h"
#include "graphics/systemfonts.h"

namespace corvex {
namespace {

using Format = FontProgram::Format;

// Identity-H over a whole program. It answers from the program, so its objects may lag behind.
class UnicodeFont final : public CompositeFont, public GrowingFont {
 public:
  UnicodeFont(Obj dict, FontProgramPtr program, FontEmbedding embedding, bool takes_indices)
      : CompositeFont(std::move(dict)),
        m_program(std::move(program)),
        m_embedding(embedding),
        m_takesIndices(takes_indices) {}

  // Under Identity-H a code is a CID, which the program maps to its own glyph number.
  double Width(uint32_t code) const override { return m_program->Advance(m_program->GlyphOfCid(code)); }
  const FontProgram* ShapingProgram() const override { return m_program.get(); }

  // Text noted for the code comes first, then the character that the program's own map gives for
  // the glyph. Code 0, the missing glyph, gets no text from the program.
  std::u32string ToUnicode(uint32_t code) const override {
    if (const auto used = m_texts.find(code); used != m_texts.end() && !used->second.empty())
      return used->second;
    const char32_t character = code ? m_program->CharacterOf(m_program->GlyphOfCid(code)) : 0;
    return character ? std::u32string{character} : U"";
  }

  // Leaves out glyph 0. CIDs need not rise with the glyph numbers, hence the sort.
  std::vector<uint32_t> Codes() const override {
    std::vector<uint32_t> codes;
    for (uint32_t glyph = 1; glyph < m_program->description().glyph_count; ++glyph) {
      codes.push_back(m_program->CidOf(glyph));
    }
    std::ranges::sort(codes);
    return codes;
  }

  // If the font takes indices, the "character" is itself a glyph number: U+0041 means glyph 65.
  // Glyph 0 and numbers past the end of the program give no code.
  std::optional<uint32_t> CodeFor(char32_t character) const override {
    const uint32_t glyph = m_takesIndices ? character : m_program->GlyphOf(character);
    if (!glyph || glyph >= m_program->description().glyph_count) return std::nullopt;
    return m_program->CidOf(glyph);
  }

  // A glyph keeps the first text that it was said to stand for, but the plain space or hyphen wins over
  // the no-break one that shares its glyph.
  void NoteUse(uint32_t code, std::u32string_view text) override {
    // A new code starts with an empty text. If a glyph was first noted as a no-break space, a
    // later plain space replaces it, and another no-break space then changes nothing.
    const auto [used, is_new] = m_texts.try_emplace(code);
    const bool is_plainer = (text == U" " || text == U"-") && used->second != text;
    // Where glyph indices are passed as characters, the text would be those numbers and not what
    // the glyph means, so it is not kept.
    const bool learns = (used->second.empty() || is_plainer) && !text.empty() && code != 0 && !m_takesIndices;
    if (learns) used->second = text;
    // Repeated use of a known code with nothing learned does not count as growth.
    NoteGrowth(is_new || learns);
  }

 private:
  // Builds the widths, the text map and the subset anew from all the codes noted so far, so it may
  // run again after further growth.
  void Write() override {
    if (!font().Descendant()) return;
    // Glyph 0 is what a font shows for a missing character, and it has to be in each subset.
    std::set<uint32_t> glyphs{0};
    std::map<uint32_t, double> widths;
    CMap::Texts texts;
    for (const auto& [code, noted] : m_texts) {
      glyphs.insert(m_program->GlyphOfCid(code));
      widths[code] = Width(code);
      // Not the noted text itself, which may be empty; ToUnicode then falls back on the program.
      texts[code] = ToUnicode(code);
    }
    font().Descendant().Put("W", CidWidths(widths));
    if (const Obj stream = font().obj()["ToUnicode"]; stream.IsStream()) {
      stream.SetStreamData(CMap().WriteToUnicode(texts));
    }
    // A program embedded whole was already written by Grow, and one that is not embedded has
    // nothing to write.
    if (m_embedding == FontEmbedding::kSubset) WriteProgram(font(), *m_program, &glyphs);
  }

  FontProgramPtr m_program;
  FontEmbedding m_embedding;
  bool m_takesIndices;
  std::map<uint32_t, std::u32string> m_texts;  // Of the codes in use.
};

// A symbolic program answers by its built-in codes, another by the glyph name that WinAnsi gives
// the code. 0 means no glyph. The widths, HasGlyph and the subset all go through here, which keeps
// them in agreement.
uint32_t GlyphOfSimpleCode(const FontProgram& program, uint8_t code) {
  if (program.description().symbolic) return program.GlyphOfCode(code);
  return fz_glyph_name_from_win_ansi[code] ? program.GlyphNamed(fz_glyph_name_from_win_ansi[code]) : 0;
}

// Whether a Unicode font of the program would show the characters.
bool HasAll(const FontProgram& program, std::u32string_view characters) {
  // NewComposite accepts nothing but sfnt programs, so others fail whatever glyphs they have. An
  // empty list of characters passes.
  return program.IsSfnt() &&
         std::ranges::all_of(characters, [&](char32_t character) { return program.GlyphOf(character); });
}

// Its dictionary is complete from the start; only its subset grows.
class NewSimpleFont final : public SimpleFont, public GrowingFont {
 public:
  NewSimpleFont(Obj dict, FontProgramPtr program, FontEmbedding embedding)
      : SimpleFont(std::move(dict)), m_program(std::move(program)), m_embedding(embedding) {}

  // Without its program a composite font means nothing to most readers.
  std::optional<Font> UnicodeTwin(std::u32string_view characters) const override {
    if (m_embedding == FontEmbedding::kNone || !HasAll(*m_program, characters)) return std::nullopt;
    return Font::Unicode(font().document(), m_program, m_embedding);
  }

  // Only the first use of a code is growth; the text is of no interest, since the dictionary
  // already settles it.
  void NoteUse(uint32_t code, std::u32string_view) override { NoteGrowth(m_used.insert(code).second); }

 private:
  bool HasGlyph(uint32_t code, char32_t) const override { return GlyphOfSimpleCode(*m_program, code); }

  void Write() override {
    std::set<uint32_t> glyphs{0};
    // A font that nothing is known to use may yet serve content that the client wrote by hand.
    for (uint32_t code = 0; code < 256; ++code) {
      // With no use noted, the glyphs of all 256 codes stay in the subset.
      if (m_used.empty() || m_used.contains(code)) glyphs.insert(GlyphOfSimpleCode(*m_program, code));
    }
    if (m_embedding == FontEmbedding::kSubset) WriteProgram(font(), *m_program, &glyphs);
  }

  FontProgramPtr m_program;
  FontEmbedding m_embedding;
  std::set<uint32_t> m_used;
};

// Finishes a new font: a whole program is written at once, while a subset waits for the model's
// Write. The model must be both a font model and a GrowingFont, as the cache is given it in both
// roles. `arguments` go to the model's constructor after the program.
template <class Model, class... Arguments>
Font Grow(const Font& font, const FontProgramPtr& program, FontEmbedding embedding, Arguments... arguments) {
  if (embedding != FontEmbedding::kNone) ReserveProgram(font, *program);
  if (embedding == FontEmbedding::kWhole) WriteProgram(font, *program);
  const auto model = std::make_shared<Model>(font.obj(), program, arguments...);
  font.document().Attached<FontCache>().Keep(font, model, *model);
  return font;
}

Font NewComposite(Document& document, const FontProgramPtr& program, FontEmbedding embedding,
                  bool takes_indices) {
  Require(program->IsSfnt(), "A composite font needs a TrueType or OpenType font file");
  // The ToUnicode stream starts empty and is filled by UnicodeFont::Write, which looks for a
  // stream under this key.
  const Font font(document.NewIndirect(Dict{{"Type", Name("Font")},
                                            {"Subtype", Name("Type0")},
                                            {"BaseFont", Name(program->description().postscript_name)},
                                            {"Encoding", Name("Identity-H")},
                                            {"DescendantFonts", Array{NewCidFont(document, *program)}},
                                            {"ToUnicode", document.NewStream({})}}));
  // The embedding is passed twice, once for Grow itself and once for the model's constructor.
  return Grow<UnicodeFont>(font, program, embedding, embedding, takes_indices);
}

// By their glyph names, three letters of the Symbol font would be extracted as the signs of the same shape.
void NameGreekLetters(const Obj& dict) {
  // Read before ToUnicode is put into the dictionary, so that the other codes get their texts from
  // the font as it stands.
  const SimpleFont plain(dict);
  CMap::Texts texts{{'D', U"\u0394"}, {'W', U"\u03A9"}, {'m', U"\u03BC"}};
  // try_emplace leaves the three letters above as they are. By its glyph name, 'm' would be the
  // micro sign U+00B5 and not the letter U+03BC.
  for (const uint32_t code : plain.Codes()) texts.try_emplace(code, plain.ToUnicode(code));
  dict.Put("ToUnicode", dict.document().NewStream(CMap::OneByte().WriteToUnicode(texts)));
}

Font NewSimple(Document& document, const FontProgramPtr& program, FontEmbedding embedding,
               std::string_view name) {
  const FontProgram::Description& description = program->description();
  Require(!program->IsKeyedByCids(), "A font that is keyed by CIDs can only be used as a CID font");
  // Only sfnt programs are cut down to a subset here; for others the request turns into embedding
  // the whole.
  if (!program->IsSfnt() && embedding == FontEmbedding::kSubset) embedding = FontEmbedding::kWhole;
  // Widths are stored from FirstChar on: a symbolic font has 256 of them, another 224, with that
  // of 'A' (65) at index 33.
  const int first = description.symbolic ? 0 : ' ';
  std::vector<double> widths;
  for (int code = first; code < 256; ++code)
    widths.push_back(program->Advance(GlyphOfSimpleCode(*program, code)));
  const Obj dict = document.NewIndirect(Dict{
      {"Type", Name("Font")},
      {"Subtype", Name(description.format == Format::kTrueType ? "TrueType" : "Type1")},
      {"BaseFont", Name(name)},
      {"FirstChar", first},
      {"LastChar", 255},
      {"Widths", widths},
      {"FontDescriptor", NewFontDescriptor(document, *program, description.symbolic)},
  });
  // `name` may differ from the program's own, as in EmbeddedStandard, and PDF wants FontName to
  // equal BaseFont.
  dict["FontDescriptor"].Put("FontName", Name(name));
  // A symbolic font gets no Encoding, so that its built-in codes apply, as GlyphOfSimpleCode
  // assumes.
  if (!description.symbolic) dict.Put("Encoding", Name("WinAnsiEncoding"));
  if (name == NameOf(StandardFont::kSymbol) && description.symbolic) NameGreekLetters(dict);
  return Grow<NewSimpleFont>(Font(dict), program, embedding, embedding);
}

// The bare family "Times" is spelled out before the lookup. Bold and italic are then applied to
// the face found; an unknown family gives nothing.
std::optional<StandardFont> StandardFontFor(const FontRequest& request) {
  const std::optional<StandardFont> named =
      StandardFontNamed(request.family == "Times" ? "Times-Roman" : request.family);
  if (!named) return std::nullopt;
  return InStyle(*named, request.bold, request.italic);
}

// Drops line breaks, tabs and other controls below the space, which would otherwise count as
// characters that a font lacks.
std::u32string Printable(std::string_view text) {
  std::u32string characters = DecodeUtf8(text);
  std::erase_if(characters, [](char32_t character) { return character < ' '; });
  return characters;
}

// A substitution outranks the standard fonts. One that is no sfnt is used at once as a simple
// font, without a look at `needed`; an sfnt one skips the standard fonts and goes on to the
// search. A standard font is taken only if it can encode all that is needed.
Font Closest(Document& document, const FontRequest& request, const std::u32string& needed) {
  if (const FontProgramPtr substitution = SubstitutionFor(request.name)) {
    if (!substitution->IsSfnt()) return Font::Simple(document, substitution, FontEmbedding::kWhole);
  } else if (const std::optional<StandardFont> which = StandardFontFor(request)) {
    const Font font = Font::Standard(document, *which);
    if (font.CanEncode(EncodeUtf8(needed))) return font;
  }
  return Font::Unicode(document, FindClosestFont(request, needed));
}

}  // namespace

// One font per name and document, made on first request and without an embedded program. The
// comparison relies on kSymbol and what follows it in the enumeration being the fonts with
// encodings of their own.
Font Font::Standard(Document& document, StandardFont which) {
  return document.Attached<FontCache>().Shared(NameOf(which), [&] {
    const Obj dict = document.NewIndirect(
        Dict{{"Type", Name("Font")}, {"Subtype", Name("Type1")}, {"BaseFont", Name(NameOf(which))}});
    if (which < StandardFont::kSymbol) dict.Put("Encoding", Name("WinAnsiEncoding"));
    if (which == StandardFont::kSymbol) NameGreekLetters(dict);
    return Font(dict);
  });
}

Font Font::Named(Document& document, std::string_view name, bool bold, bool italic,
                 std::string_view characters) {
  return Closest(document, FontRequest::Named(name, bold, italic), Printable(characters));
}

Font Font::Like(Document& document, const Font& model, std::string_view characters) {
  const std::u32string needed = Printable(characters);
  // A subset's map of characters may lead to glyphs that it has dropped.
  const FontProgramPtr own = model.name() == model.PlainName() ? FontProgram::EmbeddedIn(model) : nullptr;
  // The space is demanded even if the characters contain none, so an empty list still tests the
  // program.
  if (own && HasAll(*own, needed + U' ')) return Unicode(document, own);
  return Closest(document, FontRequest::Like(model), needed);
}

std::optional<Font> Font::FallbackFor(char32_t character) const {
  const FontProgramPtr program = FindClosestFont(FontRequest::Like(*this), {&character, 1});
  // The closest font may still lack the character, and a font that shows a missing glyph is no
  // fallback.
  if (!program->GlyphOf(character)) return std::nullopt;
  return Unicode(document(), program);
}

// The embedding is part of the key: the same program embedded whole and as a subset makes two
// fonts.
Font Font::Unicode(Document& document, FontProgramPtr program, FontEmbedding embedding) {
  // The model keeps the program, so its address stays its own.
  const std::string key =
      Concat(reinterpret_cast<uintptr_t>(program.get()), ' ', static_cast<int>(embedding));
  return document.Attached<FontCache>().Shared(
      key, [&] { return NewComposite(document, program, embedding, false); });
}

// Not shared through the cache, so each call adds another font. Its text is encoded by glyph
// number, and NoteUse learns no texts for it.
Font Font::OfGlyphIndices(Document& document, FontProgramPtr program, FontEmbedding embedding) {
  return NewComposite(document, program, embedding, true);
}

Font Font::Simple(Document& document, FontProgramPtr program, FontEmbedding embedding) {
  return NewSimple(document, program, embedding, program->description().postscript_name);
}

// The standard name is passed on even if the program calls itself otherwise; NameGreekLetters also
// depends on it for Symbol. A substitution keeps its own name.
Font Font::EmbeddedStandard(Document& document, StandardFont which) {
  if (const FontProgramPtr substitution = SubstitutionFor(NameOf(which))) {
    return Simple(document, substitution, FontEmbedding::kWhole);
  }
  return NewSimple(document, FontProgram::Standard(which), FontEmbedding::kWhole, NameOf(which));
}

}  // namespace corvex
