#include "corvex/contentreplacer.h"
#include "sharedcommands/commandtable.h"

namespace velmora {

void RegisterContentReplacerCommands(CommandTable& table) {
  table.Add<VLM_ContentReplacerCreate>("contentReplacerCreate");
  table.Add<VLM_ContentReplacerDestroy>("ContentReplacer.destroy", "auto_dealloc_obj");
  table.Add<VLM_ContentReplacer_AddImage>("ContentReplacer.addImage", "cr", "target_region",
                                          "replacement_image");
  table.Add<VLM_ContentReplacer_AddText>("ContentReplacer.addText", "cr", "target_region",
                                         "replacement_text");
  table.Add<VLM_ContentReplacer_AddString>("ContentReplacer.addString", "cr", "template_text",
                                           "replacement_text");
  table.Add<VLM_ContentReplacer_SetMatchStrings>("ContentReplacer.setMatchStrings", "cr", "start_str",
                                                 "end_str");
  table.Add<VLM_ContentReplacer_Process>("ContentReplacer.process", "cr", "page");
}

}  // namespace velmora
