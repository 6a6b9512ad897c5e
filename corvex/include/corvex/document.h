// PDF documents: making, opening, saving and ending them. An SDF document is a PDF document's other name.
#pragma once

#include "corvex/types.h"

// Covers a document's life from an empty one, a buffer, a file or a stream, through questions
// about its state, to saving and destroying it. A save goes to a path, to memory or to a stream,
// and the same VLM_SAVE flags name its kind.
VLM_BEGIN_DECLS

enum { VLM_SAVE_INCREMENTAL = 1, VLM_SAVE_DROP_UNUSED = 2, VLM_SAVE_LINEARIZE = 0x10 };

VLM_Exception VLM_PDFDocCreate(VLM_PDFDoc* result);
VLM_Exception VLM_PDFDocCreateFromBuffer(VLM_Bytes buf, VLM_PDFDoc* result);
VLM_Exception VLM_PDFDocCreateFromUFilePath(VLM_UString filepath, VLM_PDFDoc* result);
VLM_Exception VLM_PDFDocCreateFromFilter(VLM_Filter no_own_stream, VLM_PDFDoc* result);
VLM_Exception VLM_PDFDocCreateShallowCopy(VLM_PDFDoc source, VLM_PDFDoc* result);
VLM_Exception VLM_PDFDocDestroy(VLM_PDFDoc doc);
// While a document is pinned, VLM_PDFDocDestroy refuses it.
VLM_Exception VLM_PDFDocSetPinned(VLM_PDFDoc doc, VLM_Bool pinned);

VLM_Exception VLM_PDFDocIsModified(VLM_PDFDoc doc, VLM_Bool* result);
VLM_Exception VLM_PDFDocHasRepairedXRef(VLM_PDFDoc doc, VLM_Bool* result);
VLM_Exception VLM_PDFDocIsLinearized(VLM_PDFDoc doc, VLM_Bool* result);
VLM_Exception VLM_PDFDocIsXFA(VLM_PDFDoc doc, VLM_Bool* result);
VLM_Exception VLM_PDFDocIsTagged(VLM_PDFDoc doc, VLM_Bool* result);

// The flags are bits to be joined: dropping unused objects and linearizing is 2 | 0x10, or 0x12.
// An incremental save appends to the old bytes, whereas linearizing lays out the whole file anew,
// so these two do not go together.
VLM_Exception VLM_PDFDocSave(VLM_PDFDoc doc, VLM_UString path, uint32_t flags);
VLM_Exception VLM_PDFDocSaveMemoryBuffer(VLM_PDFDoc doc, uint32_t flags, VLM_Bytes* result);
VLM_Exception VLM_PDFDocSaveStream(VLM_PDFDoc doc, VLM_Filter stream, uint32_t flags);

// The SDF saves also take the header, the line such as %PDF-1.7 that opens a file.
VLM_Exception VLM_SDFDocSave(VLM_SDFDoc doc, VLM_UString path, uint32_t flags, const char* header);
VLM_Exception VLM_SDFDocSaveMemory(VLM_SDFDoc doc, uint32_t flags, const char* header, VLM_Bytes* result);
VLM_Exception VLM_SDFDocSaveStream(VLM_SDFDoc doc, VLM_Filter stream, uint32_t flags, const char* header);
// Worth asking before an incremental save, which can only append to what was there.
VLM_Exception VLM_SDFDocIsFullSaveRequired(VLM_SDFDoc doc, VLM_Bool* result);
VLM_Exception VLM_SDFDocGetHeader(VLM_SDFDoc doc, const char** result);
VLM_Exception VLM_SDFDocGetFileName(VLM_SDFDoc doc, VLM_UString* result);
VLM_Exception VLM_SDFDocGetLinearizationDict(VLM_SDFDoc doc, VLM_Obj* result);
VLM_Exception VLM_SDFDocGetHintStream(VLM_SDFDoc doc, VLM_Obj* result);
VLM_Exception VLM_SDFDocReleaseFileHandles(VLM_SDFDoc doc);
VLM_Exception VLM_SDFDocEnableDiskCaching(VLM_SDFDoc doc, VLM_Bool use_cache_flag);

VLM_END_DECLS
