// A document's pages, numbered from 1.
#pragma once

#include "corvex/types.h"

VLM_BEGIN_DECLS

VLM_Exception VLM_PDFDocGetPageCount(VLM_PDFDoc doc, int32_t* result);
// The null handle for a number without a page.
VLM_Exception VLM_PDFDocGetPage(VLM_PDFDoc doc, uint32_t page_number, VLM_Page* result);
VLM_Exception VLM_PDFDocGetPageIterator(VLM_PDFDoc doc, uint32_t page_number, VLM_Iterator* result);
// The root of the page tree.
VLM_Exception VLM_PDFDocGetPages(VLM_PDFDoc doc, VLM_Obj* result);

// A page that has no place yet; with a null box it is US Letter.
VLM_Exception VLM_PDFDocPageCreate(VLM_PDFDoc doc, const VLM_Rect* media_box, VLM_Page* result);
VLM_Exception VLM_PDFDocPageInsert(VLM_PDFDoc doc, VLM_Iterator where, VLM_Page page);
VLM_Exception VLM_PDFDocPagePushFront(VLM_PDFDoc doc, VLM_Page page);
VLM_Exception VLM_PDFDocPagePushBack(VLM_PDFDoc doc, VLM_Page page);
VLM_Exception VLM_PDFDocPageRemove(VLM_PDFDoc doc, VLM_Iterator page_itr);

VLM_END_DECLS
