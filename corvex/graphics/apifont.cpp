/*
 * Exports fonts, shaped text and the list of system fonts through a C interface, each function
 * handing a handler and its arguments to Serve or a relative of it. Fonts from objects pass the
 * check in CreateFromObj, which the type query and CreateLike use too; fonts from files load a
 * FontProgram and choose how it is embedded. The helpers that fetch the embedded program, the
 * descendant or the units per em settle the document before they read the font. A shaped text is
 * made from a font but has a handle of its own, with its own call to destroy it.
 */
#include "base/files.h"
#include "base/iterator.h"
#include "corvex/font.h"
#include "graphics/fontprogram.h"
#include "graphics/owned.h"
#include "graphics/shapedtext.h"
#include "graphics/systemfonts.h"
#include "sdf/objhandles.h"

using namespace corvex;

namespace {

// Callers send these as the numbers 0 and 1, so a new value has to go at the end, with kLast moved
// to it.
enum class CidEncoding { kUnicode, kGlyphIndices, kLast = kGlyphIndices };

// One past the last standard font, so it clashes with none of them; it shifts if StandardFont
// grows.
constexpr int kNotStandard = static_cast<int>(StandardFont::kLast) + 1;

// Without embed, subset has no effect.
FontEmbedding EmbeddingFor(bool embed, bool subset) {
  return !embed ? FontEmbedding::kNone : subset ? FontEmbedding::kSubset : FontEmbedding::kWhole;
}

// Type may be missing if BaseFont or CharProcs is there. CharProcs counts because a Type 3 font
// has its glyphs in it and needs no BaseFont.
Owned<Font> CreateFromObj(const Obj& dict) {
  Require(dict["Type"].IsName("Font") || dict["BaseFont"] || dict["CharProcs"],
          "The object is not a font dictionary");
  return {Font(dict)};
}

Owned<Font> CreateNamed(Document& document, std::string_view name, std::string_view characters) {
  Require(!name.empty(), "A font name is needed");
  return {Font::Named(document, name, false, false, characters)};
}

// The handle of a font, of its dictionary or of a descriptor.
Owned<Font> CreateLike(Document& document, AnyHandle from, std::string_view characters) {
  Obj source = Resolve<ObjHandle>(from).obj;
  // The source can belong to another document than the one the new font goes to, so a share of its
  // document is kept before anything is read from it.
  Call::Keep(source.document().Share());
  // FontName belongs to descriptors, not to font dictionaries. A descriptor gets a direct
  // dictionary around it, made in its own document, and the Type entry lets this pass the check in
  // CreateFromObj.
  if (source["FontName"]) {
    source = source.document().NewDirect(Dict{{"Type", Name("Font")}, {"FontDescriptor", source}});
  }
  return {Font::Like(document, CreateFromObj(source).value, characters)};
}

Owned<Font> CreateSimple(Document& document, const std::string& path, bool embed, bool subset) {
  return {Font::Simple(document, FontProgram::Load(ReadFile(path)), EmbeddingFor(embed, subset))};
}

Owned<Font> CreateComposite(Document& document, const std::string& path, bool embed, bool subset,
                            CidEncoding encoding, uint32_t face) {
  // Both functions need the same signature for this choice to compile. The face picks one font out
  // of a collection file.
  const auto create = encoding == CidEncoding::kUnicode ? Font::Unicode : Font::OfGlyphIndices;
  return {create(document, FontProgram::Load(ReadFile(path), face), EmbeddingFor(embed, subset))};
}

// The flag is a template argument, so each instance is a handler that takes only the font.
template <Font::Flag kFlag>
bool HasFlag(const Font& font) {
  return font.Has(kFlag);
}

std::shared_ptr<Iterator> IterateCodes(const Font& font) {
  return Iterate<int32_t>(font.Codes());
}

// Settle has to come before the read: what is asked for is the stream that the font has once the
// document is settled, and one fetched earlier could be out of date.
Obj CurrentProgram(const Font& font) {
  font.document().Settle();
  return font.ProgramStream();
}

Obj CurrentDescendant(const Font& font) {
  font.document().Settle();
  return font.Descendant();
}

// An embedded program tells its own em, often 2048 in TrueType fonts. Without one the answer is
// 1000, the units to the em in which PDF gives glyph widths for all but Type 3 fonts.
int UnitsPerEm(const Font& font) {
  font.document().Settle();
  const FontProgramPtr program = FontProgram::EmbeddedIn(font);
  return program ? program->description().units_per_em : 1000;
}

// Hands back the font it was given, so that check and call fit in one expression; the reference is
// good only as long as the argument.
const Font& RequireType3(const Font& font) {
  Require(font.type() == Font::Type::kType3, "The font is not a Type 3 font");
  return font;
}

// The order is position x, position y, advance, and the tuple in VLM_FontGetVerticalAdvance has to
// match it. All three are doubles, so a mix-up would compile and fill the wrong outputs.
std::array<double, 3> VerticalAdvance(const Font& font, uint32_t code) {
  const VerticalMetrics metrics = font.Vertical(code);
  return {metrics.position.x, metrics.position.y, metrics.advance};
}

// Indexes start at 0, so of three glyphs the last is 2. CheckedIndex has to see the index before
// it is used.
uint32_t GlyphAt(const ShapedText& text, size_t index) {
  return text.glyphs()[CheckedIndex(index, text.glyphs().size(), "Glyph")].code;
}

// The line break goes before each family but the first: A and B give two lines with no break at
// the end, and no fonts give an empty text.
std::string ListFamilies() {
  std::string list;
  for (const std::string& family : InstalledFontFamilies()) list += (list.empty() ? "" : "\n") + family;
  return list;
}

}  // namespace

VLM_Exception VLM_FontCreateFromObj(VLM_Obj font_dict, VLM_Font* result) {
  return Serve(result, CreateFromObj, font_dict);
}

VLM_Exception VLM_FontCreate(VLM_PDFDoc doc, int32_t type, VLM_Font* result) {
  return Serve(
      result, [](Document& document, StandardFont which) { return Owned{Font::Standard(document, which)}; },
      doc, type);
}

VLM_Exception VLM_FontCreateAndEmbed(VLM_PDFDoc doc, int32_t type, VLM_Font* result) {
  return Serve(
      result,
      [](Document& document, StandardFont which) { return Owned{Font::EmbeddedStandard(document, which)}; },
      doc, type);
}

// The handle in from may be that of a font, a dictionary or a descriptor. It is therefore
// captured, not passed to Serve with the other arguments, so that CreateLike can resolve it
// itself.
VLM_Exception VLM_FontCreateFromFontDescriptor(VLM_PDFDoc doc, VLM_Font from, VLM_UString char_set,
                                               VLM_Font* result) {
  return Serve(
      result,
      [&](Document& document, std::string_view characters) { return CreateLike(document, from, characters); },
      doc, char_set);
}

VLM_Exception VLM_FontCreateFromName(VLM_PDFDoc doc, const char* name, VLM_UString char_set,
                                     VLM_Font* result) {
  return Serve(result, CreateNamed, doc, name, char_set);
}

VLM_Exception VLM_FontCreateTrueTypeFont(VLM_PDFDoc doc, VLM_UString font_path, VLM_Bool embed,
                                         VLM_Bool subset, VLM_Font* result) {
  return Serve(result, CreateSimple, doc, font_path, embed, subset);
}

VLM_Exception VLM_FontCreateCIDTrueTypeFont(VLM_PDFDoc doc, VLM_UString font_path, VLM_Bool embed,
                                            VLM_Bool subset, int32_t encoding, uint32_t ttc_font_index,
                                            VLM_Font* result) {
  return Serve(result, CreateComposite, doc, font_path, embed, subset, encoding, ttc_font_index);
}

// There is no choice of a subset here: the false means that the program goes in whole or not at
// all.
VLM_Exception VLM_FontCreateType1Font(VLM_PDFDoc doc, VLM_UString font_path, VLM_Bool embed,
                                      VLM_Font* result) {
  return Serve(result, CreateSimple, doc, font_path, embed, false);
}

VLM_Exception VLM_FontDestroy(VLM_Font handle) {
  return ServeDisown(handle);
}

VLM_Exception VLM_FontGetType(VLM_Font font, int32_t* result) {
  return Serve(result, &Font::type, font);
}

VLM_Exception VLM_FontIsSimple(VLM_Font font, VLM_Bool* result) {
  return Serve(result, &Font::IsSimple, font);
}

// Makes a Font only to ask for its type, so an object that CreateFromObj refuses is refused here
// as well.
VLM_Exception VLM_FontGetTypeFromObj(VLM_Obj font_dict, int32_t* result) {
  return Serve(
      result, [](const Obj& dict) { return CreateFromObj(dict).value.type(); }, font_dict);
}

VLM_Exception VLM_FontGetSDFObj(VLM_Font font, VLM_Obj* result) {
  return Serve(result, &ObjView::obj, font);
}

VLM_Exception VLM_FontGetDescriptor(VLM_Font font, VLM_Obj* result) {
  return Serve(result, &Font::Descriptor, font);
}

VLM_Exception VLM_FontGetName(VLM_Font font, const char** result) {
  return Serve(result, &Font::name, font);
}

VLM_Exception VLM_FontGetFamilyName(VLM_Font font, const char** result) {
  return Serve(result, &Font::FamilyName, font);
}

VLM_Exception VLM_FontIsFixedWidth(VLM_Font font, VLM_Bool* result) {
  return Serve(result, HasFlag<Font::kFixedPitch>, font);
}

VLM_Exception VLM_FontIsSerif(VLM_Font font, VLM_Bool* result) {
  return Serve(result, HasFlag<Font::kSerif>, font);
}

VLM_Exception VLM_FontIsSymbolic(VLM_Font font, VLM_Bool* result) {
  return Serve(result, HasFlag<Font::kSymbolic>, font);
}

VLM_Exception VLM_FontIsItalic(VLM_Font font, VLM_Bool* result) {
  return Serve(result, HasFlag<Font::kItalic>, font);
}

VLM_Exception VLM_FontIsAllCap(VLM_Font font, VLM_Bool* result) {
  return Serve(result, HasFlag<Font::kAllCap>, font);
}

VLM_Exception VLM_FontIsForceBold(VLM_Font font, VLM_Bool* result) {
  return Serve(result, HasFlag<Font::kForceBold>, font);
}

VLM_Exception VLM_FontIsHorizontalMode(VLM_Font font, VLM_Bool* result) {
  return Serve(
      result, [](const Font& f) { return !f.IsVertical(); }, font);
}

// A font that is not one of the standard ones gives kNotStandard and is no error.
VLM_Exception VLM_FontGetStandardType1FontType(VLM_Font font, int32_t* result) {
  return Serve(
      result, [](const Font& f) { return f.standard() ? static_cast<int>(*f.standard()) : kNotStandard; },
      font);
}

VLM_Exception VLM_FontGetWidth(VLM_Font font, uint32_t char_code, double* result) {
  return Serve(result, &Font::Width, font, char_code);
}

VLM_Exception VLM_FontGetMaxWidth(VLM_Font font, double* result) {
  return Serve(result, &Font::MaxWidth, font);
}

VLM_Exception VLM_FontGetMissingWidth(VLM_Font font, double* result) {
  return Serve(result, &Font::MissingWidth, font);
}

VLM_Exception VLM_FontGetBBox(VLM_Font font, VLM_Rect* result) {
  return Serve(result, &Font::BBox, font);
}

VLM_Exception VLM_FontGetAscent(VLM_Font font, double* result) {
  return Serve(result, &Font::Ascent, font);
}

VLM_Exception VLM_FontGetDescent(VLM_Font font, double* result) {
  return Serve(result, &Font::Descent, font);
}

VLM_Exception VLM_FontGetVerticalAdvance(VLM_Font font, uint32_t char_code, double* pos_vect_x,
                                         double* pos_vect_y, double* result) {
  return Serve(std::tuple(pos_vect_x, pos_vect_y, result), VerticalAdvance, font, char_code);
}

VLM_Exception VLM_FontGetCharCodeIterator(VLM_Font font, VLM_Iterator* result) {
  return Serve(result, IterateCodes, font);
}

VLM_Exception VLM_FontGetDescendant(VLM_Font font, VLM_Font* result) {
  return Serve(result, CurrentDescendant, font);
}

VLM_Exception VLM_FontMapToCID(VLM_Font font, uint32_t char_code, uint32_t* result) {
  return Serve(result, &Font::Cid, font, char_code);
}

// This and the glyph stream below refuse other fonts before they reach GlyphMatrix or CharProc.
VLM_Exception VLM_FontGetType3FontMatrix(VLM_Font font, VLM_Matrix2D* result) {
  return Serve(
      result, [](const Font& f) { return RequireType3(f).GlyphMatrix(); }, font);
}

VLM_Exception VLM_FontGetType3GlyphStream(VLM_Font font, uint32_t char_code, VLM_Obj* result) {
  return Serve(
      result, [](const Font& f, uint32_t code) { return RequireType3(f).CharProc(code); }, font, char_code);
}

VLM_Exception VLM_FontIsEmbedded(VLM_Font font, VLM_Bool* result) {
  return Serve(result, &Font::IsEmbedded, font);
}

// CurrentProgram comes first, so the descriptor is read from a settled document. Without an
// embedded program the name is an empty text.
VLM_Exception VLM_FontGetEmbeddedFontName(VLM_Font font, const char** result) {
  return Serve(
      result, [](const Font& f) { return CurrentProgram(f) ? f.Descriptor()["FontName"].AsText() : ""; },
      font);
}

VLM_Exception VLM_FontGetEmbeddedFont(VLM_Font font, VLM_Obj* result) {
  return Serve(result, CurrentProgram, font);
}

VLM_Exception VLM_FontGetEmbeddedFontBufSize(VLM_Font font, int32_t* result) {
  return Serve(
      result, [](const Font& f) { return CurrentProgram(f).StreamData().size(); }, font);
}

VLM_Exception VLM_FontGetUnitsPerEm(VLM_Font font, uint16_t* result) {
  return Serve(result, UnitsPerEm, font);
}

// Goes by the descriptor's key alone. PDF puts Type 1 programs under FontFile and TrueType under
// FontFile2, so both give false; FontFile3 is for compact and OpenType programs.
VLM_Exception VLM_FontIsCFF(VLM_Font font, VLM_Bool* result) {
  return Serve(
      result, [](const Font& f) { return f.Descriptor()["FontFile3"].IsStream(); }, font);
}

VLM_Exception VLM_FontGetShapedText(VLM_Font font, VLM_UString text_to_shape, VLM_ShapedText* result) {
  return Serve(
      result, [](const Font& f, const std::string& text) { return ShapedText(f, text); }, font,
      text_to_shape);
}

// The scale is one constant for all shaped texts, so the result is the same whichever handle is
// given.
VLM_Exception VLM_ShapedTextGetScale(VLM_ShapedText self, double* result) {
  return Serve(
      result, [](const ShapedText&) { return ShapedText::kScale; }, self);
}

VLM_Exception VLM_ShapedTextGetShapingStatus(VLM_ShapedText self, int32_t* result) {
  return Serve(result, &ShapedText::status, self);
}

VLM_Exception VLM_ShapedTextGetFailureReason(VLM_ShapedText self, int32_t* result) {
  return Serve(result, &ShapedText::failure, self);
}

VLM_Exception VLM_ShapedTextGetText(VLM_ShapedText self, VLM_UString* result) {
  return Serve(result, &ShapedText::text, self);
}

VLM_Exception VLM_ShapedTextGetNumGlyphs(VLM_ShapedText self, int32_t* result) {
  return Serve(
      result, [](const ShapedText& text) { return text.glyphs().size(); }, self);
}

VLM_Exception VLM_ShapedTextGetGlyph(VLM_ShapedText self, size_t index, uint32_t* result) {
  return Serve(result, GlyphAt, self, index);
}

VLM_Exception VLM_ShapedTextGetGlyphXPos(VLM_ShapedText self, size_t index, double* result) {
  return Serve(
      result, [](const ShapedText& text, size_t i) { return text.PositionOf(i).x; }, self, index);
}

VLM_Exception VLM_ShapedTextGetGlyphYPos(VLM_ShapedText self, size_t index, double* result) {
  return Serve(
      result, [](const ShapedText& text, size_t i) { return text.PositionOf(i).y; }, self, index);
}

// A shaped text is returned by value and not as an Owned, so it ends in ServeDestroy and not in
// the ServeDisown that fonts use.
VLM_Exception VLM_ShapedTextDestroy(VLM_ShapedText handle) {
  return ServeDestroy<ShapedText>(handle);
}

VLM_Exception VLM_CorvexAddFontSubstFromName(const char* fontname, VLM_UString fontpath, VLM_Bool* result) {
  return Serve(result, AddFontSubstitution, fontname, fontpath);
}

VLM_Exception VLM_CorvexGetSystemFontList(VLM_UString* result) {
  return Serve(result, ListFamilies);
}
