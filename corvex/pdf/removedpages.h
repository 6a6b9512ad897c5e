#pragma once

#include <map>

#include "pdf/page.h"
#include "sdf/document.h"

namespace corvex {

// Sees to it that nothing in a saved file leads to a removed page, or to what only that page showed.
// The work waits for the save, because a page is often removed only to be inserted somewhere else.
class RemovedPages final : public Attachment {
 public:
  explicit RemovedPages(Document& document) : m_document(document) {}

  void Add(const Page& page);
  void BeforeSave() override;

 private:
  Document& m_document;
  // By object number. One that is back stays here, since redoing can remove it again.
  std::map<int, Page> m_pages;
};

}  // namespace corvex
