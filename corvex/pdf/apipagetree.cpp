#include "corvex/pagetree.h"
#include "pdf/pageiterator.h"
#include "pdf/pagetree.h"
#include "sdf/serve.h"

using namespace corvex;

namespace {

Page CreatePage(Document& document, const std::optional<Rect>& media_box) {
  return Page::Create(document, media_box.value_or(kDefaultMediaBox));
}

void PlacePage(Document& document, int64_t before, const Page& page) {
  PagesOf(document).Insert(before, page);
}

void InsertAt(Document& document, const PageIterator& where, const Page& page) {
  PlacePage(document, where.NumberIn(document), page);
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
  return Serve(&PlacePage, doc, 1, page);
}

VLM_Exception VLM_PDFDocPagePushBack(VLM_PDFDoc doc, VLM_Page page) {
  return Serve(&PlacePage, doc, INT64_MAX, page);
}

VLM_Exception VLM_PDFDocPageRemove(VLM_PDFDoc doc, VLM_Iterator page_itr) {
  return Serve(&RemoveAt, doc, page_itr);
}
