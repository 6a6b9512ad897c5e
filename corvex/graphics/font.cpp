/*
 * Answers questions about a font dictionary. What the dictionary states outright, such as names,
 * type and descriptor, is read from it at each call; what needs parsing, such as codes, widths and
 * text, is passed on to the FontModel that the document's FontCache supplies. Strings are read by
 * taking one code after another off the front of a view, and Encode goes the other way, noting
 * each code it uses with the model.
 */
#include "graphics/font.h"

#include "base/mupdf.h"
#include "graphics/fontcache.h"
#include "graphics/fontprogram.h"
#include "graphics/simplefont.h"
#include "graphics/systemfonts.h"
#include "sdf/entry.h"

namespace corvex {
namespace {

// In the order of StandardFont, since positions are cast to its members and back. Each family of
// four runs regular, bold, italic, bold italic, which InStyle counts on.
constexpr std::array kStandardNames{
    "Times-Roman", "Times-Bold",     "Times-Italic",      "Times-BoldItalic",
    "Helvetica",   "Helvetica-Bold", "Helvetica-Oblique", "Helvetica-BoldOblique",
    "Courier",     "Courier-Bold",   "Courier-Oblique",   "Courier-BoldOblique",
    "Symbol",      "ZapfDingbats"};

// In the order of Font::Type.
constexpr EnumEntry<Font::Type, 7> kSubtype{
    "Subtype", {"Type1", "TrueType", "MMType1", "Type3", "Type0", "CIDFontType0", "CIDFontType2"}};

constexpr size_t kSubsetTagLength = 6;

}  // namespace

std::optional<StandardFont> StandardFontNamed(std::string_view name) {
  // The C function needs a terminated string, and its result may point into this copy, which
  // therefore has to outlive the search. Searching for a string_view compares the text and not the
  // pointers.
  const std::string given(name);
  const auto found = std::ranges::find(kStandardNames, std::string_view(pdf_clean_font_name(given.c_str())));
  if (found == kStandardNames.end()) return std::nullopt;
  return static_cast<StandardFont>(found - kStandardNames.begin());
}

const char* NameOf(StandardFont font) {
  return kStandardNames.at(static_cast<size_t>(font));
}

StandardFont InStyle(StandardFont font, bool bold, bool italic) {
  if (font >= StandardFont::kSymbol) return font;
  // Rounds down to the regular member of the family, then adds the style: Helvetica-Bold is 5, its
  // family starts at 4, and italic alone gives 6, Helvetica-Oblique.
  return static_cast<StandardFont>(static_cast<int>(font) / 4 * 4 + bold + 2 * italic);
}

std::string_view WithoutSubsetTag(std::string_view name) {
  // The first plus sign must be the seventh character: "ABCDEF+Arial" becomes "Arial", but
  // "AB+Arial" stays whole. The result is a view into the argument.
  return name.find('+') == kSubsetTagLength ? name.substr(kSubsetTagLength + 1) : name;
}

Font::Font(Obj dict) : ObjView(std::move(dict)) {
  Require(obj().IsDict(), "The object is not a font dictionary");
}

FontModel& Font::model() const {
  Require(obj().Exists(), "No font has been set");
  // The handle and its later copies hold on to this model even after the cache has dropped it. A
  // Font made anew from the dictionary asks the cache again.
  if (!m_model) m_model = document().Attached<FontCache>().ModelOf(*this);
  return *m_model;
}

Font::Type Font::type() const {
  return kSubtype.Get(obj());
}

std::string Font::name() const {
  const Obj base = obj()["BaseFont"];
  return (base ? base : Descriptor()["FontName"] ? Descriptor()["FontName"] : obj()["Name"]).AsText();
}

std::string Font::PlainName() const {
  return std::string(WithoutSubsetTag(name()));
}

std::string Font::FamilyName() const {
  const std::string stated = Descriptor()["FontFamily"].AsText();
  return stated.empty() ? FontRequest::Named(name()).family : stated;
}

std::optional<StandardFont> Font::standard() const {
  return type() <= Type::kMMType1 ? StandardFontNamed(name()) : std::nullopt;
}

Obj Font::Descendant() const {
  const Obj fonts = obj()["DescendantFonts"];
  // Accepts the CIDFont itself in place of the array around it.
  const Obj first = fonts.IsArray() && fonts.size() > 0 ? fonts.At(0) : fonts;
  return first.IsDict() ? first : Obj();
}

Obj Font::Descriptor() const {
  // A Type 0 font has its descriptor in its CIDFont.
  const Obj descriptor = (type() == Type::kType0 ? Descendant() : obj())["FontDescriptor"];
  return descriptor.IsDict() ? descriptor : Obj();
}

Obj Font::ProgramStream() const {
  const Obj descriptor = Descriptor();
  for (const char* key : {"FontFile", "FontFile2", "FontFile3"}) {
    if (Obj stream = descriptor[key]; stream.IsStream()) return stream;
  }
  return {};
}

bool Font::Has(Flag flag) const {
  return model().style().flags & flag;
}

bool Font::IsBold() const {
  return model().style().bold;
}

bool Font::IsVertical() const {
  return model().IsVertical();
}

double Font::Ascent() const {
  return model().style().ascent;
}

double Font::Descent() const {
  return model().style().descent;
}

Rect Font::BBox() const {
  if (type() == Type::kType3)
    return (GlyphMatrix() * Matrix::Scaling(1000, 1000)).Apply(obj()["FontBBox"].AsRect());
  const Rect stated = Descriptor()["FontBBox"].AsRect();
  return stated.IsEmpty() && standard() ? FontProgram::Standard(*standard())->description().bbox : stated;
}

double Font::MissingWidth() const {
  // The default is in the descriptor for a simple font, but in /DW of the CIDFont, or else 1000,
  // for a composite one.
  if (IsSimple()) return Descriptor()["MissingWidth"].AsNumber();
  return (type() == Type::kType0 ? Descendant() : obj())["DW"].AsNumber(1000);
}

double Font::MaxWidth() const {
  double widest = Descriptor()["MaxWidth"].AsNumber();
  // Without a positive /MaxWidth every code of the font is measured, which is far slower.
  if (widest > 0) return widest;
  for (const uint32_t code : Codes()) widest = std::max(widest, Width(code));
  return widest > 0 ? widest : MissingWidth();
}

CharCode Font::TakeCode(ByteView& string) const {
  return model().TakeCode(string);
}

std::vector<CharCode> Font::Decode(ByteView string) const {
  // The loop ends because each TakeCode shortens the view; a model that took no bytes would keep
  // it running.
  std::vector<CharCode> codes;
  while (!string.empty()) codes.push_back(TakeCode(string));
  return codes;
}

double Font::Width(uint32_t code) const {
  return model().Width(code);
}

double Font::StringWidth(ByteView string) const {
  double width = 0;
  while (!string.empty()) width += TakeCode(string).width;
  return width;
}

VerticalMetrics Font::Vertical(uint32_t code) const {
  return model().Vertical(code);
}

uint32_t Font::Cid(uint32_t code) const {
  return model().Cid(code);
}

std::u32string Font::ToUnicode(uint32_t code) const {
  return model().ToUnicode(code);
}

std::string Font::ToText(ByteView string) const {
  std::string text;
  while (!string.empty()) {
    const std::u32string characters = ToUnicode(TakeCode(string).code);
    text += characters.empty() ? "\uFFFD" : EncodeUtf8(characters);
  }
  return text;
}

std::vector<uint32_t> Font::Codes() const {
  return model().Codes();
}

bool Font::CanEncode(char32_t character) const {
  return model().CodeFor(character).has_value();
}

bool Font::CanEncode(std::string_view text) const {
  // An empty text counts as encodable, so WidenedFor returns the font itself for it.
  return std::ranges::all_of(DecodeUtf8(text), [&](char32_t character) { return CanEncode(character); });
}

Font Font::WidenedFor(std::string_view text) const {
  // Without a twin the font comes back unchanged, so the result may still lack some of the
  // characters.
  return CanEncode(text) ? *this : model().UnicodeTwin(DecodeUtf8(text)).value_or(*this);
}

Bytes Font::Encode(std::string_view text) const {
  Bytes string;
  for (const char32_t character : DecodeUtf8(text)) {
    const std::optional<uint32_t> code = model().CodeFor(character);
    // The first missing character ends the call, though the uses noted for those before it remain.
    // The euro sign is reported as U+20AC.
    if (!code) {
      char number[16];
      std::snprintf(number, sizeof number, "U+%04X", static_cast<unsigned>(character));
      Fail("The font ", PlainName(), " has no glyph for the character ", number);
    }
    model().NoteUse(*code, {&character, 1});
    string += model().BytesOf(*code);
  }
  return string;
}

void Font::NoteUse(ByteView string) const {
  while (!string.empty()) model().NoteUse(TakeCode(string).code, {});
}

Matrix Font::GlyphMatrix() const {
  const Obj matrix = obj()["FontMatrix"];
  return type() == Type::kType3 && matrix.IsArray() ? matrix.AsMatrix() : Matrix::Scaling(0.001, 0.001);
}

Obj Font::CharProc(uint32_t code) const {
  // Glyph descriptions are found by glyph name, which the model of a simple font supplies for its
  // one-byte codes.
  const auto* simple = dynamic_cast<const SimpleFont*>(&model());
  const Obj stream = simple && code < 256 ? obj()["CharProcs"][simple->GlyphName(code)] : Obj();
  return stream.IsStream() ? stream : Obj();
}

}  // namespace corvex
