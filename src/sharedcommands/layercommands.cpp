#include "corvex/layers.h"
#include "sharedcommands/commandtable.h"

namespace velmora {

void RegisterLayerCommands(CommandTable& table) {
  table.Add<VLM_PDFDocHasOC>("PDFDoc.hasOC", "doc");
  table.Add<VLM_PDFDocGetOCGs>("PDFDoc.getOCGs", "doc");
  table.Add<VLM_PDFDocGetOCGConfig>("PDFDoc.getOCGConfig", "doc");
  table.Add<VLM_OCGCreate>("ocgCreate", "pdfdoc", "name");
  table.Add<VLM_OCGCreateFromObj>("ocgCreateFromObj", "ocg_dict");
  table.Add<VLM_OCGCopy>("OCG.copy", "ocg");
  table.Add<VLM_OCGGetSDFObj>("OCG.getSDFObj", "ocg");
  table.Add<VLM_OCGIsValid>("OCG.isValid", "ocg");
  table.Add<VLM_OCGGetName>("OCG.getName", "c");
  table.Add<VLM_OCGSetName>("OCG.setName", "c", "value");
  table.Add<VLM_OCGGetIntent>("OCG.getIntent", "c");
  table.Add<VLM_OCGSetIntent>("OCG.setIntent", "c", "value");
  table.Add<VLM_OCGHasUsage>("OCG.hasUsage", "c");
  table.Add<VLM_OCGGetUsage>("OCG.getUsage", "c", "key");
  table.Add<VLM_OCGGetCurrentState>("OCG.getCurrentState", "c", "ctx");
  table.Add<VLM_OCGSetCurrentState>("OCG.setCurrentState", "c", "ctx", "state");
  table.Add<VLM_OCGGetInitialState>("OCG.getInitialState", "c", "cfg");
  table.Add<VLM_OCGSetInitialState>("OCG.setInitialState", "c", "cfg", "state");
  table.Add<VLM_OCGIsLocked>("OCG.isLocked", "c", "cfg");
  table.Add<VLM_OCGSetLocked>("OCG.setLocked", "c", "cfg", "state");
  table.Add<VLM_OCMDCreate>("ocmdCreate", "pdfdoc", "ocgs", "vis_policy");
  table.Add<VLM_OCMDCreateFromObj>("ocmdCreateFromObj", "ocmd_dict");
  table.Add<VLM_OCMDCopy>("OCMD.copy", "ocmd");
  table.Add<VLM_OCMDGetSDFObj>("OCMD.getSDFObj", "ocmd");
  table.Add<VLM_OCMDIsValid>("OCMD.isValid", "ocmd");
  table.Add<VLM_OCMDGetOCGs>("OCMD.getOCGs", "ocmd");
  table.Add<VLM_OCMDGetVisibilityExpression>("OCMD.getVisibilityExpression", "ocmd");
  table.Add<VLM_OCMDIsCurrentlyVisible>("OCMD.isCurrentlyVisible", "ocmd", "ctx");
  table.Add<VLM_OCMDGetVisibilityPolicy>("OCMD.getVisibilityPolicy", "ocmd");
  table.Add<VLM_OCMDSetVisibilityPolicy>("OCMD.setVisibilityPolicy", "ocmd", "vis_policy");
  table.Add<VLM_OCGConfigCreate>("ocgConfigCreate", "pdfdoc", "default_config");
  table.Add<VLM_OCGConfigCreateFromObj>("ocgConfigCreateFromObj", "dict");
  table.Add<VLM_OCGConfigCopy>("OCGConfig.copy", "c");
  table.Add<VLM_OCGConfigGetSDFObj>("OCGConfig.getSDFObj", "c");
  table.Add<VLM_OCGConfigGetOrder>("OCGConfig.getOrder", "c");
  table.Add<VLM_OCGConfigSetOrder>("OCGConfig.setOrder", "c", "value");
  table.Add<VLM_OCGConfigGetName>("OCGConfig.getName", "c");
  table.Add<VLM_OCGConfigSetName>("OCGConfig.setName", "c", "value");
  table.Add<VLM_OCGConfigGetCreator>("OCGConfig.getCreator", "c");
  table.Add<VLM_OCGConfigSetCreator>("OCGConfig.setCreator", "c", "value");
  table.Add<VLM_OCGConfigGetInitBaseState>("OCGConfig.getInitBaseState", "c");
  table.Add<VLM_OCGConfigSetInitBaseState>("OCGConfig.setInitBaseState", "c", OrNull("value"));
  table.Add<VLM_OCGConfigGetInitOnStates>("OCGConfig.getInitOnStates", "c");
  table.Add<VLM_OCGConfigSetInitOnStates>("OCGConfig.setInitOnStates", "c", "value");
  table.Add<VLM_OCGConfigGetInitOffStates>("OCGConfig.getInitOffStates", "c");
  table.Add<VLM_OCGConfigSetInitOffStates>("OCGConfig.setInitOffStates", "c", "value");
  table.Add<VLM_OCGConfigGetIntent>("OCGConfig.getIntent", "c");
  table.Add<VLM_OCGConfigSetIntent>("OCGConfig.setIntent", "c", "value");
  table.Add<VLM_OCGConfigGetLockedOCGs>("OCGConfig.getLockedOCGs", "c");
  table.Add<VLM_OCGConfigSetLockedOCGs>("OCGConfig.setLockedOCGs", "c", "value");
  table.Add<VLM_OCGContextCreateFromConfig>("ocgContextCreateFromConfig", "cfg");
  table.Add<VLM_OCGContextCopy>("OCGContext.copy", "c");
  table.Add<VLM_OCGContextDestroy>("OCGContext.destroy", "auto_dealloc_obj");
  table.Add<VLM_OCGContextGetState>("OCGContext.getState", "c", "grp");
  table.Add<VLM_OCGContextSetState>("OCGContext.setState", "c", "grp", "state");
  table.Add<VLM_OCGContextResetStates>("OCGContext.resetStates", "c", "all_on");
  table.Add<VLM_OCGContextSetNonOCDrawing>("OCGContext.setNonOCDrawing", "c", "draw_non_OC");
  table.Add<VLM_OCGContextGetNonOCDrawing>("OCGContext.getNonOCDrawing", "c");
  table.Add<VLM_OCGContextSetOCDrawMode>("OCGContext.setOCDrawMode", "c", "oc_draw_mode");
  table.Add<VLM_OCGContextGetOCMode>("OCGContext.getOCMode", "c");
}

}  // namespace velmora
