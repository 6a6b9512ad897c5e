#include "corvex/borderstyle.h"
#include "sharedcommands/commandtable.h"

namespace velmora {

void RegisterBorderStyleCommands(CommandTable& table) {
  table.Add<VLM_AnnotBorderStyleCreate>("annotBorderStyleCreate", "s", "b_width", "b_hr", "b_vr");
  table.Add<VLM_AnnotBorderStyleCreateWithDashPattern>("annotBorderStyleCreateWithDashPattern", "s",
                                                       "b_width", "b_hr", "b_vr", "b_dash_list");
  table.Add<VLM_AnnotBorderStyleCopy>("AnnotBorderStyle.copy", "bs");
  table.Add<VLM_AnnotBorderStyleCompare>("AnnotBorderStyle.compare", "a", "b");
  table.Add<VLM_AnnotBorderStyleDestroy>("AnnotBorderStyle.destroy", "auto_dealloc_obj");

  table.Add<VLM_AnnotBorderStyleGetStyle>("AnnotBorderStyle.getStyle", "bs");
  table.Add<VLM_AnnotBorderStyleSetStyle>("AnnotBorderStyle.setStyle", "bs", "style");
  table.Add<VLM_AnnotBorderStyleGetWidth>("AnnotBorderStyle.getWidth", "bs");
  table.Add<VLM_AnnotBorderStyleSetWidth>("AnnotBorderStyle.setWidth", "bs", "width");
  table.Add<VLM_AnnotBorderStyleGetHR>("AnnotBorderStyle.getHR", "bs");
  table.Add<VLM_AnnotBorderStyleSetHR>("AnnotBorderStyle.setHR", "bs", "horizontal_radius");
  table.Add<VLM_AnnotBorderStyleGetVR>("AnnotBorderStyle.getVR", "bs");
  table.Add<VLM_AnnotBorderStyleSetVR>("AnnotBorderStyle.setVR", "bs", "vertical_radius");
  table.Add<VLM_AnnotGetBorderStyleStyle>("annotGetBorderStyleStyle", "bs");
  table.Add<VLM_AnnotSetBorderStyleStyle>("annotSetBorderStyleStyle", "bs", "bst");
  table.Add<VLM_AnnotBorderStyleGetDashPattern>("AnnotBorderStyle.getDashPattern", "bs");

  table.Add<VLM_AnnotGetBorderStyle>("Annot.getBorderStyle", "annot");
  table.Add<VLM_AnnotSetBorderStyle>("Annot.setBorderStyle", "annot", "bs", "oldStyleOnly");
}

}  // namespace velmora
