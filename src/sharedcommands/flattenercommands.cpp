#include "corvex/flattener.h"
#include "sharedcommands/commandtable.h"

namespace velmora {

void RegisterFlattenerCommands(CommandTable& table) {
  table.Add<VLM_FlattenerCreate>("flattenerCreate");
  table.Add<VLM_FlattenerDestroy>("Flattener.destroy", "auto_dealloc_obj");
  table.Add<VLM_FlattenerSetDPI>("Flattener.setDPI", "flattener", "dpi");
  table.Add<VLM_FlattenerSetThreshold>("Flattener.setThreshold", "flattener", "threshold");
  table.Add<VLM_FlattenerSetMaximumImagePixels>("Flattener.setMaximumImagePixels", "flattener", "max_pixels");
  table.Add<VLM_FlattenerSetPreferJPG>("Flattener.setPreferJPG", "flattener", "jpg");
  table.Add<VLM_FlattenerSetJPGQuality>("Flattener.setJPGQuality", "flattener", "quality");
  table.Add<VLM_FlattenerSetPathHinting>("Flattener.setPathHinting", "flattener", "hinting");
  table.Add<VLM_FlattenerProcess>("Flattener.process", "flattener", "doc", "mode");
  table.Add<VLM_FlattenerProcessPage>("Flattener.processPage", "flattener", "page", "mode");
}

}  // namespace velmora
