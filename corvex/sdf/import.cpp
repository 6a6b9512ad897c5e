#include "sdf/import.h"

#include "sdf/document.h"

namespace corvex {

void Importer::Map(const Obj& source, const Obj& copy) {
  if (source.IsIndirect()) m_copies[source.document().weak_from_this()][source.number()] = copy;
}

const Obj* Importer::Mapped(const Obj& source) const {
  const auto copies = m_copies.find(source.document().weak_from_this());
  if (copies == m_copies.end()) return nullptr;
  const auto found = copies->second.find(source.number());
  return found == copies->second.end() ? nullptr : &found->second;
}

Obj Importer::Find(const Obj& source) const {
  const Obj* copy = source.IsIndirect() ? Mapped(source) : nullptr;
  return copy ? *copy : Obj();
}

Obj Importer::Import(const Obj& source) {
  if (!source.Exists()) return {};
  source.document().Settle();
  const Obj copy = source.IsIndirect() ? Reserve(source) : m_target.NewDirect(Translate(source));
  FillReserved();
  return copy;
}

Value Importer::Translate(const Obj& source) {
  // A reference to nothing is null (7.3.10), and needs no object.
  if (source.IsIndirect()) return source ? Reserve(source) : Obj();
  if (source.IsArray()) {
    Array array;
    for (const Obj& item : source.Items()) array.items.push_back(Translate(item));
    return array;
  }
  if (!source.HasKeys()) return source;
  Dict dict;
  for (const auto& [key, value] : source.Entries()) dict.entries.emplace_back(key, Translate(value));
  return dict;
}

Obj Importer::Reserve(const Obj& source) {
  if (const Obj* copy = Mapped(source)) return *copy;
  if (m_shares && &source.document() == &m_target && m_shares(source)) return source;
  if (m_excludes && m_excludes(source)) return {};
  if (const Obj copy = m_delegate ? m_delegate(source) : Obj()) {
    Map(source, copy);
    return copy;
  }
  source.document().Settle();
  const bool is_dict = source.HasKeys(), is_array = source.IsArray();
  const Obj copy = m_target.NewIndirect(is_dict ? Dict{} : is_array ? Array{} : Value(source.Clone()));
  Map(source, copy);
  if (is_dict || is_array) m_unfilled.push_back({source, copy});
  return copy;
}

void Importer::Fill(const Obj& source, const Obj& copy) {
  for (const Obj& item : source.Items()) copy.PushBack(Translate(item));
  const bool is_stream = source.IsStream();
  for (const auto& [key, value] : source.Entries()) {
    if (!is_stream || key != "Length") copy.Put(key, Translate(value));
  }
  if (is_stream) {
    Bytes scratch;
    copy.SetRawStreamData(source.RawStreamView(scratch));
  }
}

void Importer::FillReserved() {
  while (!m_unfilled.empty()) {
    for (const Pair& pair : std::exchange(m_unfilled, {})) Fill(pair.source, pair.copy);
  }
}

Obj InDocument(Document& document, const Obj& obj) {
  if (!obj) return {};
  return &obj.document() == &document ? obj : Importer(document).Import(obj);
}

}  // namespace corvex
