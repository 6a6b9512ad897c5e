// Name trees and number trees. The iterator for a missing key is at its end.
#pragma once

#include "corvex/types.h"

VLM_BEGIN_DECLS

VLM_DECLARE_HANDLE(VLM_NameTree);
VLM_DECLARE_HANDLE(VLM_NumberTree);

VLM_Exception VLM_NameTreeCreate(VLM_SDFDoc doc, const char* name, VLM_NameTree* result);
// Null where the catalog has no such tree.
VLM_Exception VLM_NameTreeFind(VLM_SDFDoc doc, const char* name, VLM_NameTree* result);
VLM_Exception VLM_NameTreeCreateFromObj(VLM_Obj name_tree, VLM_NameTree* result);
VLM_Exception VLM_NameTreeCopy(VLM_NameTree d, VLM_NameTree* result);
VLM_Exception VLM_NameTreeGetSDFObj(VLM_NameTree tree, VLM_Obj* result);
VLM_Exception VLM_NameTreeIsValid(VLM_NameTree tree, VLM_Bool* result);
VLM_Exception VLM_NameTreeGetIteratorBegin(VLM_NameTree tree, VLM_DictIterator* result);
VLM_Exception VLM_NameTreeGetIterator(VLM_NameTree tree, VLM_ByteString key, VLM_DictIterator* result);
VLM_Exception VLM_NameTreeGetValue(VLM_NameTree tree, VLM_ByteString key, VLM_Obj* result);
VLM_Exception VLM_NameTreePut(VLM_NameTree tree, VLM_ByteString key, VLM_Obj value);
VLM_Exception VLM_NameTreeEraseKey(VLM_NameTree tree, VLM_ByteString key);
VLM_Exception VLM_NameTreeErase(VLM_NameTree tree, VLM_DictIterator pos);

VLM_Exception VLM_NumberTreeCreate(VLM_Obj number_tree, VLM_NumberTree* result);
VLM_Exception VLM_NumberTreeCopy(VLM_NumberTree tree, VLM_NumberTree* result);
VLM_Exception VLM_NumberTreeGetSDFObj(VLM_NumberTree tree, VLM_Obj* result);
VLM_Exception VLM_NumberTreeIsValid(VLM_NumberTree tree, VLM_Bool* result);
VLM_Exception VLM_NumberTreeGetIteratorBegin(VLM_NumberTree tree, VLM_DictIterator* result);
VLM_Exception VLM_NumberTreeGetIterator(VLM_NumberTree tree, int32_t key, VLM_DictIterator* result);
VLM_Exception VLM_NumberTreeGetValue(VLM_NumberTree tree, int32_t key, VLM_Obj* result);
VLM_Exception VLM_NumberTreePut(VLM_NumberTree tree, int32_t key, VLM_Obj value);
VLM_Exception VLM_NumberTreeEraseKey(VLM_NumberTree tree, int32_t key);
VLM_Exception VLM_NumberTreeErase(VLM_NumberTree tree, VLM_DictIterator pos);

VLM_END_DECLS
