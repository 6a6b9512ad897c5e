#include "sharedcommands/commandtable.h"

namespace velmora {
namespace {

// The block itself is the worker's, so destroying it takes its handle and not its content.
VLM_DECLARE_HANDLE(VLM_ColorPt_Block);

void DestroyColor(VLM_ColorPt_Block block) {
  Common::FreeColorBlock(reinterpret_cast<int64_t>(block));
}

}  // namespace

void RegisterColorPtCommands(CommandTable& table) {
  table.Add<VLM_ColorPtInit>("colorPtInit", "x", "y", "z", "w");
  table.Add<VLM_ColorPtCompare>("ColorPt.compare", "left", "right");
  table.Add<DestroyColor>("ColorPt.destroy", "auto_dealloc_obj");
  table.Add<VLM_ColorPtSet>("ColorPt.set", "cp", "x", "y", "z", "w");
  table.Add<VLM_ColorPtSetByIndex>("ColorPt.setByIndex", "cp", "colorant_index", "colorant_value");
  table.Add<VLM_ColorPtGet>("ColorPt.get", "cp", "colorant_index");
  table.Add<VLM_ColorPtSetColorantNum>("ColorPt.setColorantNum", "cp", "num");
}

}  // namespace velmora
