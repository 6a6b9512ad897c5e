#include "corvex/tree.h"
#include "sharedcommands/commandtable.h"

namespace velmora {

void RegisterTreeCommands(CommandTable& table) {
  table.Add<VLM_NameTreeCreate>("nameTreeCreate", "doc", "name");
  table.Add<VLM_NameTreeFind>("nameTreeFind", "doc", "name");
  table.Add<VLM_NameTreeCreateFromObj>("nameTreeCreateFromObj", "name_tree");
  table.Add<VLM_NameTreeCopy>("NameTree.copy", "d");
  table.Add<VLM_NameTreeGetSDFObj>("NameTree.getSDFObj", "tree");
  table.Add<VLM_NameTreeIsValid>("NameTree.isValid", "tree");
  table.Add<VLM_NameTreeGetIteratorBegin>("NameTree.getIteratorBegin", "tree");
  table.Add<VLM_NameTreeGetIterator>("NameTree.getIterator", "tree", "key");
  table.Add<VLM_NameTreeGetValue>("NameTree.getValue", "tree", "key");
  table.Add<VLM_NameTreePut>("NameTree.put", "tree", "key", "value");
  table.Add<VLM_NameTreeEraseKey>("NameTree.eraseKey", "tree", "key");
  table.Add<VLM_NameTreeErase>("NameTree.erase", "tree", "pos");

  table.Add<VLM_NumberTreeCreate>("numberTreeCreate", "number_tree");
  table.Add<VLM_NumberTreeCopy>("NumberTree.copy", "tree");
  table.Add<VLM_NumberTreeGetSDFObj>("NumberTree.getSDFObj", "tree");
  table.Add<VLM_NumberTreeIsValid>("NumberTree.isValid", "tree");
  table.Add<VLM_NumberTreeGetIteratorBegin>("NumberTree.getIteratorBegin", "tree");
  table.Add<VLM_NumberTreeGetIterator>("NumberTree.getIterator", "tree", "key");
  table.Add<VLM_NumberTreeGetValue>("NumberTree.getValue", "tree", "key");
  table.Add<VLM_NumberTreePut>("NumberTree.put", "tree", "key", "value");
  table.Add<VLM_NumberTreeEraseKey>("NumberTree.eraseKey", "tree", "key");
  table.Add<VLM_NumberTreeErase>("NumberTree.erase", "tree", "pos");
}

}  // namespace velmora
