/*
 * Rewrites content streams by replacing single operations and copying the others byte for byte.
 * `EditOperations` drives this: it parses the content, asks an editor about each operation and
 * stores the result if anything was replaced. `MendOperations` gives it an editor that prints
 * every operation anew within the limits of the part. `ShiftAfterCodes` and `RemoveCodes` give it
 * a `TextEditor`, which follows font and spacing through the content and changes strings code by
 * code. Such an editor carries state from one operation to the next, so it serves one content,
 * read from its start.
 */
#include "structure/pdfa/contentedit.h"

#include <cmath>

#include "content/inlineimage.h"
#include "content/pagecontent.h"
#include "sdf/objprinter.h"
#include "structure/pdfa/contentscan.h"
#include "structure/pdfa/syntax.h"

namespace corvex::pdfa {
namespace {

using Type = Obj::Type;

// Arrays are taken apart so that the numbers in them are limited too. Other operands, dictionaries
// among them, are serialized whole.
Bytes Print(Document& document, const Operand& operand, int part) {
  if (operand.type == Type::kNumber) return FormatNumber(WithinLimits(operand.number, part));
  if (operand.type != Type::kArray) return document.NewDirect(operand.ToValue()).Serialize();
  Bytes text = "[";
  for (const Operand& item : operand.items) text += Print(document, item, part) + ' ';
  return text + ']';
}

// The image becomes a stream of a scratch document for a while, so that its filters can be decoded
// and its keys changed like those of any other stream.
Bytes MendedInlineImage(Document& scratch, const Operation& operation) {
  const Obj image = scratch.NewStream({}, {}, Obj::Compression::kNone);
  for (const auto& [key, value] : scratch.NewDirect(operation.At(0, 2).ToValue()).Entries())
    image.Put(key, value);
  // The operand holds the data still encoded, as it stood in the content, so it is set raw beside
  // its Filter.
  image.SetRawStreamData(operation.Last().bytes);
  // LZW is not allowed in PDF/A. Decoding the data and setting it anew on a stream made without
  // compression does away with that filter.
  if (image["Filter"].Serialize().find("LZW") != Bytes::npos) image.SetStreamData(image.StreamData());
  if (!IsKnownIntent(image["Intent"].AsName())) image.Erase("Intent");
  Bytes text = "BI";
  for (const auto& [key, value] : image.Entries()) {
    // Without Interpolate its default of false applies, which is what the rules want.
    if (key != "Length" && key != "Interpolate")
      text += Concat(" /", AbbreviatedKey(key), ' ', value.Serialize());
  }
  return Concat(text, " ID ", image.RawStreamData(), "\nEI");
}

// Knows the text state, which is all that the operations on strings need.
class TextEditor {
 public:
  // Gives the items of a TJ array that stand for one code; `spacing` follows it, in thousandths.
  using CodeEditor = std::function<std::optional<Bytes>(const CharCode&, ByteView bytes, double spacing)>;

  TextEditor(const Content& content, const Font& font, CodeEditor edit)
      : m_resources(content.resources), m_font(font), m_edit(std::move(edit)) {}

  // `Follow` comes first, since the \" operator sets spacing that already holds for its own
  // string. The operation is replaced only if the editor changed a code in it.
  std::optional<Bytes> operator()(const Operation& operation) {
    Follow(operation);
    if (!m_state.is_in_font || !IsListed(operation.name, "Tj TJ ' \"")) return std::nullopt;
    m_hasChanged = false;
    // Whatever the operator was, the text is shown by one TJ, as its array can hold moves between
    // strings.
    const Bytes shown = Concat('[', Items(operation.Last()), "]TJ");
    if (!m_hasChanged) return std::nullopt;
    // TJ neither goes to the next line nor sets spacing, so what \" and ' do besides showing text
    // is spelled out before it.
    if (operation.code == "\""_op)
      return Concat(m_state.word_spacing, " Tw ", m_state.char_spacing, " Tc T* ", shown);
    return operation.code == "'"_op ? "T* " + shown : shown;
  }

 private:
  struct State {
    bool is_in_font = false;
    double size = 0, char_spacing = 0, word_spacing = 0;
  };

  void Follow(const Operation& operation) {
    switch (operation.code) {
      case "q"_op: return m_saved.push_back(m_state);
      case "Q"_op:
        // A Q without its q changes nothing here.
        if (m_saved.empty()) return;
        m_state = m_saved.back();
        return m_saved.pop_back();
      // The name of the font is the first of two operands, and the size is the last.
      case "Tf"_op: return SetFont(m_resources["Font"][operation.At(0, 2).bytes], operation.Last().number);
      case "gs"_op:
        if (const Obj font = m_resources["ExtGState"][operation.Last().bytes]["Font"])
          SetFont(font.At(0), font.At(1).AsNumber());
        return;
      case "Tc"_op: m_state.char_spacing = operation.Last().number; return;
      case "Tw"_op: m_state.word_spacing = operation.Last().number; return;
      case "\""_op:
        m_state.word_spacing = operation.At(0, 3).number;
        m_state.char_spacing = operation.At(1, 3).number;
    }
  }

  void SetFont(const Obj& font, double size) {
    // Fonts are compared as objects, not by resource name, because one font can have several
    // names.
    m_state.is_in_font = font.Identity() == m_font.obj().Identity();
    m_state.size = size;
  }

  Bytes Items(const Operand& operand) {
    // Moves that stood in the array are kept between the strings.
    if (operand.type == Type::kNumber) return Concat(' ', operand.number, ' ');
    // `kept` gathers unchanged codes so that they form one string. For ABC with B edited, the loop
    // writes A as a string, then the edit, then C as a string.
    Bytes items, kept;
    for (const Operand& item : operand.items) items += Items(item);
    for (ByteView rest = operand.bytes; !rest.empty();) {
      const ByteView before = rest;
      const CharCode code = m_font.TakeCode(rest);
      const ByteView bytes = before.substr(0, code.length);
      const double spacing = m_state.char_spacing + (code.IsWordSpace() ? m_state.word_spacing : 0);
      // Spacing is in text units, and the division by the size makes thousandths of it: 0.5 at
      // size 10 is 50. Size 0 gives 0 instead of a division by zero.
      if (const auto edited = m_edit(code, bytes, m_state.size ? 1000 * spacing / m_state.size : 0)) {
        items += Concat(kept.empty() ? "" : HexString(std::exchange(kept, {})), *edited);
        m_hasChanged = true;
      } else {
        kept += bytes;
      }
    }
    return kept.empty() ? items : items + HexString(kept);
  }

  Obj m_resources;
  Font m_font;
  CodeEditor m_edit;
  State m_state;
  std::vector<State> m_saved;
  bool m_hasChanged = false;
};

// `editor` gives what is to stand in place of an operation, or nothing to keep it.
void EditOperations(const Content& content,
                    const std::function<std::optional<Bytes>(const Operation&)>& editor) {
  const Bytes data = content.Data();
  Bytes edited;
  bool has_changed = false;
  ContentParser parser(data);
  for (size_t start = 0; const Operation* operation = parser.Next(); start = parser.position()) {
    // An empty replacement removes the operation, whereas no replacement keeps it. The two must
    // not be confused.
    const std::optional<Bytes> replacement = editor(*operation);
    has_changed |= replacement.has_value();
    // The span runs from the end of the previous operation, so white space and comments between
    // operations are copied along.
    edited += replacement ? Concat('\n', *replacement, ' ') : data.substr(start, parser.position() - start);
  }
  if (!has_changed) return;
  // A form or glyph holds its own data. A page may have an array of streams, which one new stream
  // replaces.
  if (content.holder.IsStream()) return content.holder.SetStreamData(edited);
  content.holder.Put("Contents", content.holder.document().NewStream(edited));
}

}  // namespace

double WithinLimits(double number, int part) {
  // Numbers too close to zero become 0 before anything else is tested.
  if (std::abs(number) < kMinReal) return 0;
  // Large numbers are written as integers, which have the wider range.
  constexpr double kLargestExact = 2147483520;
  const bool is_real_too_large = part == 1 && std::abs(number) > kMaxRealOfPart1;
  // Rounding comes before the clamp, which holds for every part: 3000000000 becomes 2147483520,
  // the largest single-precision number below 2 to the power of 31.
  return std::clamp(is_real_too_large ? std::round(number) : number, -kLargestExact, kLargestExact);
}

void MendOperations(const Content& content, int part) {
  const DocumentPtr scratch = Document::Create();
  // The editor returns a text for each operation, so content with any operation at all is written
  // anew.
  EditOperations(content, [&](const Operation& operation) -> Bytes {
    if (!IsKnownOperator(operation.name)) return "";
    if (operation.code == "BI"_op) return MendedInlineImage(*scratch, operation);
    if (operation.code == "ri"_op && !IsKnownIntent(operation.Last().bytes))
      return "/RelativeColorimetric ri";
    Bytes text;
    for (const Operand& operand : operation.operands) text += Print(*scratch, operand, part) + ' ';
    return text += operation.name;
  });
}

void ShiftAfterCodes(const Content& content, const Font& font, const std::map<uint32_t, double>& shifts) {
  const auto shift = [&](const CharCode& code, ByteView bytes, double) -> std::optional<Bytes> {
    const auto found = shifts.find(code.code);
    if (found == shifts.end()) return std::nullopt;
    // TJ subtracts its numbers from the position, hence the minus: a shift of 20 is written as -20
    // and moves the following text on by 20 thousandths. The code itself stays, and its spacing
    // with it.
    return Concat(HexString(bytes), -found->second, ' ');
  };
  EditOperations(content, TextEditor(content, font, shift));
}

void RemoveCodes(const Content& content, const Font& font, const std::set<uint32_t>& codes) {
  const auto remove = [&](const CharCode& code, ByteView, double spacing) -> std::optional<Bytes> {
    if (!codes.contains(code.code)) return std::nullopt;
    // With the code gone, its advance and its spacing must both be made up for. A width of 500 and
    // a spacing of 50 give -550.
    return Concat(' ', -(font.IsVertical() ? font.Vertical(code.code).advance : code.width) - spacing, ' ');
  };
  EditOperations(content, TextEditor(content, font, remove));
}

}  // namespace corvex::pdfa
