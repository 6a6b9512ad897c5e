// Page labels. docs/objects.md lists the styles.
#pragma once

#include "corvex/types.h"

VLM_BEGIN_DECLS

typedef struct VLM_PageLabel {
  VLM_Obj mp_obj;
  int32_t m_first_page, m_last_page;
} VLM_PageLabel;

VLM_Exception VLM_PageLabelCreate(VLM_PDFDoc doc, int32_t style, VLM_UString prefix, int32_t start_at,
                                  VLM_PageLabel* result);
VLM_Exception VLM_PageLabelCreateFromObj(VLM_Obj l, int32_t first_page, int32_t last_page,
                                         VLM_PageLabel* result);
VLM_Exception VLM_PageLabelCompare(VLM_PageLabel* l, const VLM_PageLabel* d, VLM_Bool* result);
VLM_Exception VLM_PageLabelIsValid(const VLM_PageLabel* l, VLM_Bool* result);
VLM_Exception VLM_PageLabelGetLabelTitle(VLM_PageLabel* l, int32_t page_num, VLM_UString* result);
VLM_Exception VLM_PageLabelGetStyle(const VLM_PageLabel* l, int32_t* result);
VLM_Exception VLM_PageLabelSetStyle(VLM_PageLabel* l, int32_t style);
VLM_Exception VLM_PageLabelGetPrefix(const VLM_PageLabel* l, VLM_UString* result);
VLM_Exception VLM_PageLabelSetPrefix(VLM_PageLabel* l, VLM_UString prefix);
VLM_Exception VLM_PageLabelGetStart(const VLM_PageLabel* l, int32_t* result);
VLM_Exception VLM_PageLabelSetStart(VLM_PageLabel* l, int32_t start_at);
VLM_Exception VLM_PageLabelGetFirstPageNum(VLM_PageLabel* l, int32_t* result);
VLM_Exception VLM_PageLabelGetLastPageNum(VLM_PageLabel* l, int32_t* result);
VLM_Exception VLM_PageLabelGetSDFObj(const VLM_PageLabel* l, VLM_Obj* result);

VLM_Exception VLM_PDFDocGetPageLabel(VLM_PDFDoc doc, int32_t page_num, VLM_PageLabel* result);
VLM_Exception VLM_PDFDocSetPageLabel(VLM_PDFDoc doc, int32_t page_num, const VLM_PageLabel* label);
VLM_Exception VLM_PDFDocRemovePageLabel(VLM_PDFDoc doc, int32_t page_num);

VLM_END_DECLS
