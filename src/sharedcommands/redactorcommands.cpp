#include "corvex/redactor.h"
#include "sharedcommands/commandtable.h"

namespace velmora {

void RegisterRedactorCommands(CommandTable& table) {
  table.Add<VLM_Redactor_RedactionCreate>("Redactor.redactionCreate", "page_num", "bbox", "negative", "text");
  table.Add<VLM_Redactor_RedactionDestroy>("Redactor.redactionDestroy", "auto_dealloc_obj");
  table.Add<VLM_Redactor_RedactionCopy>("Redactor.redactionCopy", "other");
}

}  // namespace velmora
