/*
 * Supplies the shared parts of page-by-page conversion: collecting warnings, gathering a source's
 * pages into one document, and serving a finished document as a source. Next hands out pages in
 * order, and Abandon clears up those prepared but never asked for.
 */
#include "convert/import/pagesource.h"

#include "base/workbudget.h"
#include "pdf/pageimport.h"
#include "pdf/pagetree.h"

namespace corvex {
namespace {

// Further warnings are dropped silently, which also bounds the search for duplicates.
constexpr size_t kMaxWarnings = 1000;
// ISO 32000-1, annex C.
constexpr double kMaxPageSide = 14400;

class ReadyPages final : public CountedPages {
 public:
  explicit ReadyPages(DocumentPtr document) : m_document(std::move(document)) {
    SetCount(PagesOf(*m_document).Count());
  }

  DocumentPtr All() override { return m_document; }

  // Links and bookmarks let go of a page that has been removed.
  void Abandon() override {
    // Only pages not yet handed out are concerned. Each is put at the end of the tree first, since
    // only a page in the tree can be removed from it.
    for (size_t index = next(); index < m_copies.size(); ++index) {
      PageTree& pages = PagesOf(m_copies[index].document());
      pages.PushBack(m_copies[index]);
      pages.Remove(pages.Count());
    }
  }

 private:
  // They are copied together, so that the links between them hold.
  Page Make(Document& target, int index) override {
    // Next counts up from 0, so the first call fills m_copies for all later ones.
    if (index == 0) m_copies = ImportPages(target, PagesOf(*m_document).All(), PageExtras::kBookmarks);
    return m_copies.at(index);
  }

  DocumentPtr m_document;
  std::vector<Page> m_copies;
};

}  // namespace

void Warnings::Note(std::string text) {
  if (size() < kMaxWarnings && std::ranges::count(m_texts, text) == 0) m_texts.push_back(std::move(text));
}

DocumentPtr PageSource::All() {
  const DocumentPtr document = Document::Create();
  do {
    WorkBudget::SpendOnPage();
    PagesOf(*document).PushBack(Next(*document));
  } while (Progress() < 1);
  return document;
}

void CountedPages::SetCount(int count) {
  // Progress divides by this count.
  Require(count > 0, "The input has no pages");
  m_count = count;
}

PageSourcePtr PagesFrom(DocumentPtr document) {
  return std::make_unique<ReadyPages>(std::move(document));
}

Rect ChosenPaper(const Options& options, const Rect& fallback) {
  const auto side = [&](const char* key, double otherwise) {
    const double length = options[key].Number(otherwise);
    // Only a side that was given is checked; the fallback passes as it is.
    Require(!options[key] || (length >= 3 && length <= kMaxPageSide), key, " must lie between 3 and 14400");
    return length;
  };
  return {0, 0, side("PageWidth", fallback.Width()), side("PageHeight", fallback.Height())};
}

}  // namespace corvex
