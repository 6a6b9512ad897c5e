#pragma once

#include <unordered_set>

#include "pdf/page.h"
#include "sdf/remotedocument.h"

namespace corvex {

// Finds the bytes that a part of a remote document still lacks, by following references as far as they have
// arrived. So it needs no hint tables, and the bytes that it names may in turn lead to more.
class MissingParts {
 public:
  explicit MissingParts(Document& document) : m_document(document) {}

  // Enough to count the pages and know their sizes.
  std::vector<Extent> OfPageTree();
  std::vector<Extent> OfOutline();
  // Enough to draw the page with its annotations. Unless it `is_wanted`, only whether any bytes are missing
  // matters, and it may wait for resources that it lists and does not use.
  std::vector<Extent> OfPage(const Page& page, bool is_wanted);

 private:
  class Walk;

  Document& m_document;
  // Objects that have arrived with all that drawing them needs.
  std::unordered_set<int> m_drawable;
};

}  // namespace corvex
