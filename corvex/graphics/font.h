#pragma once

#include "sdf/obj.h"

namespace corvex {

class FontModel;
class FontProgram;
using FontProgramPtr = std::shared_ptr<const FontProgram>;

// ISO 32000-1, 9.6.2.2.
enum class StandardFont {
  kTimesRoman,
  kTimesBold,
  kTimesItalic,
  kTimesBoldItalic,
  kHelvetica,
  kHelveticaBold,
  kHelveticaOblique,
  kHelveticaBoldOblique,
  kCourier,
  kCourierBold,
  kCourierOblique,
  kCourierBoldOblique,
  kSymbol,
  kZapfDingbats,
  kLast = kZapfDingbats,
};

// Knows the usual aliases too: "Arial,Bold", "TimesNewRomanPSMT".
std::optional<StandardFont> StandardFontNamed(std::string_view name);
const char* NameOf(StandardFont font);
// Another member of its family.
StandardFont InStyle(StandardFont font, bool bold, bool italic);
// Takes "ABCDEF+" off the name of a subset (9.6.4).
std::string_view WithoutSubsetTag(std::string_view name);

enum class FontEmbedding { kSubset, kWhole, kNone };

// For vertical writing (9.7.4.3).
struct VerticalMetrics {
  double advance = -1000;
  // From the horizontal origin to the vertical one.
  Point position;
};

// One character code of a string.
struct CharCode {
  // Word spacing applies to this code alone (9.3.3).
  bool IsWordSpace() const { return code == 32 && length == 1; }

  uint32_t code = 0;
  uint32_t length = 1;  // In bytes.
  double width = 0;
};

// A view of any font dictionary (9.5). What it parses is cached with the document, and a copy is cheap.
// All metrics are in thousandths of the font size, those of Type 3 fonts too.
class Font : public ObjView {
 public:
  enum class Type { kType1, kTrueType, kMMType1, kType3, kType0, kCidType0, kCidType2 };
  // Table 123.
  enum Flag {
    kFixedPitch = 1 << 0,
    kSerif = 1 << 1,
    kSymbolic = 1 << 2,
    kNonsymbolic = 1 << 5,
    kItalic = 1 << 6,
    kAllCap = 1 << 16,
    kForceBold = 1 << 18,
  };

  // No font: `obj()` is missing.
  Font() = default;
  // Refuses what is no dictionary, and forgives everything else.
  explicit Font(Obj dict);
  bool operator==(const Font& other) const { return obj() == other.obj(); }

  // Each of these gives one font per document for the same arguments.
  static Font Standard(Document& document, StandardFont which = StandardFont::kHelvetica);
  // A standard font if the name is one's and it has all of `characters`. Otherwise the installed font that
  // comes closest, as a Unicode font. The name is a family's or a PostScript name.
  static Font Named(Document& document, std::string_view name, bool bold = false, bool italic = false,
                    std::string_view characters = {});
  // The same, for the font that is most like `model`: its own program, if that has the characters.
  static Font Like(Document& document, const Font& model, std::string_view characters = {});
  // A Unicode font like this one that has the character, if one is installed.
  std::optional<Font> FallbackFor(char32_t character) const;

  // A composite font that encodes all that a TrueType or OpenType program has (graphics/fontprogram.h).
  // Its widths and /ToUnicode follow its use, and a subset is cut anew at each save.
  static Font Unicode(Document& document, FontProgramPtr program,
                      FontEmbedding embedding = FontEmbedding::kSubset);
  // The same, but each character of the text that it encodes is a glyph index.
  static Font OfGlyphIndices(Document& document, FontProgramPtr program, FontEmbedding embedding);
  // A font of one-byte codes, in WinAnsiEncoding unless the program is symbolic.
  static Font Simple(Document& document, FontProgramPtr program, FontEmbedding embedding);
  // With the font that is drawn in its place, or the client's substitution for it.
  static Font EmbeddedStandard(Document& document, StandardFont which);

  Type type() const;
  bool IsSimple() const { return type() < Type::kType0; }
  // /BaseFont as it stands, and without the tag of a subset.
  std::string name() const;
  std::string PlainName() const;
  std::string FamilyName() const;
  std::optional<StandardFont> standard() const;
  // The CIDFont of a Type 0 font; missing for any other.
  Obj Descendant() const;
  Obj Descriptor() const;
  // The stream of the embedded program.
  Obj ProgramStream() const;
  bool IsEmbedded() const { return type() == Type::kType3 || ProgramStream().IsStream(); }

  bool Has(Flag flag) const;
  bool IsBold() const;
  bool IsItalic() const { return Has(kItalic); }
  bool IsVertical() const;
  // Always usable, whatever the descriptor says: the ascent is positive and the descent is not.
  double Ascent() const;
  double Descent() const;
  Rect BBox() const;
  double MissingWidth() const;
  double MaxWidth() const;

  // Takes the first code off a string that is not empty.
  CharCode TakeCode(ByteView& string) const;
  std::vector<CharCode> Decode(ByteView string) const;
  double Width(uint32_t code) const;
  double StringWidth(ByteView string) const;
  VerticalMetrics Vertical(uint32_t code) const;
  // The code itself in a simple font.
  uint32_t Cid(uint32_t code) const;
  // Empty where the font does not tell.
  std::u32string ToUnicode(uint32_t code) const;
  // A string as UTF-8, with U+FFFD for such codes.
  std::string ToText(ByteView string) const;
  // The codes that the font defines, in ascending order.
  std::vector<uint32_t> Codes() const;

  // Whether it has a code and, as far as can be told, a glyph; an embedded subset often has not.
  bool CanEncode(char32_t character) const;
  bool CanEncode(std::string_view text) const;
  // This font, or where only its one-byte codes keep it from showing the text, a Unicode font of its program.
  Font WidenedFor(std::string_view text) const;
  // Character by character, without shaping. One that the font lacks is an error.
  Bytes Encode(std::string_view text) const;
  // Keeps the glyphs of a string in the subset. For strings that neither Encode nor the text layout made.
  void NoteUse(ByteView string) const;

  // From glyph space to text space: /FontMatrix for a Type 3 font.
  Matrix GlyphMatrix() const;
  // The glyph description of a Type 3 font; missing if there is none.
  Obj CharProc(uint32_t code) const;

  FontModel& model() const;

 private:
  mutable std::shared_ptr<FontModel> m_model;
};

}  // namespace corvex
