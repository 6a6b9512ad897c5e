// Sets of highlighted stretches of text.
#pragma once

#include "corvex/types.h"

VLM_BEGIN_DECLS

VLM_DECLARE_HANDLE(VLM_TextRange);

VLM_Exception VLM_HighlightsCreate(VLM_Highlights* result);
VLM_Exception VLM_HighlightsDestroy(VLM_Highlights handle);
VLM_Exception VLM_HighlightsCopyCtor(VLM_Highlights hlts, VLM_Highlights* result);
// Adds those of `hlts` to `hlts2`.
VLM_Exception VLM_HighlightsAdd(VLM_Highlights hlts2, VLM_Highlights hlts);
// Adds those of the file.
VLM_Exception VLM_HighlightsLoad(VLM_Highlights hlts, VLM_UString file_name);
VLM_Exception VLM_HighlightsSave(VLM_Highlights hlts, VLM_UString file_name);
VLM_Exception VLM_HighlightsSaveToString(VLM_Highlights hlts, VLM_UString* result);
VLM_Exception VLM_HighlightsClear(VLM_Highlights hlts);

VLM_Exception VLM_HighlightsBegin(VLM_Highlights hlts, VLM_PDFDoc doc);
VLM_Exception VLM_HighlightsHasNext(VLM_Highlights hlts, VLM_Bool* result);
VLM_Exception VLM_HighlightsNext(VLM_Highlights hlts);
VLM_Exception VLM_HighlightsGetCurrentPageNumber(VLM_Highlights hlts, int32_t* result);
// Lasts until the walk moves on.
VLM_Exception VLM_HighlightsGetCurrentTextRange(VLM_Highlights hlts, VLM_TextRange* result);
// The bytes of a VLM_QuadPoint for each quad.
VLM_Exception VLM_HighlightsGetCurrentQuads(VLM_Highlights hlts, VLM_Bytes* result);

// Makes highlight annotations from a set in its text form.
VLM_Exception VLM_PDFDocAddHighlights(VLM_PDFDoc doc, VLM_UString hilite);

VLM_END_DECLS
