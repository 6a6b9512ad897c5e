#pragma once

#include <deque>
#include <map>
#include <typeinfo>
#include <unordered_map>

#include "base/resource.h"
#include "sdf/obj.h"

namespace corvex {

// What the handle of an object, or of a view of it, names.
struct ObjHandle final : Resource {
  ObjHandle(Obj object, const std::type_info& flat_type) : obj(std::move(object)), kind(&flat_type) {}
  void Hold() const override { m_owner.Hold(); }

  Obj obj;
  const std::type_info* kind;

 private:
  // `obj` changes under the document's mutex, so it cannot be what finds that mutex.
  const Obj m_owner = obj;
};

// The handles of one document's objects. The same object always has the same handle of a kind.
class ObjHandles {
 public:
  // A place in a dictionary or an array.
  struct Slot {
    std::string key;
    int index = -1;
    auto operator<=>(const Slot&) const = default;
  };

  HandleId HandleOf(const Obj& obj, const std::type_info& kind);

  // Obj reports its edits, so that the handles of scalars stay with their values.
  void WillReplace(pdf_obj* container, const Slot& slot, pdf_obj* value);
  void WillRemove(pdf_obj* container, const Slot& slot);
  void WillInsert(pdf_obj* array, int index);
  // Ends the handles of all that lies directly within an indirect object's content.
  void EndWithin(pdf_obj* content);
  void Clear();

 private:
  using Kinds = std::vector<std::shared_ptr<ObjHandle>>;

  void Retire(pdf_obj* container, const Slot& slot);
  void Shift(pdf_obj* array, int first, int step);
  void Take(pdf_obj* value, Kinds& taken);

  std::unordered_map<uintptr_t, Kinds> m_objects;  // By Obj::Identity.
  std::unordered_map<pdf_obj*, std::map<Slot, Kinds>> m_scalars;
  // Objects taken out of their containers. The latest stay usable, so that a client can move one.
  std::deque<std::shared_ptr<ObjHandle>> m_retired;
};

}  // namespace corvex
