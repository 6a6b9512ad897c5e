// PDF documents: making, opening, saving and ending them.
#pragma once

#include "corvex/types.h"

VLM_BEGIN_DECLS

VLM_Exception VLM_PDFDocCreate(VLM_PDFDoc* result);
VLM_Exception VLM_PDFDocCreateFromBuffer(VLM_Bytes buf, VLM_PDFDoc* result);
VLM_Exception VLM_PDFDocDestroy(VLM_PDFDoc doc);
// While a document is pinned, VLM_PDFDocDestroy refuses it.
VLM_Exception VLM_PDFDocSetPinned(VLM_PDFDoc doc, VLM_Bool pinned);

VLM_END_DECLS
