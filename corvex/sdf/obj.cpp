// Reading objects. Changing them is in objedit.cpp.
#include "sdf/obj.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <cstring>

#include "base/crypto.h"
#include "base/mupdf.h"
#include "sdf/bytesource.h"
#include "sdf/document.h"
#include "sdf/objprinter.h"
#include "sdf/rawobj.h"
#include "sdf/security.h"

namespace corvex {
namespace {

// MuPDF keeps reals in 32 bits; going through the shortest decimal form makes 0.1 read as 0.1.
double Widen(float real) {
  char digits[32];
  double wide = 0;
  std::from_chars(digits, std::to_chars(digits, std::end(digits), real).ptr, wide);
  return std::isfinite(wide) ? wide : 0;
}

// Whether a child object is known by its container and place, rather than by itself.
bool IsPlaced(fz_context* context, pdf_obj* value) {
  return !pdf_is_indirect(context, value) && !pdf_is_dict(context, value) && !pdf_is_array(context, value);
}

}  // namespace

double ReadNumber(fz_context* context, pdf_obj* value, double fallback) {
  if (pdf_is_int(context, value)) return static_cast<double>(pdf_to_int64(context, value));
  return pdf_is_real(context, value) ? Widen(pdf_to_real(context, value)) : fallback;
}

// MuPDF's tests and getters cannot fail on a resolved object, so they are called without Mu below.

Obj::Obj(Document& document, pdf_obj* raw)
    : m_document(document.Memory()), m_raw(pdf_keep_obj(MuContext(), raw)) {}

Obj::Obj(const Obj& other)
    : m_document(other.m_document),
      m_index(other.m_index),
      m_depth(other.m_depth),
      m_inTrailer(other.m_inTrailer) {
  if (!m_document) return;
  fz_context* context = MuContext();
  m_raw = pdf_keep_obj(context, other.m_raw);
  m_container = pdf_keep_obj(context, other.m_container);
  m_key = pdf_keep_obj(context, other.m_key);
}

Obj& Obj::operator=(Obj other) noexcept {
  Swap(other);
  return *this;
}

Obj::~Obj() {
  if (!m_document) return;
  fz_context* context = MuContext();
  for (pdf_obj* held : {m_raw, m_container, m_key}) pdf_drop_obj(context, held);
}

void Obj::Swap(Obj& other) noexcept {
  std::swap(m_document, other.m_document);
  std::swap(m_raw, other.m_raw);
  std::swap(m_container, other.m_container);
  std::swap(m_key, other.m_key);
  std::swap(m_index, other.m_index);
  std::swap(m_depth, other.m_depth);
  std::swap(m_inTrailer, other.m_inTrailer);
}

bool Obj::operator==(const Obj& other) const {
  if (m_document != other.m_document) return false;
  if (!m_container && !other.m_container) return Identity() == other.Identity();
  return m_container == other.m_container && m_index == other.m_index &&
         (m_key == other.m_key || pdf_name_eq(MuContext(), m_key, other.m_key));
}

uintptr_t Obj::Identity() const {
  // Odd numbers are no addresses.
  return IsIndirect() ? static_cast<uintptr_t>(number()) << 16 | 1 : reinterpret_cast<uintptr_t>(raw());
}

Document& Obj::document() const {
  Require(m_document, "The object does not exist");
  return *m_document;
}

void Obj::Hold() const {
  if (m_document) m_document->Hold();
}

pdf_obj* Obj::raw() const {
  // MuPDF replaces the trailer by a copy at the first change, so it is looked up each time.
  return m_inTrailer && m_depth == 0 ? pdf_trailer(MuContext(), m_document->raw()) : m_raw;
}

pdf_obj* Obj::Resolved() const {
  fz_context* context = MuContext();
  if (!pdf_is_indirect(context, m_raw)) return raw();
  if (pdf_obj* loaded = MuLoadedTarget(context, m_raw)) return loaded;
  return Mu(pdf_resolve_indirect_chain, m_raw);
}

Obj::Type Obj::type() const {
  fz_context* context = MuContext();
  pdf_obj* value = Resolved();
  if (!value) return Type::kNull;
  if (pdf_is_dict(context, value)) {
    if (!IsIndirect()) return Type::kDict;
    const std::optional<bool> loaded = MuLoadedIsStream(context, m_raw);
    return (loaded ? *loaded : Mu(pdf_is_stream, m_raw)) ? Type::kStream : Type::kDict;
  }
  if (pdf_is_name(context, value)) return Type::kName;
  if (pdf_is_number(context, value)) return Type::kNumber;
  if (pdf_is_array(context, value)) return Type::kArray;
  if (pdf_is_string(context, value)) return Type::kString;
  return pdf_is_bool(context, value) ? Type::kBool : Type::kNull;
}

bool Obj::IsInteger() const {
  return pdf_is_int(MuContext(), Resolved());
}

bool Obj::HasKeys() const {
  return pdf_is_dict(MuContext(), Resolved());
}

int Obj::number() const {
  return pdf_to_num(MuContext(), m_raw);
}

int Obj::generation() const {
  return pdf_to_gen(MuContext(), m_raw);
}

bool Obj::AsBool(bool fallback) const {
  const pdf_obj* value = Resolved();
  return value == PDF_TRUE || (value != PDF_FALSE && fallback);
}

double Obj::AsNumber(double fallback) const {
  return ReadNumber(MuContext(), Resolved(), fallback);
}

int Obj::AsInt(int fallback) const {
  return static_cast<int>(std::clamp<double>(AsNumber(fallback), INT_MIN, INT_MAX));
}

int64_t Obj::AsInt64(int64_t fallback) const {
  if (IsInteger()) return pdf_to_int64(MuContext(), Resolved());
  return IsNumber() ? static_cast<int64_t>(std::clamp(AsNumber(), -0x1p62, 0x1p62)) : fallback;
}

std::string Obj::AsName(std::string_view fallback) const {
  fz_context* context = MuContext();
  pdf_obj* value = Resolved();
  return std::string(pdf_is_name(context, value) ? pdf_to_name(context, value) : fallback);
}

Bytes Obj::AsBytes() const {
  size_t size = 0;
  const char* bytes = pdf_to_string(MuContext(), Resolved(), &size);
  return {bytes, size};
}

std::string Obj::AsText() const {
  if (IsName()) return EncodeUtf8(DecodeUtf8(AsName()));
  const Bytes bytes = IsStream() ? StreamData() : AsBytes();
  const MuPtr<char, fz_free> text(Mu(pdf_new_utf8_from_pdf_string, bytes.data(), bytes.size()));
  return text.get();
}

// Read in place: a box or matrix is read often, and a child object for each number would cost more.
std::vector<double> Obj::AsNumbers() const {
  fz_context* context = MuContext();
  pdf_obj* array = Resolved();
  std::vector<double> numbers(pdf_array_len(context, array));
  for (int i = 0; double& number : numbers) {
    pdf_obj* item = pdf_array_get(context, array, i++);
    number =
        ReadNumber(context, pdf_is_indirect(context, item) ? Mu(pdf_resolve_indirect_chain, item) : item, 0);
  }
  return numbers;
}

Rect Obj::AsRect(const Rect& fallback) const {
  const std::vector<double> n = AsNumbers();
  return n.size() < 4 ? fallback : Rect{n[0], n[1], n[2], n[3]}.Normalized();
}

Matrix Obj::AsMatrix() const {
  const std::vector<double> n = AsNumbers();
  return n.size() < 6 ? Matrix{} : Matrix{n[0], n[1], n[2], n[3], n[4], n[5]};
}

size_t Obj::size() const {
  pdf_obj* value = Resolved();
  return pdf_array_len(MuContext(), value) + pdf_dict_len(MuContext(), value);
}

Obj Obj::Child(pdf_obj* container, pdf_obj* value, pdf_obj* key, int index) const {
  fz_context* context = MuContext();
  Obj child(*m_document, value);
  if (pdf_is_indirect(context, value)) return child;
  child.m_depth = m_depth + 1;
  child.m_inTrailer = m_inTrailer;
  if (IsPlaced(context, value)) {
    child.m_container = pdf_keep_obj(context, container);
    child.m_key = pdf_keep_obj(context, key);
    child.m_index = index;
  }
  return child;
}

Obj Obj::operator[](Key key) const {
  if (!key.is_whole) return {};
  fz_context* context = MuContext();
  pdf_obj* dict = Resolved();
  // A value that is placed keeps its key: the dictionary's own, unless MuPDF keeps the dictionary sorted and
  // finds the key faster.
  if (const int count = pdf_dict_len(context, dict); count <= kSortedAbove) {
    for (int i = 0; i < count; ++i) {
      pdf_obj* name = pdf_dict_get_key(context, dict, i);
      if (std::strcmp(pdf_to_name(context, name), key.text) != 0) continue;
      pdf_obj* value = pdf_dict_get_val(context, dict, i);
      return value ? Child(dict, value, name, -1) : Obj();
    }
    return {};
  }
  pdf_obj* value = pdf_dict_gets(context, dict, key.text);
  if (!value) return {};
  const MuObj name(IsPlaced(context, value) ? Mu(pdf_new_name, key.text) : nullptr);
  return Child(dict, value, name.get(), -1);
}

bool Obj::Has(Key key) const {
  if (!key.is_whole) return false;
  fz_context* context = MuContext();
  pdf_obj* value = pdf_dict_gets(context, Resolved(), key.text);
  if (!pdf_is_indirect(context, value)) return value != nullptr;
  return MuLoadedTarget(context, value) || Mu(pdf_resolve_indirect_chain, value);
}

Obj Obj::Inherited(Key key, int levels) const {
  Obj node = *this;
  for (int level = 0; level < levels && node.HasKeys(); ++level, node = node["Parent"]) {
    if (Obj value = node[key]) return value;
  }
  return {};
}

std::vector<std::pair<std::string, Obj>> Obj::Entries() const {
  fz_context* context = MuContext();
  pdf_obj* dict = Resolved();
  std::vector<std::pair<std::string, Obj>> entries;
  for (int i = 0, count = pdf_dict_len(context, dict); i < count; ++i) {
    pdf_obj* key = pdf_dict_get_key(context, dict, i);
    entries.emplace_back(pdf_to_name(context, key), Child(dict, pdf_dict_get_val(context, dict, i), key, -1));
  }
  return entries;
}

Obj Obj::At(size_t index) const {
  pdf_obj* array = Resolved();
  if (index >= static_cast<size_t>(pdf_array_len(MuContext(), array))) return {};
  const int at = static_cast<int>(index);
  return Child(array, pdf_array_get(MuContext(), array, at), nullptr, at);
}

std::vector<Obj> Obj::Items() const {
  fz_context* context = MuContext();
  pdf_obj* array = Resolved();
  std::vector<Obj> items(pdf_array_len(context, array));
  for (int i = 0; Obj & item : items) {
    item = Child(array, pdf_array_get(context, array, i), nullptr, i);
    ++i;
  }
  return items;
}

std::optional<size_t> Obj::IndexOf(const Obj& item) const {
  if (item.m_document != m_document) return std::nullopt;
  fz_context* context = MuContext();
  pdf_obj* array = Resolved();
  const int wanted = item.number();
  for (int i = 0, count = pdf_array_len(context, array); i < count; ++i) {
    pdf_obj* candidate = pdf_array_get(context, array, i);
    if (wanted ? pdf_to_num(context, candidate) == wanted : candidate == item.m_raw) return i;
  }
  return std::nullopt;
}

Bytes Obj::StreamPrefix(size_t limit) const {
  Bytes bytes;
  // A bound that the caller knows is reserved, so that growing never holds the old and the new copy at once;
  // pages that are reserved and never written cost nothing.
  if (IsStream() && limit <= size_t{1} << 30) bytes.reserve(limit);
  ReadStream(limit, [&](ByteView piece) { bytes += piece; });
  return bytes;
}

void Obj::ReadStream(size_t limit, const std::function<void(ByteView)>& take) const {
  if (!IsStream()) return;
  if (const Security* security = m_document->FindAttached<Security>();
      security && security->IsSealed(*this)) {
    const Bytes data = security->Unseal(*this);
    const MuStream source(Mu(fz_open_memory, AsUnsigned(data), data.size()));
    return ReadPieces(MuStream(Mu(pdf_open_inline_stream, m_document->raw(), Resolved(), data.size(),
                                  source.get(), nullptr))
                          .get(),
                      limit, take);
  }
  ReadPieces(MuStream(Mu(pdf_open_stream, m_raw)).get(), limit, take);
}

Bytes Obj::RawStreamData() const {
  Bytes scratch;
  const ByteView data = RawStreamView(scratch);
  return data.data() == scratch.data() ? std::move(scratch) : Bytes(data);
}

ByteView Obj::RawStreamView(Bytes& scratch) const {
  if (!IsStream()) return {};
  // MuPDF opens a raw stream only where the file has one.
  pdf_document* const document = m_document->raw();
  const MuXrefRow row = MuLoadedRow(document, number());
  if (row.stream_data) return ViewOf(row.stream_data);
  if (const Security* security = m_document->FindAttached<Security>(); security && security->IsSealed(*this))
    return scratch = security->Unseal(*this);
  const int length = std::max(pdf_dict_get_int(MuContext(), Resolved(), PDF_NAME(Length)), 0);
  // Plain bytes that end where their length says are taken as they lie, as MuPDF would read them.
  ByteSource* const file = MuCryptOf(document) ? nullptr : ByteSource::Behind(MuFileOf(document));
  if (file && row.stream_offset > 0) {
    if (const std::optional<ByteView> stored = file->StreamData(row.stream_offset, length, scratch))
      return *stored;
  }
  return scratch = ReadAll(MuStream(Mu(pdf_open_raw_stream, m_raw)).get(), SIZE_MAX, length);
}

Obj Obj::Clone() const {
  if (!Exists()) return {};
  const MuObj copy(Mu(pdf_deep_copy_obj, Resolved()));
  Mu(pdf_dirty_obj, copy.get());
  return Obj(*m_document, copy.get());
}

Bytes Obj::Serialize() const {
  Bytes text;
  ObjPrinter(text, [](ObjPrinter& printer, pdf_obj* reference) {
    printer.PrintToken(Concat(Mu(pdf_to_num, reference), ' ', Mu(pdf_to_gen, reference), " R"));
  }).Print(Resolved());
  return text;
}

}  // namespace corvex
