#include "corvex/reflow.h"
#include "sharedcommands/commandtable.h"

namespace velmora {

void RegisterReflowCommands(CommandTable& table) {
  table.Add<VLM_ConvertPageToHtml>("convertPageToHtml", "page");
  table.Add<VLM_ConvertPageToHtmlZoned>("convertPageToHtmlZoned", "page", "json_zones");
  table.Add<VLM_ConvertCreateReflow>("convertCreateReflow", "in_page", "json_zones");
  table.Add<VLM_ReflowDestroy>("Reflow.destroy", "auto_dealloc_obj");
  table.Add<VLM_ReflowGetHtml>("Reflow.getHtml", "self");
  table.Add<VLM_ReflowGetAnnot>("Reflow.getAnnot", "self", "in_id");
  table.Add<VLM_ReflowSetAnnot>("Reflow.setAnnot", "self", "in_json");
  table.Add<VLM_ReflowSetIncludeImages>("Reflow.setIncludeImages", "self", "include");
  table.Add<VLM_ReflowSetHTMLOutputTextMarkup>("Reflow.setHTMLOutputTextMarkup", "self", "include");
  table.Add<VLM_ReflowSetIncludeBBoxForRecognizedZones>("Reflow.setIncludeBBoxForRecognizedZones", "self",
                                                        "include");
  table.Add<VLM_ReflowSetHideBackgroundImages>("Reflow.setHideBackgroundImages", "self",
                                               "hide_background_images");
  table.Add<VLM_ReflowSetHideImagesUnderText>("Reflow.setHideImagesUnderText", "self",
                                              "hide_images_under_text");
  table.Add<VLM_ReflowSetHideImagesUnderInvisibleText>("Reflow.setHideImagesUnderInvisibleText", "self",
                                                       "hide_images_under_invisible_text");
  table.Add<VLM_ReflowSetDoNotReflowTextOverImages>("Reflow.setDoNotReflowTextOverImages", "self",
                                                    "do_not_reflow_text_over_images");
  table.Add<VLM_ReflowSetMessageWhenNoReflowContent>("Reflow.setMessageWhenNoReflowContent", "self",
                                                     "content");
  table.Add<VLM_ReflowSetMessageWhenReflowFailed>("Reflow.setMessageWhenReflowFailed", "self", "content");
  table.Add<VLM_ReflowSetFontOverrideName>("Reflow.setFontOverrideName", "self", "font_family");
  table.Add<VLM_ReflowSetCustomStyles>("Reflow.setCustomStyles", "self", "styles");
}

}  // namespace velmora
