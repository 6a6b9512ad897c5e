// A document's table of indirect objects: finding, creating, importing and swapping them.
#pragma once

#include "corvex/types.h"

VLM_BEGIN_DECLS

VLM_Exception VLM_SDFDocGetTrailer(VLM_SDFDoc doc, VLM_Obj* result);
// Null for number 0.
VLM_Exception VLM_SDFDocGetObj(VLM_SDFDoc doc, size_t obj_num, VLM_Obj* result);
VLM_Exception VLM_SDFDocXRefSize(VLM_SDFDoc doc, uint32_t* result);
VLM_Exception VLM_SDFDocClearMarks(VLM_SDFDoc doc);
VLM_Exception VLM_SDFDocSwap(VLM_SDFDoc doc, size_t obj_num1, size_t obj_num2);
VLM_Exception VLM_SDFDocImportObj(VLM_SDFDoc doc, VLM_Obj obj, VLM_Bool deep_copy, VLM_Obj* result);
// Gives an array of the copies, in their order.
VLM_Exception VLM_SDFDocImportObjsWithExcludeList(VLM_SDFDoc doc, VLM_ObjList obj_list,
                                                  VLM_ObjList exclude_list, VLM_Obj* result);
VLM_Exception VLM_SDFDocApplyCustomQuery(VLM_SDFDoc doc, VLM_ByteString query, const char** result);

VLM_Exception VLM_SDFDocCreateIndirectName(VLM_SDFDoc doc, const char* name, VLM_Obj* result);
VLM_Exception VLM_SDFDocCreateIndirectArray(VLM_SDFDoc doc, VLM_Obj* result);
VLM_Exception VLM_SDFDocCreateIndirectBool(VLM_SDFDoc doc, VLM_Bool value, VLM_Obj* result);
VLM_Exception VLM_SDFDocCreateIndirectDict(VLM_SDFDoc doc, VLM_Obj* result);
VLM_Exception VLM_SDFDocCreateIndirectNumber(VLM_SDFDoc doc, double value, VLM_Obj* result);
VLM_Exception VLM_SDFDocCreateIndirectNull(VLM_SDFDoc doc, VLM_Obj* result);
VLM_Exception VLM_SDFDocCreateIndirectString(VLM_SDFDoc doc, VLM_Bytes buf_value, VLM_Obj* result);
VLM_Exception VLM_SDFDocCreateIndirectStringFromUString(VLM_SDFDoc doc, VLM_UString str, VLM_Obj* result);
// These take `filter_chain` over. `data` may also be a filter.
VLM_Exception VLM_SDFDocCreateIndirectStream(VLM_SDFDoc doc, VLM_Bytes data_buf, VLM_Filter filter_chain,
                                             VLM_Obj* result);
VLM_Exception VLM_SDFDocCreateIndirectStreamFromFilter(VLM_SDFDoc doc, VLM_FilterReader data,
                                                       VLM_Filter filter_chain, VLM_Obj* result);

VLM_END_DECLS
