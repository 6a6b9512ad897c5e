/*
 * Writes MuPDF objects as PDF syntax to the end of a byte buffer, recursing through direct arrays
 * and dictionaries. What happens at a reference is left to the caller's callback, which is given
 * the printer and can print on through it. Tokens are spaced only where they would run together,
 * judged by the last byte in the buffer. Strings pass through `encrypt` when it is set, except the
 * contents of a signature.
 */
#include "sdf/objprinter.h"

#include <charconv>
#include <cmath>

#include "base/mupdf.h"

namespace corvex {
namespace {

constexpr int kMaxResolvedReferences = 200;

bool IsDelimiter(char byte) {
  return std::string_view("()<>[]{}/%").find(byte) != std::string_view::npos;
}

bool IsPrintable(unsigned char byte) {
  return byte >= ' ' && byte < 0x7F;
}

// Takes an unsigned byte so that the shift gives 0 to 15 for bytes above 0x7F too: 0xE9 becomes
// E9.
void AppendHex(Bytes& out, unsigned char byte) {
  constexpr char kDigits[] = "0123456789ABCDEF";
  out += kDigits[byte >> 4];
  out += kDigits[byte & 15];
}

ByteView BytesOf(fz_context* context, pdf_obj* string) {
  return {pdf_to_str_buf(context, string), pdf_to_str_len(context, string)};
}

}  // namespace

// MuPDF's tests and getters cannot fail on a direct object, so they are called without Mu below.

ObjPrinter::ObjPrinter(Bytes& out, PrintReference print_reference)
    : m_context(MuContext()), m_out(out), m_printReference(std::move(print_reference)) {}

void ObjPrinter::Print(pdf_obj* value) {
  // References are tested first, because MuPDF's type tests look through them and would report the
  // type of the target.
  if (pdf_is_indirect(m_context, value)) {
    m_printReference(*this, value);
  } else if (pdf_is_name(m_context, value)) {
    PrintName(pdf_to_name(m_context, value));
  } else if (pdf_is_int(m_context, value)) {
    // The longest 64-bit integer takes 20 characters with its sign.
    char digits[24];
    PrintToken({digits, std::to_chars(digits, std::end(digits), pdf_to_int64(m_context, value)).ptr});
  } else if (pdf_is_real(m_context, value)) {
    PrintReal(pdf_to_real(m_context, value));
  } else if (pdf_is_dict(m_context, value)) {
    m_out += "<<";
    PrintEntries(value);
    m_out += ">>";
  } else if (pdf_is_array(m_context, value)) {
    m_out += '[';
    for (int i = 0, count = pdf_array_len(m_context, value); i < count; ++i)
      Print(pdf_array_get(m_context, value, i));
    m_out += ']';
  } else if (pdf_is_string(m_context, value)) {
    const ByteView bytes = BytesOf(m_context, value);
    encrypt ? PrintString(encrypt(bytes)) : PrintString(bytes);
  } else {
    // Whatever matched no test above is printed as null.
    PrintToken(value == PDF_TRUE ? "true" : value == PDF_FALSE ? "false" : "null");
  }
}

void ObjPrinter::PrintEntries(pdf_obj* dict, std::initializer_list<std::string_view> omitted) {
  for (int i = 0, count = pdf_dict_len(m_context, dict); i < count; ++i) {
    const std::string_view key = pdf_to_name(m_context, pdf_dict_get_key(m_context, dict, i));
    if (std::ranges::find(omitted, key) != omitted.end()) continue;
    PrintName(key);
    pdf_obj* value = pdf_dict_get_val(m_context, dict, i);
    // A signature's contents are always hexadecimal and bypass `encrypt`, as PDF leaves them out
    // of encryption.
    if (key == "Contents" && IsSignatureDictionary(dict)) {
      m_out += HexString(BytesOf(m_context, value));
    } else {
      Print(value);
    }
  }
}

// After "/Count" the number 5 needs a space, giving "/Count 5", but after "[" it needs none.
void ObjPrinter::PrintToken(std::string_view token) {
  // A solidus is the empty name, which the token must not continue.
  if (!m_out.empty() && m_out.back() != '\n' && (!IsDelimiter(m_out.back()) || m_out.back() == '/'))
    m_out += ' ';
  m_out += token;
}

void ObjPrinter::PrintName(std::string_view name) {
  m_out += '/';
  for (const char byte : name) {
    // Setting bit 0x20 turns capitals into small letters, so one range covers both: 'A' is 0x41
    // and becomes 0x61.
    const bool is_letter = (byte | 0x20) >= 'a' && (byte | 0x20) <= 'z';
    if (is_letter || (IsPrintable(byte) && byte != ' ' && byte != '#' && !IsDelimiter(byte))) {
      m_out += byte;
    } else {
      // A space, for example, turns "A B" into "/A#20B".
      AppendHex(m_out += '#', byte);
    }
  }
}

void ObjPrinter::PrintString(ByteView bytes) {
  // One byte outside this set puts the whole string in hexadecimal. That includes a carriage
  // return, which a reader would take for a newline in a literal string.
  if (!std::ranges::all_of(bytes,
                           [](char byte) { return IsPrintable(byte) || byte == '\n' || byte == '\t'; })) {
    m_out += HexString(bytes);
    return;
  }
  m_out += '(';
  for (const char byte : bytes) {
    // The text "a(b" becomes "(a\(b)", and a newline becomes a backslash and the letter n.
    if (byte == '(' || byte == ')' || byte == '\\' || byte == '\n') m_out += '\\';
    m_out += byte == '\n' ? 'n' : byte;
  }
  m_out += ')';
}

void ObjPrinter::PrintReal(double number) {
  // PDF has no way to write infinity or NaN, so 0 stands in for them.
  PrintToken(FormatNumber(std::isfinite(number) ? number : 0));
  // Without a point it would be an integer that readers cannot hold.
  if (std::abs(number) >= 0x1p31) m_out += ".0";
}

Bytes HexString(ByteView bytes) {
  Bytes text = "<";
  for (const char byte : bytes) AppendHex(text, byte);
  return text += '>';
}

Bytes PrintResolved(const Obj& obj) {
  Bytes text;
  int references = 0;
  ObjPrinter(text, [&](ObjPrinter& printer, pdf_obj* reference) {
    // The count runs over the whole print, so a cycle ends with an error at the 201st reference
    // instead of recursing without end.
    Require(++references <= kMaxResolvedReferences, "The objects refer to each other in a cycle");
    printer.Print(Mu(pdf_resolve_indirect_chain, reference));
  }).Print(obj.raw());
  return text;
}

bool IsSignatureDictionary(pdf_obj* dict) {
  fz_context* context = MuContext();
  // A page has Contents too, but no ByteRange, so both are required.
  if (!pdf_dict_get(context, dict, PDF_NAME(ByteRange))) return false;
  pdf_obj* contents = pdf_dict_get(context, dict, PDF_NAME(Contents));
  // Contents behind a reference does not count, so PrintEntries passes it to the callback like any
  // other reference.
  return !pdf_is_indirect(context, contents) && pdf_is_string(context, contents);
}

}  // namespace corvex
