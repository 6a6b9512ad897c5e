/*
 * Keeps a stable handle for each object that a client has asked about. Containers and references
 * are found by identity, but scalars by the container and slot they stand in. Edits therefore
 * announce themselves before they happen, and the slots are moved, refilled or emptied to match.
 * Handles of removed values go to a bounded queue, where the oldest is let go first.
 */
#include "sdf/objhandles.h"

#include "base/mupdf.h"

namespace corvex {
namespace {

constexpr size_t kMaxRetired = 4096;

bool IsScalar(pdf_obj* value) {
  fz_context* context = MuContext();
  return !pdf_is_indirect(context, value) && !pdf_is_dict(context, value) && !pdf_is_array(context, value);
}

}  // namespace

HandleId ObjHandles::HandleOf(const Obj& obj, const std::type_info& kind) {
  if (!obj.m_container && IsScalar(obj.raw())) {
    // A scalar that stands nowhere has no identity to find it by again.
    if (m_retired.size() >= kMaxRetired) m_retired.pop_front();
    return m_retired.emplace_back(std::make_shared<ObjHandle>(obj, kind))->Lend();
  }
  // The trailer itself is filed under 0 instead of its identity.
  const bool is_trailer = obj.m_inTrailer && obj.m_depth == 0;
  Kinds& kinds = obj.m_container
                     ? m_scalars[obj.m_container][{pdf_to_name(MuContext(), obj.m_key), obj.m_index}]
                     : m_objects[is_trailer ? 0 : obj.Identity()];
  // One object can have several handles, one for each kind, so the type decides which is lent.
  for (const auto& handle : kinds) {
    if (*handle->kind == kind) return handle->Lend();
  }
  return kinds.emplace_back(std::make_shared<ObjHandle>(obj, kind))->Lend();
}

void ObjHandles::WillReplace(pdf_obj* container, const Slot& slot, pdf_obj* value) {
  const auto slots = m_scalars.find(container);
  // Handles stay in place only when a scalar follows a scalar. Otherwise they keep the old value
  // and leave the slot.
  if (!IsScalar(value) || slots == m_scalars.end() || !slots->second.contains(slot))
    return Retire(container, slot);
  for (const auto& handle : slots->second[slot]) {
    // The new value is kept before the old one is dropped, so putting the same object back cannot
    // free it.
    pdf_drop_obj(MuContext(), std::exchange(handle->obj.m_raw, pdf_keep_obj(MuContext(), value)));
  }
}

void ObjHandles::WillRemove(pdf_obj* container, const Slot& slot) {
  Retire(container, slot);
  // After element 2 is removed, the handles from index 3 on move down by one. A dictionary slot
  // has index -1 and shifts nothing.
  if (slot.index >= 0) Shift(container, slot.index + 1, -1);
}

void ObjHandles::WillInsert(pdf_obj* array, int index) {
  Shift(array, index, 1);
}

// These handles are revoked, not retired, so they do not enter the queue.
void ObjHandles::EndWithin(pdf_obj* content) {
  Kinds ended;
  Take(content, ended);
  for (const auto& handle : ended) handle->Revoke();
}

void ObjHandles::Clear() {
  m_objects.clear();
  m_scalars.clear();
  m_retired.clear();
}

void ObjHandles::Retire(pdf_obj* container, const Slot& slot) {
  if (m_objects.empty() && m_scalars.empty()) return;
  fz_context* context = MuContext();
  Kinds taken;
  if (const auto slots = m_scalars.find(container); slots != m_scalars.end()) {
    if (auto node = slots->second.extract(slot)) taken = std::move(node.mapped());
    if (slots->second.empty()) m_scalars.erase(slots);
  }
  // The handle keeps its value but forgets its place, so a later edit through it cannot reach the
  // old slot.
  for (const auto& handle : taken) handle->obj = Obj(handle->obj.document(), handle->obj.m_raw);
  // Reads the old value from the container, which is why this must run before MuPDF changes it.
  Take(slot.index >= 0 ? pdf_array_get(context, container, slot.index)
                       : pdf_dict_gets(context, container, slot.key.c_str()),
       taken);
  m_retired.insert(m_retired.end(), taken.begin(), taken.end());
  while (m_retired.size() > kMaxRetired) m_retired.pop_front();
}

void ObjHandles::Shift(pdf_obj* array, int first, int step) {
  const auto found = m_scalars.find(array);
  if (found == m_scalars.end()) return;
  std::map<Slot, Kinds>& slots = found->second;
  // The moved slots wait in a second map, since with a step of 1 slot 2 would otherwise run into
  // slot 3 before that one has moved.
  std::map<Slot, Kinds> moved;
  for (auto at = slots.lower_bound({"", first}); at != slots.end();) {
    // The iterator advances first, because extracting a node takes it out of the map being walked.
    auto node = slots.extract(at++);
    node.key().index += step;
    for (const auto& handle : node.mapped()) handle->obj.m_index += step;
    moved.insert(moved.end(), std::move(node));
  }
  slots.merge(moved);
}

// Moves the handles of a direct container, and of all that lies directly within it, to `taken`.
void ObjHandles::Take(pdf_obj* value, Kinds& taken) {
  fz_context* context = MuContext();
  // An object behind a reference outlives the reference, so its handles are left alone.
  if (pdf_is_indirect(context, value) || IsScalar(value)) return;
  const auto take = [&](const Kinds& kinds) { taken.insert(taken.end(), kinds.begin(), kinds.end()); };
  if (const auto node = m_objects.extract(reinterpret_cast<uintptr_t>(value))) take(node.mapped());
  if (const auto node = m_scalars.extract(value)) {
    for (const auto& [slot, kinds] : node.mapped()) take(kinds);
  }
  for (int i = pdf_array_len(context, value); i-- > 0;) Take(pdf_array_get(context, value, i), taken);
  for (int i = pdf_dict_len(context, value); i-- > 0;) Take(pdf_dict_get_val(context, value, i), taken);
}

}  // namespace corvex
