#pragma once

#include "base/marshal.h"
#include "corvex/base.h"

namespace corvex {

// What stands behind VLM_Iterator.
class Iterator : public Resource {
 public:
  virtual bool HasNext() const = 0;
  virtual void Next() = 0;
  virtual VLM_ItemKind kind() const = 0;
  // `item` points to a variable of the flat type that kind() names. Only called while HasNext.
  virtual void Current(void* item) const = 0;
};

template <class C>
constexpr VLM_ItemKind ItemKindOf() {
  if constexpr (std::same_as<C, int32_t>) return VLM_ITEM_INT;
  if constexpr (std::same_as<C, VLM_Field>) return VLM_ITEM_FIELD;
  if constexpr (std::same_as<C, VLM_FDFField>) return VLM_ITEM_FDF_FIELD;
  if constexpr (std::same_as<C, VLM_DigitalSignatureField>) return VLM_ITEM_SIGNATURE_FIELD;
  if constexpr (std::same_as<C, VLM_CharData>) return VLM_ITEM_CHAR_DATA;
  return VLM_ITEM_HANDLE;
}

// Walks a snapshot, so that changing the source meanwhile is safe. `C` is the items' flat type.
template <class C, class T>
class ListIterator : public Iterator {
 public:
  explicit ListIterator(std::vector<T> items, size_t position = 0)
      : m_items(std::move(items)), m_position(position) {}

  void Hold() const override {
    if constexpr (requires(T item) { item.Hold(); }) {
      if (HasNext()) m_items[m_position].Hold();
    }
  }
  bool HasNext() const override { return m_position < m_items.size(); }
  void Next() override { m_position += HasNext(); }
  VLM_ItemKind kind() const override { return ItemKindOf<C>(); }
  void Current(void* item) const override { ToFlat(*static_cast<C*>(item), current()); }

  const T& current() const { return m_items.at(m_position); }

 private:
  std::vector<T> m_items;
  size_t m_position;
};

template <class C, class T>
std::shared_ptr<Iterator> Iterate(std::vector<T> items, size_t position = 0) {
  return std::make_shared<ListIterator<C, T>>(std::move(items), position);
}

}  // namespace corvex
