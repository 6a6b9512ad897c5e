#include "corvex/date.h"
#include "sharedcommands/commandtable.h"

namespace velmora {

void RegisterDateCommands(CommandTable& table) {
  table.Add<VLM_DateInit>("dateInit", "year", "month", "day", "hour", "minute", "second");
  table.Add<VLM_DateIsValid>("Date.isValid", "date");
  table.Add<VLM_DateAttach>("Date.attach", "date", "d");
  table.Add<VLM_DateUpdate>("Date.update", "date", "d");
  table.Add<VLM_DateSetCurrentTime>("Date.setCurrentTime", "date");
}

}  // namespace velmora
