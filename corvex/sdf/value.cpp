/*
 * Holds plain descriptions of PDF values and builds MuPDF objects from them for a given document.
 * Building works recursively through arrays and dictionaries, and each result is a reference that
 * the caller owns. Existing objects are shared, copied or described anew, depending on whether
 * they are indirect, already in use, or from another document.
 */
#include <algorithm>
#include <cfloat>
#include <cmath>

#include "base/mupdf.h"
#include "sdf/document.h"
#include "sdf/rawobj.h"

namespace corvex {
namespace {

template <class... Cases>
struct Overloaded : Cases... {
  using Cases::operator()...;
};
template <class... Cases>
Overloaded(Cases...) -> Overloaded<Cases...>;

pdf_obj* BuildNumber(double number) {
  Require(IsStorable(number), kTooLarge);
  return Mu(NewNumber, number);
}

// MuPDF takes a text string as a C string, which would end at U+0000; in UTF-16 it stays whole (7.9.2.2).
pdf_obj* BuildText(const std::string& utf8) {
  if (utf8.find('\0') == utf8.npos) return Mu(pdf_new_text_string, utf8.c_str());
  std::string bytes = "\xFE\xFF";
  const auto append = [&](char32_t unit) {
    bytes += {static_cast<char>(unit >> 8), static_cast<char>(unit & 0xFF)};
  };
  for (const char32_t character : DecodeUtf8(utf8)) {
    if (character < 0x10000) {
      append(character);
    } else {
      // U+1F600 less 0x10000 is 0xF600. Its upper bits, 0x3D, give 0xD83D, and its lower ten,
      // 0x200, give 0xDE00.
      append(0xD800 + ((character - 0x10000) >> 10));
      append(0xDC00 + ((character - 0x10000) & 0x3FF));
    }
  }
  return Mu(pdf_new_string, bytes.data(), bytes.size());
}

// MuPDF binds a container to its document, so one from another document is made anew.
Value Describe(const Obj& foreign) {
  // Holds for nested items too, since each goes through here. Refusing references also keeps the
  // recursion from following a cycle.
  Require(!foreign.IsIndirect(), "The object belongs to another document; import it first");
  switch (foreign.type()) {
    case Obj::Type::kBool: return foreign.AsBool();
    case Obj::Type::kNumber: return foreign.AsNumber();
    case Obj::Type::kName: return Name(foreign.AsName());
    case Obj::Type::kString: return String(foreign.AsBytes());
    case Obj::Type::kArray: {
      Array array;
      for (const Obj& item : foreign.Items()) array.items.push_back(Describe(item));
      return array;
    }
    case Obj::Type::kDict: {
      Dict dict;
      for (const auto& [key, value] : foreign.Entries()) dict.entries.emplace_back(key, Describe(value));
      return dict;
    }
    default: return nullptr;
  }
}

}  // namespace

bool IsStorable(double number) {
  // Reals are stored as floats, hence the limit. A NaN fails the comparison and so is refused as
  // well.
  return std::abs(number) <= FLT_MAX;
}

pdf_obj* NewNumber(fz_context* context, double number) {
  // Whole numbers become integers, which keeps those that a float would round, such as 16777217.
  // The bound keeps the cast within the range of int64_t.
  if (number == std::trunc(number) && std::abs(number) < 0x1p63)
    return pdf_new_int(context, static_cast<int64_t>(number));
  return pdf_new_real(context, static_cast<float>(number));
}

Array::Array(std::initializer_list<Value> values) : items(values) {}
Dict::Dict(std::initializer_list<std::pair<std::string, Value>> values) : entries(values) {}

Value::Value(Name name) : m_content(std::move(name)) {}
Value::Value(String string) : m_content(std::move(string)) {}
Value::Value(Text text) : m_content(std::move(text)) {}
Value::Value(Array array) : m_content(std::move(array)) {}
Value::Value(Dict dict) : m_content(std::move(dict)) {}
Value::Value(Obj obj) : m_content(std::move(obj)) {}
Value::Value(const ObjView& view) : m_content(view.obj()) {}
Value::Value(const Rect& r) : Value(Array{r.x1, r.y1, r.x2, r.y2}) {}
Value::Value(const Matrix& m) : Value(Array{m.a, m.b, m.c, m.d, m.h, m.v}) {}
Value::Value(const std::vector<double>& numbers) {
  m_content.emplace<Array>().items.assign(numbers.begin(), numbers.end());
}
Value::Value(const Value&) = default;
Value::Value(Value&&) noexcept = default;
Value::~Value() = default;

// The argument is a complete value of its own before the old content goes, so a value can be
// assigned from one of its own items.
Value& Value::operator=(Value other) noexcept {
  m_content = std::move(other.m_content);
  return *this;
}

// Only an object that does not exist counts as missing; an explicit null does not.
bool Value::IsMissing() const {
  const Obj* obj = std::get_if<Obj>(&m_content);
  return obj && !obj->Exists();
}

pdf_obj* Value::Build(Document& document) const {
  const auto array = [&](const Array& value) {
    // Owns the array until it is released, so a failure while building an item drops what was made
    // so far. Each item's reference passes to the array.
    MuObj built(Mu(pdf_new_array, document.raw(), static_cast<int>(value.items.size())));
    for (const Value& item : value.items) Mu(pdf_array_push_drop, built.get(), item.Build(document));
    return built.release();
  };
  // MuPDF keeps a dictionary of more than 100 keys sorted, and an insertion moves the keys after it, so a
  // large one is filled in the order of its keys. A key given twice keeps its last value.
  const auto dict = [&](const Dict& value) {
    MuObj built(Mu(pdf_new_dict, document.raw(), static_cast<int>(value.entries.size())));
    std::vector<const std::pair<std::string, Value>*> entries;
    entries.reserve(value.entries.size());
    for (const auto& entry : value.entries) entries.push_back(&entry);
    // Stable, so that of two equal keys the later one is still put last and wins.
    if (entries.size() > static_cast<size_t>(kSortedAbove))
      std::ranges::stable_sort(entries, {}, [](const auto* entry) { return std::string_view(entry->first); });
    for (const auto* entry : entries) {
      // A missing value leaves out its entry, whereas in an array it becomes null, so that the
      // items after it keep their places.
      if (!entry->second.IsMissing())
        Mu(pdf_dict_puts_drop, built.get(), RequireNoNul(entry->first, "A key").data(),
           entry->second.Build(document));
    }
    return built.release();
  };
  const auto existing = [&](const Obj& obj) {
    if (!obj.Exists()) return PDF_NULL;
    // Compares the documents by address; the description is then built like any other value.
    if (&obj.document() != &document) return Describe(obj).Build(document);
    pdf_obj* raw = obj.raw();
    if (obj.IsIndirect()) return pdf_keep_obj(MuContext(), raw);
    // MuPDF does not use the dirty flag of a direct container; here it marks one that stands nowhere.
    if (!Mu(pdf_obj_is_dirty, raw)) return Mu(pdf_deep_copy_obj, raw);
    // Clearing the mark lets the first use take the object itself, so the caller's handle goes on
    // naming the stored one. A second use finds the mark gone and copies.
    Mu(pdf_clean_obj, raw);
    return Mu(pdf_keep_obj, raw);
  };
  return std::visit(
      Overloaded{
          [](std::monostate) { return PDF_NULL; },
          [](bool truth) { return truth ? PDF_TRUE : PDF_FALSE; },
          [](double number) { return BuildNumber(number); },
          [](const Name& name) { return Mu(pdf_new_name, RequireNoNul(name.text, "A name").data()); },
          [](const String& string) { return Mu(pdf_new_string, string.bytes.data(), string.bytes.size()); },
          [](const Text& text) { return BuildText(text.utf8); },
          array,
          dict,
          existing,
      },
      m_content);
}

}  // namespace corvex
