#pragma once

#include <functional>

#include "base/resource.h"
#include "sdf/tree.h"

namespace corvex {

// Walks the keys that a dictionary or a tree had when it was made, so that changing that meanwhile is safe.
class DictIterator final : public Resource {
 public:
  static std::shared_ptr<DictIterator> Over(const Obj& dict);
  template <class K>
  static std::shared_ptr<DictIterator> Over(const Tree<K>& tree);

  using Entries = std::vector<std::pair<Obj, Obj>>;
  using LookUp = std::function<Obj(const Obj& key)>;
  DictIterator(Obj owner, Entries entries, LookUp look_up);

  void Hold() const override { m_owner.Hold(); }
  bool HasNext() const { return m_position < m_entries.size(); }
  void Next() { m_position += HasNext(); }
  // Moves on to the first key that passes, or to the end.
  void SkipTo(const std::function<bool(const Obj& key)>& test);

  // A name, or a tree's string or number. It stands nowhere, so changing it changes nothing.
  Obj key() const { return Current().first; }
  // Missing if the entry has been erased.
  Obj value() const;
  // The key, provided that this walks `owner`.
  Obj KeyIn(const Obj& owner) const;

 private:
  const Entries::value_type& Current() const;

  const Obj m_owner;
  Entries m_entries;
  LookUp m_lookUp;
  uint64_t m_revision;
  size_t m_position = 0;
};

}  // namespace corvex
