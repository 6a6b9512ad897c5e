#include "corvex/elementbuilder.h"
#include "sharedcommands/commandtable.h"

namespace velmora {

void RegisterElementBuilderCommands(CommandTable& table) {
  table.Add<VLM_ElementBuilderCreate>("elementBuilderCreate");
  table.Add<VLM_ElementBuilderDestroy>("ElementBuilder.destroy", "auto_dealloc_obj");
  table.Add<VLM_ElementBuilderReset>("ElementBuilder.reset", "b", "gs");

  table.Add<VLM_ElementBuilderCreateImage>("ElementBuilder.createImage", "b", "img");
  table.Add<VLM_ElementBuilderCreateImageFromMatrix>("ElementBuilder.createImageFromMatrix", "b", "img",
                                                     "mtx");
  table.Add<VLM_ElementBuilderCreateImageScaled>("ElementBuilder.createImageScaled", "b", "img", "x", "y",
                                                 "hscale", "vscale");
  table.Add<VLM_ElementBuilderCreateGroupBegin>("ElementBuilder.createGroupBegin", "b");
  table.Add<VLM_ElementBuilderCreateGroupEnd>("ElementBuilder.createGroupEnd", "b");
  table.Add<VLM_ElementBuilderCreateShading>("ElementBuilder.createShading", "b", "sh");
  table.Add<VLM_ElementBuilderCreateFormFromStream>("ElementBuilder.createFormFromStream", "b", "form");
  table.Add<VLM_ElementBuilderCreateFormFromPage>("ElementBuilder.createFormFromPage", "b", "page");
  table.Add<VLM_ElementBuilderCreateFormFromDoc>("ElementBuilder.createFormFromDoc", "b", "page", "doc");

  table.Add<VLM_ElementBuilderCreateMarkedContentBeginInlineProperties>(
      "ElementBuilder.createMarkedContentBeginInlineProperties", "b", "tag");
  table.Add<VLM_ElementBuilderCreateMarkedContentBegin>("ElementBuilder.createMarkedContentBegin", "b", "tag",
                                                        "property_dict");
  table.Add<VLM_ElementBuilderCreateMarkedContentPointInlineProperties>(
      "ElementBuilder.createMarkedContentPointInlineProperties", "b", "tag");
  table.Add<VLM_ElementBuilderCreateMarkedContentPoint>("ElementBuilder.createMarkedContentPoint", "b", "tag",
                                                        "property_dict");
  table.Add<VLM_ElementBuilderCreateMarkedContentEnd>("ElementBuilder.createMarkedContentEnd", "b");

  table.Add<VLM_ElementBuilderCreateTextBeginWithFont>("ElementBuilder.createTextBeginWithFont", "b", "font",
                                                       "font_sz");
  table.Add<VLM_ElementBuilderCreateTextBegin>("ElementBuilder.createTextBegin", "b");
  table.Add<VLM_ElementBuilderCreateTextEnd>("ElementBuilder.createTextEnd", "b");
  table.Add<VLM_ElementBuilderCreateTextRun>("ElementBuilder.createTextRun", "b", "text_data", "font",
                                             "font_sz");
  table.Add<VLM_ElementBuilderCreateTextRunUnsigned>("ElementBuilder.createTextRunUnsigned", "b", "text_data",
                                                     "font", "font_sz");
  table.Add<VLM_ElementBuilderCreateNewTextRun>("ElementBuilder.createNewTextRun", "b", "text_data");
  table.Add<VLM_ElementBuilderCreateNewTextRunUnsigned>("ElementBuilder.createNewTextRunUnsigned", "b",
                                                        "text_data");
  table.Add<VLM_ElementBuilderCreateUnicodeTextRun>("ElementBuilder.createUnicodeTextRun", "b", "text_data");
  table.Add<VLM_ElementBuilderCreateShapedTextRun>("ElementBuilder.createShapedTextRun", "b", "text_data");
  table.Add<VLM_ElementBuilderCreateTextNewLineWithOffset>("ElementBuilder.createTextNewLineWithOffset", "b",
                                                           "dx", "dy");
  table.Add<VLM_ElementBuilderCreateTextNewLine>("ElementBuilder.createTextNewLine", "b");

  table.Add<VLM_ElementBuilderCreatePath>("ElementBuilder.createPath", "b", "points_list", "buf_seg_types");
  table.Add<VLM_ElementBuilderCreateRect>("ElementBuilder.createRect", "b", "x", "y", "width", "height");
  table.Add<VLM_ElementBuilderCreateEllipse>("ElementBuilder.createEllipse", "b", "x", "y", "width",
                                             "height");
  table.Add<VLM_ElementBuilderPathBegin>("ElementBuilder.pathBegin", "b");
  table.Add<VLM_ElementBuilderPathEnd>("ElementBuilder.pathEnd", "b");
  table.Add<VLM_ElementBuilderRect>("ElementBuilder.rect", "b", "x", "y", "width", "height");
  table.Add<VLM_ElementBuilderEllipse>("ElementBuilder.ellipse", "b", "x", "y", "width", "height");
  table.Add<VLM_ElementBuilderMoveTo>("ElementBuilder.moveTo", "b", "x", "y");
  table.Add<VLM_ElementBuilderLineTo>("ElementBuilder.lineTo", "b", "x", "y");
  table.Add<VLM_ElementBuilderCurveTo>("ElementBuilder.curveTo", "b", "cx1", "cy1", "cx2", "cy2", "x2", "y2");
  table.Add<VLM_ElementBuilderClosePath>("ElementBuilder.closePath", "b");

  table.Add<VLM_ElementBuilderArcTo>("ElementBuilder.arcTo", "b", "x", "y", "width", "height", "start",
                                     "extent");
  table.Add<VLM_ElementBuilderArcTo2>("ElementBuilder.arcTo2", "b", "xr", "yr", "rx", "isLargeArc", "sweep",
                                      "endX", "endY");
}

}  // namespace velmora
