#include "corvex/stamper.h"
#include "sharedcommands/commandtable.h"

namespace velmora {

void RegisterStamperCommands(CommandTable& table) {
  table.Add<VLM_StamperCreate>("stamperCreate", "size_type", "a", "b");
  table.Add<VLM_StamperDestroy>("Stamper.destroy", "auto_dealloc_obj");
  table.Add<VLM_StamperStampImage>("Stamper.stampImage", "stamp", "dest_doc", "img", "dest_pages");
  table.Add<VLM_StamperStampPage>("Stamper.stampPage", "stamp", "dest_doc", "page", "dest_pages");
  table.Add<VLM_StamperStampText>("Stamper.stampText", "stamp", "dest_doc", "txt", "dest_pages");
  table.Add<VLM_StamperSetFont>("Stamper.setFont", "stamp", "font");
  table.Add<VLM_StamperSetFontColor>("Stamper.setFontColor", "stamp", "font_color");
  table.Add<VLM_StamperSetTextAlignment>("Stamper.setTextAlignment", "stamp", "text_alignment");
  table.Add<VLM_StamperSetOpacity>("Stamper.setOpacity", "stamp", "opacity");
  table.Add<VLM_StamperSetRotation>("Stamper.setRotation", "stamp", "rotation");
  table.Add<VLM_StamperSetAsBackground>("Stamper.setAsBackground", "stamp", "background");
  table.Add<VLM_StamperSetAsAnnotation>("Stamper.setAsAnnotation", "stamp", "annotation");
  table.Add<VLM_StamperShowsOnScreen>("Stamper.showsOnScreen", "stamp", "on_screen");
  table.Add<VLM_StamperShowsOnPrint>("Stamper.showsOnPrint", "stamp", "on_print");
  table.Add<VLM_StamperSetAlignment>("Stamper.setAlignment", "stamp", "horizontal_alignment",
                                     "vertical_alignment");
  table.Add<VLM_StamperSetPosition>("Stamper.setPosition", "stamp", "horizontal_distance",
                                    "vertical_distance", "use_percentage");
  table.Add<VLM_StamperSetSize>("Stamper.setSize", "stamp", "size_type", "a", "b");
  table.Add<VLM_StamperDeleteStamps>("stamperDeleteStamps", "doc", "page_set");
  table.Add<VLM_StamperHasStamps>("stamperHasStamps", "doc", "page_set");
}

}  // namespace velmora
