#include "corvex/page.h"
#include "sharedcommands/commandtable.h"

namespace velmora {

void RegisterPageCommands(CommandTable& table) {
  table.Add<VLM_PageCreate>("pageCreate", "page_dict");
  table.Add<VLM_PageCopy>("Page.copy", "p");
  table.Add<VLM_PageGetSDFObj>("Page.getSDFObj", "page");
  table.Add<VLM_PageIsValid>("Page.isValid", "page");
  table.Add<VLM_PageGetIndex>("Page.getIndex", "page");
  table.Add<VLM_PageGetBox>("Page.getBox", "page", "type");
  table.Add<VLM_PageSetBox>("Page.setBox", "page", "type", "box");
  table.Add<VLM_PageGetCropBox>("Page.getCropBox", "page");
  table.Add<VLM_PageSetCropBox>("Page.setCropBox", "page", "box");
  table.Add<VLM_PageGetMediaBox>("Page.getMediaBox", "page");
  table.Add<VLM_PageSetMediaBox>("Page.setMediaBox", "page", "box");
  table.Add<VLM_PageGetVisibleContentBox>("Page.getVisibleContentBox", "page");
  table.Add<VLM_PageGetUserUnitSize>("Page.getUserUnitSize", "page");
  table.Add<VLM_PageSetUserUnitSize>("Page.setUserUnitSize", "page", "unit_size");
  table.Add<VLM_PageGetRotation>("Page.getRotation", "page");
  table.Add<VLM_PageSetRotation>("Page.setRotation", "page", "angle");
  table.Add<VLM_PageAddRotations>("pageAddRotations", "r0", "r1");
  table.Add<VLM_PageSubtractRotations>("pageSubtractRotations", "r0", "r1");
  table.Add<VLM_PageRotationToDegree>("pageRotationToDegree", "r");
  table.Add<VLM_PageDegreeToRotation>("pageDegreeToRotation", "r");
  table.Add<VLM_PageGetPageWidth>("Page.getPageWidth", "page", "box_type");
  table.Add<VLM_PageGetPageHeight>("Page.getPageHeight", "page", "box_type");
  table.Add<VLM_PageGetDefaultMatrix>("Page.getDefaultMatrix", "page", "flip_y", "box_type", "angle");
  table.Add<VLM_PageGetResourceDict>("Page.getResourceDict", "page");
  table.Add<VLM_PageGetContents>("Page.getContents", "page");
  table.Add<VLM_PageGetAnnots>("Page.getAnnots", "page");
  table.Add<VLM_PageGetThumb>("Page.getThumb", "page");
  table.Add<VLM_PageHasTransition>("Page.hasTransition", "page");
  table.Add<VLM_PageGetTriggerAction>("Page.getTriggerAction", "page", "trigger");
  table.Add<VLM_PageFindInheritedAttribute>("Page.findInheritedAttribute", "page", "attrib");
  table.Add<VLM_PageScale>("Page.scale", "page", "scale");
}

}  // namespace velmora
