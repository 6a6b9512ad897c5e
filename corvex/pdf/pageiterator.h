#pragma once

#include "base/iterator.h"
#include "pdf/page.h"

namespace corvex {

// Stands on a page, and stays on it while pages come and go. If that page is removed, the next step
// leads to the one that followed it.
class PageIterator final : public Iterator {
 public:
  // 0 starts at the first page too.
  PageIterator(Document& document, int64_t number);

  void Hold() const override { m_trailer.Hold(); }
  bool HasNext() const override { return m_page.has_value(); }
  void Next() override;
  VLM_ItemKind kind() const override { return VLM_ITEM_HANDLE; }
  void Current(void* item) const override;

  // The page number that it stands at in `document`, which must be its own; at the end, one past the last.
  int NumberIn(Document& document) const;

 private:
  void GoTo(int64_t number);

  Obj m_trailer;
  std::optional<Page> m_page, m_following;
  int64_t m_number = 0;
};

}  // namespace corvex
