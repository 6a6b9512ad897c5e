// Comparing pages and documents. A result is the number of places at which the texts differ.
#pragma once

#include "corvex/types.h"

VLM_BEGIN_DECLS

VLM_Exception VLM_PDFDocAppendTextDiffPage(VLM_PDFDoc doc, VLM_Page page1, VLM_Page page2, int32_t* result);
VLM_Exception VLM_PDFDocAppendTextDiffDoc(VLM_PDFDoc doc, VLM_PDFDoc doc1, VLM_PDFDoc doc2,
                                          VLM_OptionsText options, int32_t* result);
VLM_Exception VLM_PDFDocHighlightTextDiff(VLM_PDFDoc doc1, VLM_PDFDoc doc2, VLM_OptionsText options,
                                          int32_t* result);
VLM_Exception VLM_PDFDocAppendVisualDiff(VLM_PDFDoc doc, VLM_Page p1, VLM_Page p2, VLM_OptionsText opts);

VLM_END_DECLS
