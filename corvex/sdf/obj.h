#pragma once

#include <concepts>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "base/error.h"
#include "base/geometry.h"
#include "base/strings.h"

struct pdf_obj;

namespace corvex {

class Document;
class Value;

// A dictionary key, as a literal or a std::string.
//
// No key of a dictionary holds U+0000 (ISO 32000-1, 7.3.5), so a text that holds one, which would be cut
// short at it, finds nothing and erases nothing; only putting it is an error. Texts read from a file may
// hold one as well as a caller's.
struct Key {
  constexpr Key(const char* literal) : text(literal) {}
  Key(const std::string& name) : text(name.c_str()), is_whole(name.find('\0') == name.npos) {}
  const char* text;
  bool is_whole = true;
};

// A reference to an object of a document (ISO 32000-1, 7.3); copies name the same object.
//
// Reading forgives, because files are sloppy: a missing or mistyped object reads as the fallback, so
// `page["Resources"]["Font"].size()` is always safe. Changing is strict, and passes the document's gate.
class Obj {
 public:
  enum class Type { kNull, kBool, kNumber, kName, kString, kDict, kArray, kStream };
  enum class Compression { kFlate, kNone };

  // How far Inherited looks up a chain of /Parent entries, which a damaged file may close into a ring.
  static constexpr int kMaxAncestors = 256;

  Obj() = default;
  // `raw` is an indirect reference, or a direct object that MuPDF made for this document.
  Obj(Document& document, pdf_obj* raw);
  Obj(const Obj& other);
  Obj(Obj&& other) noexcept { Swap(other); }
  Obj& operator=(Obj other) noexcept;
  ~Obj();

  // False for a missing object and for null, which the standard treats alike (7.3.9).
  explicit operator bool() const { return type() != Type::kNull; }
  bool Exists() const { return m_document != nullptr; }
  // Identity, not likeness.
  bool operator==(const Obj& other) const;
  // The same for two references to one indirect object or container; a key for sets of visited objects.
  uintptr_t Identity() const;

  Document& document() const;
  void Hold() const;
  // For MuPDF to read. An edit through it would bypass the gate.
  pdf_obj* raw() const;

  Type type() const;
  bool IsBool() const { return type() == Type::kBool; }
  bool IsNumber() const { return type() == Type::kNumber; }
  bool IsInteger() const;
  bool IsName() const { return type() == Type::kName; }
  bool IsName(std::string_view name) const { return IsName() && AsName() == name; }
  bool IsString() const { return type() == Type::kString; }
  bool IsArray() const { return type() == Type::kArray; }
  bool IsDict() const { return type() == Type::kDict; }
  bool IsStream() const { return type() == Type::kStream; }
  // A dictionary or a stream.
  bool HasKeys() const;
  bool IsIndirect() const { return number() != 0; }
  // 0 for a direct object.
  int number() const;
  int generation() const;

  bool AsBool(bool fallback = false) const;
  double AsNumber(double fallback = 0) const;
  int AsInt(int fallback = 0) const;
  int64_t AsInt64(int64_t fallback = 0) const;
  std::string AsName(std::string_view fallback = {}) const;
  // The bytes of a string.
  Bytes AsBytes() const;
  // A text string (7.9.2.2), a text stream or a name, as UTF-8.
  std::string AsText() const;
  std::vector<double> AsNumbers() const;
  // Normalized.
  Rect AsRect(const Rect& fallback = {}) const;
  Matrix AsMatrix() const;

  // The items of an array or the entries of a dictionary; otherwise 0.
  size_t size() const;

  Obj operator[](Key key) const;
  // Whether the entry is there and is not null, as `bool((*this)[key])` tells, without making an Obj of it.
  bool Has(Key key) const;
  // Looks up the chain of /Parent entries, at no more than `levels` dictionaries of it.
  Obj Inherited(Key key, int levels = kMaxAncestors) const;
  std::vector<std::pair<std::string, Obj>> Entries() const;
  // Returns the stored object. A missing Obj as the value erases the entry.
  Obj Put(Key key, const Value& value) const;
  void Erase(Key key) const;
  // The entry, made anew unless it already is of that type.
  Obj EnsureDict(Key key) const;
  Obj EnsureArray(Key key) const;

  Obj At(size_t index) const;
  std::vector<Obj> Items() const;
  std::optional<size_t> IndexOf(const Obj& item) const;
  Obj Insert(size_t index, const Value& value) const;
  Obj PushBack(const Value& value) const { return Insert(size(), value); }
  Obj SetAt(size_t index, const Value& value) const;
  void EraseAt(size_t index) const;

  // Gives a boolean, number, name or string a new value in the place where it stands.
  void Assign(const Value& value);

  // Decoded, and as stored (but decrypted). Both are empty for what is no stream.
  Bytes StreamData() const { return StreamPrefix(SIZE_MAX); }
  // Decoded no further than `limit` bytes.
  Bytes StreamPrefix(size_t limit) const;
  // The same handed out a piece at a time, as it is decoded, so that it need not be held whole.
  void ReadStream(size_t limit, const std::function<void(ByteView)>& take) const;
  Bytes RawStreamData() const;
  // The same without a copy where the bytes are in memory already: a view of them, or else of `scratch`. It
  // lasts until the stream changes.
  ByteView RawStreamView(Bytes& scratch) const;
  void SetStreamData(ByteView data, Compression compression = Compression::kFlate) const;
  // Leaves /Filter and /DecodeParms, which must describe `data`, to the caller.
  void SetRawStreamData(ByteView data) const;

  // A copy of the direct parts (of a stream, its dictionary) that stands nowhere yet.
  Obj Clone() const;
  // In PDF syntax; an indirect object gives its content, and those that it holds stay references.
  Bytes Serialize() const;

 private:
  friend class Document;
  friend class ObjHandles;
  friend class Value;

  void Swap(Obj& other) noexcept;
  pdf_obj* Resolved() const;
  Obj Child(pdf_obj* container, pdf_obj* value, pdf_obj* key, int index) const;
  pdf_obj* RequireContainer(bool dictionary) const;
  pdf_obj* Prepare(pdf_obj* container, const Value& value) const;
  void WillChange(pdf_obj* container) const;

  std::shared_ptr<Document> m_document;
  pdf_obj* m_raw = nullptr;
  // MuPDF shares scalars and cannot change them, so a direct scalar also knows where it stands.
  pdf_obj* m_container = nullptr;
  pdf_obj* m_key = nullptr;
  int m_index = -1;
  // How far below its indirect object or the trailer a direct object lies.
  uint16_t m_depth = 0;
  bool m_inTrailer = false;
};

// Whatever is a view of one object: a page, an annotation, an action. It has no state of its own.
class ObjView {
 public:
  ObjView() = default;
  explicit ObjView(Obj obj) : m_obj(std::move(obj)) {}

  const Obj& obj() const { return m_obj; }
  Document& document() const { return m_obj.document(); }
  void Hold() const { m_obj.Hold(); }
  bool operator==(const ObjView&) const = default;

 private:
  Obj m_obj;
};

// The three things that characters can be in a PDF file.
struct Name {
  explicit Name(std::string_view name) : text(name) {}
  std::string text;
};
struct String {
  explicit String(ByteView string) : bytes(string) {}
  Bytes bytes;
};
struct Text {
  explicit Text(std::string_view text) : utf8(text) {}
  std::string utf8;
};

struct Array {
  Array(std::initializer_list<Value> values);
  Array() = default;
  std::vector<Value> items;
};
struct Dict {
  Dict(std::initializer_list<std::pair<std::string, Value>> values);
  Dict() = default;
  std::vector<std::pair<std::string, Value>> entries;
};

// What can be put into a container:
//
//   page.Put("Group", Dict{{"S", Name("Transparency")}, {"I", true}, {"BBox", rect}, {"CS", space}});
//
// An indirect Obj is stored as a reference. A direct container is stored itself if it stands nowhere
// yet (Document::NewDirect, Obj::Clone), and otherwise as a copy.
class Value {
 public:
  Value(std::nullptr_t) {}
  template <class Number>
  requires std::is_arithmetic_v<Number> Value(Number number) {
    if constexpr (std::same_as<Number, bool>) {
      m_content = number;
    } else {
      m_content = static_cast<double>(number);
    }
  }
  Value(Name name);
  Value(String string);
  Value(Text text);
  Value(Array array);
  Value(Dict dict);
  Value(Obj obj);
  Value(const ObjView& view);
  Value(const Rect& rect);
  Value(const Matrix& matrix);
  Value(const std::vector<double>& numbers);
  Value(const Value&);
  Value(Value&&) noexcept;
  Value& operator=(Value) noexcept;
  ~Value();

 private:
  friend class Document;
  friend class Obj;

  bool IsMissing() const;
  // A new reference to the MuPDF object that stands for this value in `document`.
  pdf_obj* Build(Document& document) const;

  std::variant<std::monostate, bool, double, Name, String, Text, Array, Dict, Obj> m_content;
};

}  // namespace corvex
