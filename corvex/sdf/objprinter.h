// Objects in PDF syntax (7.3). MuPDF's own printer cannot renumber, and cuts integers to 32 bits.
#pragma once

#include <functional>

#include "sdf/obj.h"

struct fz_context;

namespace corvex {

// Appends direct objects to a text.
class ObjPrinter {
 public:
  using PrintReference = std::function<void(ObjPrinter&, pdf_obj* reference)>;

  ObjPrinter(Bytes& out, PrintReference print_reference);

  void Print(pdf_obj* value);
  // The entries of a dictionary without its brackets, but not those under the `omitted` keys.
  void PrintEntries(pdf_obj* dict, std::initializer_list<std::string_view> omitted = {});
  // A number, keyword or reference, set apart from what stands before it.
  void PrintToken(std::string_view token);

  // What the bytes of each string pass through, if it is set.
  std::function<Bytes(ByteView)> encrypt;

 private:
  void PrintName(std::string_view name);
  void PrintString(ByteView bytes);
  void PrintReal(double number);

  fz_context* m_context;
  Bytes& m_out;
  PrintReference m_printReference;
};

// "<0a1b>"
Bytes HexString(ByteView bytes);
// With what its references name in their place.
Bytes PrintResolved(const Obj& obj);
// Its /Contents is never encrypted (ISO 32000-2, 7.6.2), and a file holds it as it is, in hexadecimal.
bool IsSignatureDictionary(pdf_obj* dict);

}  // namespace corvex
