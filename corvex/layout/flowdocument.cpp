/*
 * Turns a flow document into pages. The body is set into a Stack once, and each new page takes
 * from it what fits between the margins, until nothing is left. Page size and margins may be set
 * in either order, so only Paginate checks them against each other.
 */
#include "layout/flowdocument.h"

#include "layout/typesetter.h"
#include "pdf/pagetree.h"

namespace corvex::flow {
namespace {

// ISO 32000-1, annex C.
constexpr int kLeastPageSide = 3;
constexpr int kMaxPages = 50'000;

double PageSide(double given, double fallback) {
  if (given == 0) return fallback;
  Require(given >= kLeastPageSide && given <= kMaxLength, "The sides of a page must lie between ",
          kLeastPageSide, " and ", kMaxLength);
  return given;
}

}  // namespace

void FlowDocument::SetPageSize(double width, double height) {
  m_page = {0, 0, PageSide(width, kDefaultMediaBox.Width()), PageSide(height, kDefaultMediaBox.Height())};
}

void FlowDocument::SetMargins(double left, double top, double right, double bottom) {
  Require(std::min({left, top, right, bottom}) >= 0, "A margin cannot be negative");
  m_margins = {left, top, right, bottom};
}

DocumentPtr FlowDocument::Paginate() const {
  // Heights grow upwards: Letter, 792 high, with margins of 72 gives an area from 72 to 720.
  const Rect area{m_margins.left, m_margins.bottom, m_page.x2 - m_margins.right, m_page.y2 - m_margins.top};
  Require(area.Width() >= 1 && area.Height() >= 1, "The margins leave no room on the page");

  const DocumentPtr document = Document::Create();
  document->Hold();
  Typesetter typesetter(*document, m_inventory);
  Stack content(
      typesetter.SetBlocks(body(), {.left = area.x1, .right = area.x2, .page_height = area.Height()}));
  PageTree& pages = PagesOf(*document);
  // The test comes last so that an empty body still gives one page.
  do {
    // Checked before the page is made, so exactly kMaxPages are allowed.
    Require(pages.Count() < kMaxPages, "The content needs more than ", kMaxPages, " pages");
    ContentWriter sheet(*document);
    content.Place(sheet, area.y2, area.Height());
    const Page page = Page::Create(*document, m_page);
    sheet.PlaceOnPage(page.obj(), Placement::kReplace);
    pages.PushBack(page);
  } while (!content.IsDone());
  return document;
}

}  // namespace corvex::flow
