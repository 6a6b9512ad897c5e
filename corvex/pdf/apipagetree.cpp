/*
 * Lets C callers count, find, create, insert, move, remove and import a document's pages. The
 * exported functions pass a member, a lambda or one of the local helpers to Serve. The range
 * functions go through WithRange, which turns two page numbers into a PageSet, and then share
 * InsertSet or MoveSet with the functions that are given a set. Both of these resolve the set into
 * Page objects of the source before InsertPages or MovePages starts.
 */
#include "corvex/pagetree.h"
#include "pdf/pageimport.h"
#include "pdf/pageiterator.h"
#include "pdf/pageset.h"
#include "pdf/pagetree.h"
#include "sdf/serve.h"

using namespace corvex;

namespace {

Page CreatePage(Document& document, const std::optional<Rect>& media_box) {
  // A caller that gives no media box gets kDefaultMediaBox.
  return Page::Create(document, media_box.value_or(kDefaultMediaBox));
}

void InsertAt(Document& document, const PageIterator& where, const Page& page) {
  PlacePage(document, where.NumberIn(document), page);
}

std::vector<Page> PagesIn(Document& document, const PageSet& set) {
  std::vector<Page> pages;
  // The set is resolved against the present page count, and the pages are gathered before any is
  // inserted or moved, so later shifts in numbering cannot change which pages are meant.
  for (const int number : set.Pages(PagesOf(document).Count()))
    pages.push_back(PagesOf(document).Get(number));
  return pages;
}

PageSet RangeOf(int first, int last) {
  // Equal ends pass, while 3 to 2 is refused before a page is looked up.
  Require(first <= last, "The first page comes after the last");
  return PageSet::Of(first, last);
}

void InsertSet(Document& target, int64_t before, Document& source, const PageSet& set, PageExtras extras) {
  InsertPages(target, before, PagesIn(source, set), extras);
}

void MoveSet(Document& target, int64_t before, Document& source, const PageSet& set, PageExtras extras) {
  MovePages(target, before, source, PagesIn(source, set), extras);
}

// Adapts InsertSet or MoveSet to a first and a last page. The function is a template argument, so
// each instance is a plain function that Serve can take like the others.
template <auto kWithSet>
void WithRange(Document& target, int64_t before, Document& source, int first, int last, PageExtras extras) {
  kWithSet(target, before, source, RangeOf(first, last), extras);
}

void RemoveAt(Document& document, const PageIterator& where) {
  PagesOf(document).Remove(where.NumberIn(document));
}

}  // namespace

VLM_Exception VLM_PDFDocGetPageCount(VLM_PDFDoc doc, int32_t* result) {
  return Serve(
      result, [](Document& document) { return PagesOf(document).Count(); }, doc);
}

VLM_Exception VLM_PDFDocGetPage(VLM_PDFDoc doc, uint32_t page_number, VLM_Page* result) {
  // The lambda takes an int64_t, which holds every uint32_t value, so a large page number does not
  // turn negative.
  return Serve(
      result, [](Document& document, int64_t number) { return PagesOf(document).Find(number); }, doc,
      page_number);
}

VLM_Exception VLM_PDFDocGetPageIterator(VLM_PDFDoc doc, uint32_t page_number, VLM_Iterator* result) {
  return Serve(result, Make<PageIterator, Document&, int64_t>, doc, page_number);
}

VLM_Exception VLM_PDFDocGetPages(VLM_PDFDoc doc, VLM_Obj* result) {
  return Serve(
      result, [](Document& document) { return document.Catalog()["Pages"]; }, doc);
}

VLM_Exception VLM_PDFDocPageCreate(VLM_PDFDoc doc, const VLM_Rect* media_box, VLM_Page* result) {
  return Serve(result, &CreatePage, doc, media_box);
}

VLM_Exception VLM_PDFDocPageInsert(VLM_PDFDoc doc, VLM_Iterator where, VLM_Page page) {
  return Serve(&InsertAt, doc, where, page);
}

VLM_Exception VLM_PDFDocPagePushFront(VLM_PDFDoc doc, VLM_Page page) {
  // Pages count from 1, so this places the page before the present first one.
  return Serve(&PlacePage, doc, 1, page);
}

VLM_Exception VLM_PDFDocPagePushBack(VLM_PDFDoc doc, VLM_Page page) {
  // The largest int64_t lies beyond any real page number and so means the end, without counting
  // the pages first.
  return Serve(&PlacePage, doc, INT64_MAX, page);
}

VLM_Exception VLM_PDFDocPageRemove(VLM_PDFDoc doc, VLM_Iterator page_itr) {
  return Serve(&RemoveAt, doc, page_itr);
}

VLM_Exception VLM_PDFDocInsertPages(VLM_PDFDoc dest_doc, uint32_t insert_before_page_number,
                                    VLM_PDFDoc src_doc, uint32_t start_page, uint32_t end_page,
                                    int32_t flag) {
  return Serve(WithRange<InsertSet>, dest_doc, insert_before_page_number, src_doc, start_page, end_page,
               flag);
}

VLM_Exception VLM_PDFDocInsertPageSet(VLM_PDFDoc dest_doc, uint32_t insert_before_page_number,
                                      VLM_PDFDoc src_doc, VLM_PageSet source_page_set, int32_t flag) {
  return Serve(&InsertSet, dest_doc, insert_before_page_number, src_doc, source_page_set, flag);
}

VLM_Exception VLM_PDFDocMovePages(VLM_PDFDoc dest_doc, uint32_t move_before_page_number, VLM_PDFDoc src_doc,
                                  uint32_t start_page, uint32_t end_page, int32_t flag) {
  return Serve(WithRange<MoveSet>, dest_doc, move_before_page_number, src_doc, start_page, end_page, flag);
}

VLM_Exception VLM_PDFDocMovePageSet(VLM_PDFDoc dest_doc, uint32_t move_before_page_number, VLM_PDFDoc src_doc,
                                    VLM_PageSet source_page_set, int32_t flag) {
  return Serve(&MoveSet, dest_doc, move_before_page_number, src_doc, source_page_set, flag);
}

VLM_Exception VLM_PDFDocImportPages(VLM_PDFDoc doc, VLM_PageList page_arr, VLM_Bool import_bookmarks,
                                    VLM_PageList* result) {
  return Serve(result, &ImportPages, doc, page_arr, int{import_bookmarks});
}
