/*
 * Copies the keys of a dictionary or tree into a list and walks that by position, so edits cannot
 * upset the walk. Values come from the list or from a fresh look-up by key.
 */
#include "sdf/dictiterator.h"

#include "base/error.h"
#include "sdf/document.h"
#include "sdf/inspect.h"

namespace corvex {

DictIterator::DictIterator(Obj owner, Entries entries, LookUp look_up)
    : m_owner(std::move(owner)),
      m_entries(std::move(entries)),
      m_lookUp(std::move(look_up)),
      m_revision(m_owner.document().revision()) {}

std::shared_ptr<DictIterator> DictIterator::Over(const Obj& dict) {
  Require(dict.HasKeys(), "The object is not a dictionary");
  Entries entries;
  // Values stay empty here, so value() looks each one up.
  for (const auto& [key, value] : dict.Entries())
    entries.emplace_back(dict.document().NewDirect(Name(key)), Obj());
  return std::make_shared<DictIterator>(dict, std::move(entries),
                                        [dict](const Obj& key) { return FindEntry(dict, key.AsName()); });
}

template <class K>
std::shared_ptr<DictIterator> DictIterator::Over(const Tree<K>& tree) {
  Entries entries;
  for (const auto& item : tree.Items()) entries.emplace_back(item.key_obj.Clone(), item.value);
  // The tree is captured by copy, since the look-up outlives this call.
  return std::make_shared<DictIterator>(tree.obj(), std::move(entries),
                                        [tree](const Obj& key) { return tree.Get(Tree<K>::KeyOf(key)); });
}

// The template's body is only in this file, so each tree type used elsewhere needs a line here.
template std::shared_ptr<DictIterator> DictIterator::Over(const NameTree&);
template std::shared_ptr<DictIterator> DictIterator::Over(const NumberTree&);

const DictIterator::Entries::value_type& DictIterator::Current() const {
  Require(HasNext(), "The iterator is at its end");
  return m_entries[m_position];
}

void DictIterator::SkipTo(const std::function<bool(const Obj&)>& test) {
  while (HasNext() && !test(key())) Next();
}

// What the walk found serves while nothing has changed; a look-up may miss it in a tree with wrong limits.
Obj DictIterator::value() const {
  const auto& [key, found] = Current();
  // A direct owner always gets the look-up. The revision also counts drawing settings, so changing
  // those ends freshness too.
  const bool is_fresh = m_owner.IsIndirect() && m_owner.document().revision() == m_revision;
  return found.Exists() && is_fresh ? found : m_lookUp(key);
}

Obj DictIterator::KeyIn(const Obj& owner) const {
  Require(owner == m_owner, "The iterator belongs to another object");
  return key();
}

}  // namespace corvex
