/*
 * Steps through pages by holding the page itself and asking for its present number, so that
 * changes elsewhere do not shift it. GoTo sets the page, its number and its follower together, and
 * Next falls back on the latter two.
 */
#include "pdf/pageiterator.h"

#include "pdf/pagetree.h"
#include "sdf/serve.h"

namespace corvex {

PageIterator::PageIterator(Document& document, int64_t number) : m_trailer(document.Trailer()) {
  GoTo(std::max<int64_t>(number, 1));
}

void PageIterator::GoTo(int64_t number) {
  PageTree& pages = PagesOf(m_trailer.document());
  m_number = number;
  m_page = pages.Find(number);
  m_following = m_page ? pages.Find(number + 1) : std::nullopt;
}

void PageIterator::Next() {
  if (!m_page) return;
  if (const int number = m_page->Index()) return GoTo(number + 1);
  const int following = m_following ? m_following->Index() : 0;
  // If the follower is gone too, the old number leads to whatever page has moved up there.
  GoTo(following ? following : m_number);
}

void PageIterator::Current(void* item) const {
  ToFlat(*static_cast<VLM_Page*>(item), *m_page);
}

int PageIterator::NumberIn(Document& document) const {
  Require(&document == &m_trailer.document(), "The iterator belongs to another document");
  if (!m_page) return PagesOf(document).Count() + 1;
  const int number = m_page->Index();
  Require(number != 0, "The iterator's page has been removed");
  return number;
}

}  // namespace corvex
