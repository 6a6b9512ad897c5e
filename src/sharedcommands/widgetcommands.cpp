/*
 * Registers the commands that create form field widgets and read or change their look and
 * behaviour. A caller makes a widget or wraps an existing one, then passes it as "widget" to the
 * other commands. Most properties come as a getter and a setter, and colors also carry a component
 * count, because the components alone do not say which color space they belong to.
 */
#include "corvex/widget.h"
#include "sharedcommands/commandtable.h"

namespace velmora {

void RegisterWidgetCommands(CommandTable& table) {
  // Only this form takes a document, a position and a field. The two after it start from something
  // that already exists, an object or an annotation, and take nothing else.
  table.Add<VLM_WidgetAnnotCreate>("widgetAnnotCreate", "doc", "pos", "field");
  table.Add<VLM_WidgetAnnotCreateFromObj>("widgetAnnotCreateFromObj", "d");
  table.Add<VLM_WidgetAnnotCreateFromAnnot>("widgetAnnotCreateFromAnnot", "ann");
  table.Add<VLM_WidgetAnnotGetField>("WidgetAnnot.getField", "widget");
  table.Add<VLM_WidgetAnnotGetHighlightingMode>("WidgetAnnot.getHighlightingMode", "widget");
  table.Add<VLM_WidgetAnnotSetHighlightingMode>("WidgetAnnot.setHighlightingMode", "widget", "value");
  table.Add<VLM_WidgetAnnotGetAction>("WidgetAnnot.getAction", "widget");
  table.Add<VLM_WidgetAnnotSetAction>("WidgetAnnot.setAction", "widget", "action");

  // Reading this color takes two commands, this one and the count below, while the setter takes
  // both values at once. By PDF convention 1 component is gray, 3 are RGB, 4 are CMYK, and 0 means
  // no color.
  table.Add<VLM_WidgetAnnotGetBorderColor>("WidgetAnnot.getBorderColor", "widget");
  table.Add<VLM_WidgetAnnotGetBorderColorCompNum>("WidgetAnnot.getBorderColorCompNum", "widget");
  table.Add<VLM_WidgetAnnotSetBorderColor>("WidgetAnnot.setBorderColor", "widget", "col", "compnum");
  table.Add<VLM_WidgetAnnotGetBackgroundColor>("WidgetAnnot.getBackgroundColor", "widget");
  table.Add<VLM_WidgetAnnotGetBackgroundColorCompNum>("WidgetAnnot.getBackgroundColorCompNum", "widget");
  table.Add<VLM_WidgetAnnotSetBackgroundColor>("WidgetAnnot.setBackgroundColor", "widget", "col", "compnum");
  // Captions, like the icons below, come in three kinds: at rest, with the pointer over the
  // widget, and with the mouse button down. Setting one is a separate command from setting the
  // others.
  table.Add<VLM_WidgetAnnotGetStaticCaptionText>("WidgetAnnot.getStaticCaptionText", "widget");
  table.Add<VLM_WidgetAnnotSetStaticCaptionText>("WidgetAnnot.setStaticCaptionText", "widget", "contents");
  table.Add<VLM_WidgetAnnotGetRolloverCaptionText>("WidgetAnnot.getRolloverCaptionText", "widget");
  table.Add<VLM_WidgetAnnotSetRolloverCaptionText>("WidgetAnnot.setRolloverCaptionText", "widget",
                                                   "contents");
  table.Add<VLM_WidgetAnnotGetMouseDownCaptionText>("WidgetAnnot.getMouseDownCaptionText", "widget");
  table.Add<VLM_WidgetAnnotSetMouseDownCaptionText>("WidgetAnnot.setMouseDownCaptionText", "widget",
                                                    "contents");
  table.Add<VLM_WidgetAnnotGetStaticIcon>("WidgetAnnot.getStaticIcon", "widget");
  table.Add<VLM_WidgetAnnotSetStaticIcon>("WidgetAnnot.setStaticIcon", "widget", "icon");
  table.Add<VLM_WidgetAnnotGetRolloverIcon>("WidgetAnnot.getRolloverIcon", "widget");
  table.Add<VLM_WidgetAnnotSetRolloverIcon>("WidgetAnnot.setRolloverIcon", "widget", "icon");
  table.Add<VLM_WidgetAnnotGetMouseDownIcon>("WidgetAnnot.getMouseDownIcon", "widget");
  table.Add<VLM_WidgetAnnotSetMouseDownIcon>("WidgetAnnot.setMouseDownIcon", "widget", "icon");
  table.Add<VLM_WidgetAnnotGetScaleType>("WidgetAnnot.getScaleType", "widget");
  table.Add<VLM_WidgetAnnotSetScaleType>("WidgetAnnot.setScaleType", "widget", "st");
  table.Add<VLM_WidgetAnnotGetIconCaptionRelation>("WidgetAnnot.getIconCaptionRelation", "widget");
  table.Add<VLM_WidgetAnnotSetIconCaptionRelation>("WidgetAnnot.setIconCaptionRelation", "widget", "icr");
  table.Add<VLM_WidgetAnnotGetScaleCondition>("WidgetAnnot.getScaleCondition", "widget");
  // The short argument names are easy to mix up: "sd" belongs to the scale condition, "st" to the
  // scale type.
  table.Add<VLM_WidgetAnnotSetScaleCondition>("WidgetAnnot.setScaleCondition", "widget", "sd");
  table.Add<VLM_WidgetAnnotGetFitFull>("WidgetAnnot.getFitFull", "widget");
  table.Add<VLM_WidgetAnnotSetFitFull>("WidgetAnnot.setFitFull", "widget", "ff");
  // In PDF's icon fit settings, the leftover is the share of spare space placed to the left of the
  // icon, or below it for the vertical pair: 0 puts it at the left or bottom edge, 0.5 in the
  // middle.
  table.Add<VLM_WidgetAnnotGetHIconLeftOver>("WidgetAnnot.getHIconLeftOver", "widget");
  table.Add<VLM_WidgetAnnotSetHIconLeftOver>("WidgetAnnot.setHIconLeftOver", "widget", "hl");
  table.Add<VLM_WidgetAnnotGetVIconLeftOver>("WidgetAnnot.getVIconLeftOver", "widget");
  table.Add<VLM_WidgetAnnotSetVIconLeftOver>("WidgetAnnot.setVIconLeftOver", "widget", "vl");

  table.Add<VLM_WidgetAnnotGetFont>("WidgetAnnot.getFont", "widget");
  table.Add<VLM_WidgetAnnotSetFont>("WidgetAnnot.setFont", "widget", "font");
  table.Add<VLM_WidgetAnnotGetFontSize>("WidgetAnnot.getFontSize", "widget");
  table.Add<VLM_WidgetAnnotSetFontSize>("WidgetAnnot.setFontSize", "widget", "font_size");
  // The only entry here that uses Out: the color and its component count are both results of the
  // call, so one command delivers what takes two for the border and background.
  table.Add<VLM_WidgetAnnotGetTextColor>("WidgetAnnot.getTextColor", "widget", Out("col"), Out("col_comp"));
  // Takes the same pair as input, but the color is named "color" here and "col" in the getter.
  table.Add<VLM_WidgetAnnotSetTextColor>("WidgetAnnot.setTextColor", "widget", "color", "col_comp");
}

}  // namespace velmora
