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
// These three place a copy of a page that is another document's or already has a place.
VLM_Exception VLM_PDFDocPageInsert(VLM_PDFDoc doc, VLM_Iterator where, VLM_Page page);
VLM_Exception VLM_PDFDocPagePushFront(VLM_PDFDoc doc, VLM_Page page);
VLM_Exception VLM_PDFDocPagePushBack(VLM_PDFDoc doc, VLM_Page page);
VLM_Exception VLM_PDFDocPageRemove(VLM_PDFDoc doc, VLM_Iterator page_itr);

// Position 0 is before the first page, and one past the end appends. A `flag` of 1 brings the bookmarks
// along.
VLM_Exception VLM_PDFDocInsertPages(VLM_PDFDoc dest_doc, uint32_t insert_before_page_number,
                                    VLM_PDFDoc src_doc, uint32_t start_page, uint32_t end_page, int32_t flag);
VLM_Exception VLM_PDFDocInsertPageSet(VLM_PDFDoc dest_doc, uint32_t insert_before_page_number,
                                      VLM_PDFDoc src_doc, VLM_PageSet source_page_set, int32_t flag);
VLM_Exception VLM_PDFDocMovePages(VLM_PDFDoc dest_doc, uint32_t move_before_page_number, VLM_PDFDoc src_doc,
                                  uint32_t start_page, uint32_t end_page, int32_t flag);
VLM_Exception VLM_PDFDocMovePageSet(VLM_PDFDoc dest_doc, uint32_t move_before_page_number, VLM_PDFDoc src_doc,
                                    VLM_PageSet source_page_set, int32_t flag);
// Copies that have no place yet, in the order given.
VLM_Exception VLM_PDFDocImportPages(VLM_PDFDoc doc, VLM_PageList page_arr, VLM_Bool import_bookmarks,
                                    VLM_PageList* result);

// `size` is the longer side, in pixels.
VLM_Exception VLM_PDFDocGenerateThumbnails(VLM_PDFDoc doc, uint32_t size);

VLM_END_DECLS
