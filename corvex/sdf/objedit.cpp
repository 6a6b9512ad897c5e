/*
 * Changes PDF objects in place, on MuPDF's own data. An edit of a container first checks the
 * container's type, then builds the new value and tests its nesting, then reports the change to
 * the document and to the handle table, and calls MuPDF last. The reports have to come before the
 * MuPDF call, because the handle table looks up the old value where it still stands.
 */
#include "base/flate.h"
#include "base/mupdf.h"
#include "sdf/document.h"
#include "sdf/objhandles.h"
#include "sdf/rawobj.h"

namespace corvex {
namespace {

// Walks the direct content of the value and stops at references, so a loop through a reference is
// allowed but one of direct objects is refused.
void CheckNesting(fz_context* context, pdf_obj* value, pdf_obj* container, int depth) {
  if (pdf_is_indirect(context, value)) return;
  Require(value != container, "A container cannot be put into itself");
  Require(depth <= kMaxNesting, kTooDeeply);
  for (int i = pdf_array_len(context, value); i-- > 0;)
    CheckNesting(context, pdf_array_get(context, value, i), container, depth + 1);
  for (int i = pdf_dict_len(context, value); i-- > 0;)
    CheckNesting(context, pdf_dict_get_val(context, value, i), container, depth + 1);
}

}  // namespace

pdf_obj* Obj::RequireContainer(bool dictionary) const {
  Require(dictionary ? HasKeys() : IsArray(),
          dictionary ? "The object is not a dictionary" : "The object is not an array");
  return Resolved();
}

// An owner of 0 means that no numbered object holds the container. Such an edit is reported only
// when it lies in the trailer, and then under number 0.
void Obj::WillChange(pdf_obj* container) const {
  const int owner = pdf_obj_parent_num(MuContext(), container);
  if (owner != 0 || m_inTrailer) m_document->WillChange(owner);
}

// Builds the value for `container` and passes the gate. A new reference.
pdf_obj* Obj::Prepare(pdf_obj* container, const Value& value) const {
  fz_context* context = MuContext();
  if (const Obj* obj = std::get_if<Obj>(&value.m_content)) CheckNesting(context, obj->raw(), container, 0);
  MuObj built(value.Build(*m_document));
  // Depth now counts from the container. With a container at depth 3, a new array is tested at 4
  // and its elements at 5.
  CheckNesting(context, built.get(), container, m_depth + 1);
  WillChange(container);
  // WillChange finds the owner through this number, so without it later edits inside the new value
  // would go unreported.
  pdf_set_obj_parent(context, built.get(), pdf_obj_parent_num(context, container));
  return built.release();
}

Obj Obj::Put(Key key, const Value& value) const {
  Require(key.is_whole, "A key holds U+0000, which it cannot hold");
  pdf_obj* dict = RequireContainer(true);
  if (value.IsMissing()) {
    Erase(key);
    return {};
  }
  const MuObj stored(Prepare(dict, value));
  dict = Resolved();
  m_document->handles().WillReplace(dict, {key.text}, stored.get());
  fz_context* context = MuContext();
  // Declared outside the lambda so that the reference to the name can be dropped when the put
  // fails after the name was made. On success `held` drops it, once Child has used it.
  pdf_obj* name = nullptr;
  auto put = [&] {
    name = pdf_new_name(context, key.text);
    pdf_dict_put(context, dict, name, stored.get());
  };
  try {
    MuBatch(context, put);
  } catch (const MuError&) {
    pdf_drop_obj(context, name);
    throw;
  }
  const MuObj held(name);
  return Child(dict, stored.get(), name, -1);
}

// Erasing a key that is not there returns early, so it does not report a change.
void Obj::Erase(Key key) const {
  if (!HasKeys() || !key.is_whole) return;
  // A key whose value is null has to be searched for.
  if (!(*this)[key].Exists() &&
      std::ranges::count(Entries(), key.text, &std::pair<std::string, Obj>::first) == 0)
    return;
  WillChange(Resolved());
  m_document->handles().WillRemove(Resolved(), {key.text});
  Mu(pdf_dict_dels, Resolved(), key.text);
}

// An entry of any other type is overwritten with an empty dictionary.
Obj Obj::EnsureDict(Key key) const {
  Obj entry = (*this)[key];
  return entry.HasKeys() ? entry : Put(key, Dict{});
}

Obj Obj::EnsureArray(Key key) const {
  Obj entry = (*this)[key];
  return entry.IsArray() ? entry : Put(key, Array{});
}

Obj Obj::Insert(size_t index, const Value& value) const {
  pdf_obj* array = RequireContainer(false);
  // One more than the size is allowed here, so an array of 3 takes indexes 0 to 3, and 3 appends.
  const int at = static_cast<int>(CheckedIndex(index, size() + 1, "Array"));
  const MuObj stored(Prepare(array, value));
  m_document->handles().WillInsert(array, at);
  Mu(pdf_array_insert, array, stored.get(), at);
  return At(index);
}

Obj Obj::SetAt(size_t index, const Value& value) const {
  // The index just past the end appends: in an array of 3, index 3 adds an element and 4 fails the
  // check below.
  if (index == size()) return PushBack(value);
  pdf_obj* array = RequireContainer(false);
  const int at = static_cast<int>(CheckedIndex(index, size(), "Array"));
  const MuObj stored(Prepare(array, value));
  m_document->handles().WillReplace(array, {"", at}, stored.get());
  Mu(pdf_array_put, array, at, stored.get());
  return At(index);
}

void Obj::EraseAt(size_t index) const {
  pdf_obj* array = RequireContainer(false);
  const int at = static_cast<int>(CheckedIndex(index, size(), "Array"));
  WillChange(array);
  m_document->handles().WillRemove(array, {"", at});
  Mu(pdf_array_delete, array, at);
}

void Obj::Assign(const Value& value) {
  Require(!HasKeys() && !IsArray(), "A container cannot be given a new value");
  // A reference keeps its number, and the object behind it is replaced.
  if (IsIndirect()) return m_document->Replace(number(), value);
  if (!m_container) {
    *this = document().NewDirect(value);
    return;
  }
  Obj container(*m_document, m_container);
  // Put and SetAt test the value one level below their container. For a value at depth 3 the
  // container gets 2, so the new value is tested at 3 again.
  container.m_depth = m_depth - 1;
  container.m_inTrailer = m_inTrailer;
  *this = m_key ? container.Put(pdf_to_name(MuContext(), m_key), value) : container.SetAt(m_index, value);
}

void Obj::SetStreamData(ByteView data, Compression compression) const {
  if (compression == Compression::kFlate) {
    SetRawStreamData(Deflate(data));
    Put("Filter", Name("FlateDecode"));
  } else {
    SetRawStreamData(data);
    Erase("Filter");
  }
  // These entries described the former data and would mislead a reader of the new.
  Erase("DecodeParms");
  Erase("DL");
}

void Obj::SetRawStreamData(ByteView data) const {
  Require(IsIndirect() && HasKeys(), "The object is not a stream");
  Put("Length", data.size());
  // The last argument says that the data is already encoded, so MuPDF leaves the filter entries to
  // the caller.
  Mu(pdf_update_stream, m_document->raw(), m_raw, CopyToBuffer(data).get(), true);
}

}  // namespace corvex
