// The logical structure of a document: its tree, elements and content items.
#pragma once

#include "corvex/types.h"

VLM_BEGIN_DECLS

VLM_DECLARE_HANDLE(VLM_AttrObj);
VLM_DECLARE_HANDLE(VLM_ClassMap);
VLM_DECLARE_HANDLE(VLM_RoleMap);
VLM_DECLARE_HANDLE(VLM_STree);

// A kid that is content, and the structure element whose kid it is.
typedef struct VLM_ContentItem {
  VLM_Obj o, p;
} VLM_ContentItem;

VLM_Exception VLM_PDFDocGetStructTree(VLM_PDFDoc doc, VLM_STree* result);
VLM_Exception VLM_STreeCreate(VLM_Obj struct_dict, VLM_STree* result);
VLM_Exception VLM_STreeCreateFromPDFDoc(VLM_PDFDoc doc, VLM_STree* result);
VLM_Exception VLM_STreeInsert(VLM_STree tree, VLM_SElement* kid, int32_t insert_before);
VLM_Exception VLM_STreeCopy(VLM_STree c, VLM_STree* result);
VLM_Exception VLM_STreeIsValid(VLM_STree tree, VLM_Bool* result);
VLM_Exception VLM_STreeGetNumKids(VLM_STree tree, int32_t* result);
VLM_Exception VLM_STreeGetKid(VLM_STree tree, int32_t index, VLM_SElement* result);
VLM_Exception VLM_STreeGetRoleMap(VLM_STree tree, VLM_RoleMap* result);
VLM_Exception VLM_STreeGetClassMap(VLM_STree tree, VLM_ClassMap* result);
VLM_Exception VLM_STreeGetSDFObj(VLM_STree tree, VLM_Obj* result);

VLM_Exception VLM_RoleMapCreate(VLM_Obj dict, VLM_RoleMap* result);
VLM_Exception VLM_RoleMapCopy(VLM_RoleMap p, VLM_RoleMap* result);
VLM_Exception VLM_RoleMapIsValid(VLM_RoleMap map, VLM_Bool* result);
VLM_Exception VLM_RoleMapGetDirectMap(VLM_RoleMap map, const char* type, const char** result);
VLM_Exception VLM_RoleMapGetSDFObj(VLM_RoleMap map, VLM_Obj* result);

VLM_Exception VLM_ClassMapCreate(VLM_Obj dict, VLM_ClassMap* result);
VLM_Exception VLM_ClassMapCopy(VLM_ClassMap p, VLM_ClassMap* result);
VLM_Exception VLM_ClassMapIsValid(VLM_ClassMap map, VLM_Bool* result);
VLM_Exception VLM_ClassMapGetSDFObj(VLM_ClassMap map, VLM_Obj* result);

VLM_Exception VLM_AttrObjCreate(VLM_Obj dict, VLM_AttrObj* result);
VLM_Exception VLM_AttrObjCopy(VLM_AttrObj a, VLM_AttrObj* result);
VLM_Exception VLM_AttrObjGetOwner(VLM_AttrObj obj, const char** result);
VLM_Exception VLM_AttrObjGetSDFObj(VLM_AttrObj obj, VLM_Obj* result);

VLM_Exception VLM_ElementGetParentStructElement(VLM_Element e, VLM_SElement* result);
VLM_Exception VLM_SElementCreate(VLM_Obj dict, VLM_SElement* result);
VLM_Exception VLM_SElementCreateFromPDFDoc(VLM_PDFDoc doc, const char* struct_type, VLM_SElement* result);
VLM_Exception VLM_SElementInsert(VLM_SElement* e, VLM_SElement* kid, int32_t insert_before);
VLM_Exception VLM_SElementCreateContentItem(VLM_SElement* e, VLM_PDFDoc doc, VLM_Page page,
                                            int32_t insert_before, int32_t* result);
VLM_Exception VLM_SElementIsValid(const VLM_SElement* e, VLM_Bool* result);
VLM_Exception VLM_SElementGetType(const VLM_SElement* e, const char** result);
VLM_Exception VLM_SElementGetNumKids(const VLM_SElement* e, int32_t* result);
VLM_Exception VLM_SElementIsContentItem(const VLM_SElement* e, int32_t index, VLM_Bool* result);
VLM_Exception VLM_SElementGetAsContentItem(const VLM_SElement* e, int32_t index, VLM_ContentItem* result);
VLM_Exception VLM_SElementGetAsStructElem(const VLM_SElement* e, int32_t index, VLM_SElement* result);
VLM_Exception VLM_SElementGetParent(const VLM_SElement* e, VLM_SElement* result);
VLM_Exception VLM_SElementGetStructTreeRoot(const VLM_SElement* e, VLM_STree* result);
VLM_Exception VLM_SElementHasTitle(const VLM_SElement* e, VLM_Bool* result);
VLM_Exception VLM_SElementGetTitle(const VLM_SElement* e, VLM_UString* result);
VLM_Exception VLM_SElementGetID(const VLM_SElement* e, VLM_Obj* result);
VLM_Exception VLM_SElementHasActualText(const VLM_SElement* e, VLM_Bool* result);
VLM_Exception VLM_SElementGetActualText(const VLM_SElement* e, VLM_UString* result);
VLM_Exception VLM_SElementHasAlt(const VLM_SElement* e, VLM_Bool* result);
VLM_Exception VLM_SElementGetAlt(const VLM_SElement* e, VLM_UString* result);
VLM_Exception VLM_SElementGetSDFObj(const VLM_SElement* e, VLM_Obj* result);

VLM_Exception VLM_ContentItemCopy(const VLM_ContentItem* c, VLM_ContentItem* result);
VLM_Exception VLM_ContentItemGetType(const VLM_ContentItem* item, int32_t* result);
VLM_Exception VLM_ContentItemGetParent(VLM_ContentItem* item, VLM_SElement* result);
VLM_Exception VLM_ContentItemGetPage(VLM_ContentItem* item, VLM_Page* result);
VLM_Exception VLM_ContentItemGetSDFObj(const VLM_ContentItem* item, VLM_Obj* result);
VLM_Exception VLM_ContentItemGetMCID(const VLM_ContentItem* item, int32_t* result);
VLM_Exception VLM_ContentItemGetContainingStm(const VLM_ContentItem* item, VLM_Obj* result);
VLM_Exception VLM_ContentItemGetStmOwner(const VLM_ContentItem* item, VLM_Obj* result);
VLM_Exception VLM_ContentItemGetRefObj(const VLM_ContentItem* item, VLM_Obj* result);

VLM_END_DECLS
