// Sets of page numbers.
#pragma once

#include "corvex/types.h"

VLM_BEGIN_DECLS

VLM_Exception VLM_PageSetCreate(VLM_PageSet* result);
VLM_Exception VLM_PageSetCreateSinglePage(int32_t one_page, VLM_PageSet* result);
VLM_Exception VLM_PageSetCreateRange(int32_t range_start, int32_t range_end, VLM_PageSet* result);
// `filter` keeps 0 all, 1 the even or 2 the odd pages.
VLM_Exception VLM_PageSetCreateFilteredRange(int32_t range_start, int32_t range_end, int32_t filter,
                                             VLM_PageSet* result);
VLM_Exception VLM_PageSetAddPage(VLM_PageSet page_set, int32_t one_page);
VLM_Exception VLM_PageSetAddRange(VLM_PageSet page_set, int32_t range_start, int32_t range_end,
                                  int32_t filter);
VLM_Exception VLM_PageSetDestroy(VLM_PageSet handle);

VLM_END_DECLS
