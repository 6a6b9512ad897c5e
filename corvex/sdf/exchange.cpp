#include "sdf/exchange.h"

#include "base/mupdf.h"
#include "sdf/inspect.h"
#include "sdf/objectreader.h"

namespace corvex {

ObjectState::ObjectState(Document& document, int number) {
  const Obj obj = number == 0 ? document.Trailer() : document.Object(number);
  Require(obj.Exists(), "There is no object number ", number);
  m_content = obj.Clone();
  if (obj.IsStream()) m_streamData = obj.RawStreamData();
}

void ObjectState::RestoreTo(int number) const {
  Document& document = m_content.document();
  if (number == 0) {
    const Obj trailer = document.Trailer();
    for (const auto& [key, value] : trailer.Entries()) trailer.Erase(key);
    for (const auto& [key, value] : m_content.Entries()) trailer.Put(key, value);
    return;
  }
  document.Replace(number, false);  // Drops a stream's data, which a new dictionary would keep.
  document.Replace(number, m_content.Clone());
  if (m_streamData) document.Object(number).SetRawStreamData(*m_streamData);
}

bool ObjectState::operator==(const ObjectState& other) const {
  return m_streamData == other.m_streamData && m_content.Serialize() == other.m_content.Serialize();
}

void SwapObjects(Document& document, int first, int second) {
  Require(first != 0 && second != 0, "There is no object number 0");
  // Read as null, it would be lost.
  for (const int number : {first, second})
    RequireObjectReadable(document, number, "The objects cannot be swapped");
  const ObjectState a(document, first), b(document, second);
  if (first == second) return;
  a.RestoreTo(second);
  b.RestoreTo(first);
}

bool RenameEntry(const Obj& dict, const std::string& from, const std::string& to) {
  const Obj value = FindEntry(dict, from);
  if (!value.Exists() || from == to) return value.Exists();
  if (dict[to]) return false;
  dict.Erase(from);
  // Marked as standing nowhere, a direct container is moved and not copied, so its handles still reach it.
  if (!value.IsIndirect()) Mu(pdf_dirty_obj, value.raw());
  dict.Put(to, value);
  return true;
}

}  // namespace corvex
