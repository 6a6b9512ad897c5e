#include "corvex/pageset.h"
#include "sharedcommands/commandtable.h"

namespace velmora {

void RegisterPageSetCommands(CommandTable& table) {
  table.Add<VLM_PageSetCreate>("pageSetCreate");
  table.Add<VLM_PageSetCreateSinglePage>("pageSetCreateSinglePage", "one_page");
  table.Add<VLM_PageSetCreateRange>("pageSetCreateRange", "range_start", "range_end");
  table.Add<VLM_PageSetCreateFilteredRange>("pageSetCreateFilteredRange", "range_start", "range_end",
                                            "filter");
  table.Add<VLM_PageSetAddPage>("PageSet.addPage", "page_set", "one_page");
  table.Add<VLM_PageSetAddRange>("PageSet.addRange", "page_set", "range_start", "range_end", "filter");
  table.Add<VLM_PageSetDestroy>("PageSet.destroy", "auto_dealloc_obj");
}

}  // namespace velmora
