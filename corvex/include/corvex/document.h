// PDF documents: making, opening, saving and ending them.
#pragma once

#include "corvex/types.h"

VLM_BEGIN_DECLS

enum { VLM_SAVE_INCREMENTAL = 1, VLM_SAVE_DROP_UNUSED = 2, VLM_SAVE_LINEARIZE = 0x10 };

VLM_Exception VLM_PDFDocCreate(VLM_PDFDoc* result);
VLM_Exception VLM_PDFDocCreateFromBuffer(VLM_Bytes buf, VLM_PDFDoc* result);
VLM_Exception VLM_PDFDocCreateFromUFilePath(VLM_UString filepath, VLM_PDFDoc* result);
VLM_Exception VLM_PDFDocSave(VLM_PDFDoc doc, VLM_UString path, uint32_t flags);
VLM_Exception VLM_PDFDocSaveMemoryBuffer(VLM_PDFDoc doc, uint32_t flags, VLM_Bytes* result);
VLM_Exception VLM_PDFDocDestroy(VLM_PDFDoc doc);
// While a document is pinned, VLM_PDFDocDestroy refuses it.
VLM_Exception VLM_PDFDocSetPinned(VLM_PDFDoc doc, VLM_Bool pinned);

VLM_END_DECLS
