#include "sharedcommands/commandtable.h"

namespace velmora {

void RegisterIteratorCommands(CommandTable& table) {
  table.Add<VLM_IteratorHasNext>("Iterator.hasNext", "itr");
  table.Add<VLM_IteratorNext>("Iterator.next", "itr");
  table.Add<VLM_IteratorDestroy>("Iterator.destroy", "auto_dealloc_obj");
}

}  // namespace velmora
