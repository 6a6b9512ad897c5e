#include "corvex/structure.h"
#include "sharedcommands/commandtable.h"

namespace velmora {

PAGEWRIGHT_RECORD(VLM_ContentItem, o, p);

void RegisterStructureCommands(CommandTable& table) {
  table.Add<VLM_PDFDocGetStructTree>("PDFDoc.getStructTree", "doc");
  table.Add<VLM_STreeCreate>("sTreeCreate", "struct_dict");
  table.Add<VLM_STreeCreateFromPDFDoc>("sTreeCreateFromPDFDoc", "doc");
  table.Add<VLM_STreeInsert>("STree.insert", "tree", "kid", "insert_before");
  table.Add<VLM_STreeCopy>("STree.copy", "c");
  table.Add<VLM_STreeIsValid>("STree.isValid", "tree");
  table.Add<VLM_STreeGetNumKids>("STree.getNumKids", "tree");
  table.Add<VLM_STreeGetKid>("STree.getKid", "tree", "index");
  table.Add<VLM_STreeGetRoleMap>("STree.getRoleMap", "tree");
  table.Add<VLM_STreeGetClassMap>("STree.getClassMap", "tree");
  table.Add<VLM_STreeGetSDFObj>("STree.getSDFObj", "tree");

  table.Add<VLM_RoleMapCreate>("roleMapCreate", "dict");
  table.Add<VLM_RoleMapCopy>("RoleMap.copy", "p");
  table.Add<VLM_RoleMapIsValid>("RoleMap.isValid", "map");
  table.Add<VLM_RoleMapGetDirectMap>("RoleMap.getDirectMap", "map", "type");
  table.Add<VLM_RoleMapGetSDFObj>("RoleMap.getSDFObj", "map");

  table.Add<VLM_ClassMapCreate>("classMapCreate", "dict");
  table.Add<VLM_ClassMapCopy>("ClassMap.copy", "p");
  table.Add<VLM_ClassMapIsValid>("ClassMap.isValid", "map");
  table.Add<VLM_ClassMapGetSDFObj>("ClassMap.getSDFObj", "map");

  table.Add<VLM_AttrObjCreate>("attrObjCreate", "dict");
  table.Add<VLM_AttrObjCopy>("AttrObj.copy", "a");
  table.Add<VLM_AttrObjGetOwner>("AttrObj.getOwner", "obj");
  table.Add<VLM_AttrObjGetSDFObj>("AttrObj.getSDFObj", "obj");

  table.Add<VLM_ElementGetParentStructElement>("Element.getParentStructElement", "e");
  table.Add<VLM_SElementCreate>("sElementCreate", "dict");
  table.Add<VLM_SElementCreateFromPDFDoc>("sElementCreateFromPDFDoc", "doc", "struct_type");
  table.Add<VLM_SElementInsert>("SElement.insert", "e", "kid", "insert_before");
  table.Add<VLM_SElementCreateContentItem>("SElement.createContentItem", "e", "doc", "page", "insert_before");
  table.Add<VLM_SElementIsValid>("SElement.isValid", "e");
  table.Add<VLM_SElementGetType>("SElement.getType", "e");
  table.Add<VLM_SElementGetNumKids>("SElement.getNumKids", "e");
  table.Add<VLM_SElementIsContentItem>("SElement.isContentItem", "e", "index");
  table.Add<VLM_SElementGetAsContentItem>("SElement.getAsContentItem", "e", "index");
  table.Add<VLM_SElementGetAsStructElem>("SElement.getAsStructElem", "e", "index");
  table.Add<VLM_SElementGetParent>("SElement.getParent", "e");
  table.Add<VLM_SElementGetStructTreeRoot>("SElement.getStructTreeRoot", "e");
  table.Add<VLM_SElementHasTitle>("SElement.hasTitle", "e");
  table.Add<VLM_SElementGetTitle>("SElement.getTitle", "e");
  table.Add<VLM_SElementGetID>("SElement.getID", "e");
  table.Add<VLM_SElementHasActualText>("SElement.hasActualText", "e");
  table.Add<VLM_SElementGetActualText>("SElement.getActualText", "e");
  table.Add<VLM_SElementHasAlt>("SElement.hasAlt", "e");
  table.Add<VLM_SElementGetAlt>("SElement.getAlt", "e");
  table.Add<VLM_SElementGetSDFObj>("SElement.getSDFObj", "e");

  table.Add<VLM_ContentItemCopy>("ContentItem.copy", "c");
  table.Add<VLM_ContentItemGetType>("ContentItem.getType", "item");
  table.Add<VLM_ContentItemGetParent>("ContentItem.getParent", "item");
  table.Add<VLM_ContentItemGetPage>("ContentItem.getPage", "item");
  table.Add<VLM_ContentItemGetSDFObj>("ContentItem.getSDFObj", "item");
  table.Add<VLM_ContentItemGetMCID>("ContentItem.getMCID", "item");
  table.Add<VLM_ContentItemGetContainingStm>("ContentItem.getContainingStm", "item");
  table.Add<VLM_ContentItemGetStmOwner>("ContentItem.getStmOwner", "item");
  table.Add<VLM_ContentItemGetRefObj>("ContentItem.getRefObj", "item");
}

}  // namespace velmora
