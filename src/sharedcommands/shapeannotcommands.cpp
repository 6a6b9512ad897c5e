#include "corvex/shapeannot.h"
#include "sharedcommands/commandtable.h"

namespace velmora {

void RegisterShapeAnnotCommands(CommandTable& table) {
  table.Add<VLM_LineAnnotCreateFromObj>("lineAnnotCreateFromObj", "d");
  table.Add<VLM_LineAnnotCreateFromAnnot>("lineAnnotCreateFromAnnot", "ann");
  table.Add<VLM_LineAnnotCreate>("lineAnnotCreate", "doc", "pos");
  table.Add<VLM_LineAnnotGetStartPoint>("LineAnnot.getStartPoint", "line");
  table.Add<VLM_LineAnnotSetStartPoint>("LineAnnot.setStartPoint", "line", "sp");
  table.Add<VLM_LineAnnotGetEndPoint>("LineAnnot.getEndPoint", "line");
  table.Add<VLM_LineAnnotSetEndPoint>("LineAnnot.setEndPoint", "line", "ep");
  table.Add<VLM_LineAnnotGetStartStyle>("LineAnnot.getStartStyle", "line");
  table.Add<VLM_LineAnnotSetStartStyle>("LineAnnot.setStartStyle", "line", "ss");
  table.Add<VLM_LineAnnotGetEndStyle>("LineAnnot.getEndStyle", "line");
  table.Add<VLM_LineAnnotSetEndStyle>("LineAnnot.setEndStyle", "line", "es");
  table.Add<VLM_LineAnnotGetLeaderLineLength>("LineAnnot.getLeaderLineLength", "line");
  table.Add<VLM_LineAnnotSetLeaderLineLength>("LineAnnot.setLeaderLineLength", "line", "length");
  table.Add<VLM_LineAnnotGetLeaderLineExtensionLength>("LineAnnot.getLeaderLineExtensionLength", "line");
  table.Add<VLM_LineAnnotSetLeaderLineExtensionLength>("LineAnnot.setLeaderLineExtensionLength", "line",
                                                       "length");
  table.Add<VLM_LineAnnotGetLeaderLineOffset>("LineAnnot.getLeaderLineOffset", "line");
  table.Add<VLM_LineAnnotSetLeaderLineOffset>("LineAnnot.setLeaderLineOffset", "line", "length");
  table.Add<VLM_LineAnnotGetShowCaption>("LineAnnot.getShowCaption", "line");
  table.Add<VLM_LineAnnotSetShowCaption>("LineAnnot.setShowCaption", "line", "showCaption");
  table.Add<VLM_LineAnnotGetIntentType>("LineAnnot.getIntentType", "line");
  table.Add<VLM_LineAnnotSetIntentType>("LineAnnot.setIntentType", "line", "it");
  table.Add<VLM_LineAnnotGetCapPos>("LineAnnot.getCapPos", "line");
  table.Add<VLM_LineAnnotSetCapPos>("LineAnnot.setCapPos", "line", "it");
  table.Add<VLM_LineAnnotGetTextHOffset>("LineAnnot.getTextHOffset", "line");
  table.Add<VLM_LineAnnotSetTextHOffset>("LineAnnot.setTextHOffset", "line", "offset");
  table.Add<VLM_LineAnnotGetTextVOffset>("LineAnnot.getTextVOffset", "line");
  table.Add<VLM_LineAnnotSetTextVOffset>("LineAnnot.setTextVOffset", "line", "offset");

  table.Add<VLM_SquareAnnotCreateFromObj>("squareAnnotCreateFromObj", "d");
  table.Add<VLM_SquareAnnotCreateFromAnnot>("squareAnnotCreateFromAnnot", "ann");
  table.Add<VLM_SquareAnnotCreate>("squareAnnotCreate", "doc", "pos");
  table.Add<VLM_SquareAnnotGetInteriorColor>("SquareAnnot.getInteriorColor", "square");
  table.Add<VLM_SquareAnnotGetInteriorColorCompNum>("SquareAnnot.getInteriorColorCompNum", "square");
  table.Add<VLM_SquareAnnotSetInteriorColorDefault>("SquareAnnot.setInteriorColorDefault", "square", "col");
  table.Add<VLM_SquareAnnotSetInteriorColor>("SquareAnnot.setInteriorColor", "square", "col", "numcomp");
  table.Add<VLM_SquareAnnotGetContentRect>("SquareAnnot.getContentRect", "square");
  table.Add<VLM_SquareAnnotSetContentRect>("SquareAnnot.setContentRect", "square", "cr");
  table.Add<VLM_SquareAnnotGetPadding>("SquareAnnot.getPadding", "square");
  table.Add<VLM_SquareAnnotSetPadding>("SquareAnnot.setPadding", "square", "cr");

  table.Add<VLM_CircleAnnotCreateFromObj>("circleAnnotCreateFromObj", "d");
  table.Add<VLM_CircleAnnotCreateFromAnnot>("circleAnnotCreateFromAnnot", "circle");
  table.Add<VLM_CircleAnnotCreate>("circleAnnotCreate", "doc", "pos");
  table.Add<VLM_CircleAnnotGetInteriorColor>("CircleAnnot.getInteriorColor", "circle");
  table.Add<VLM_CircleAnnotGetInteriorColorCompNum>("CircleAnnot.getInteriorColorCompNum", "circle");
  table.Add<VLM_CircleAnnotSetInteriorColorDefault>("CircleAnnot.setInteriorColorDefault", "circle", "col");
  table.Add<VLM_CircleAnnotSetInteriorColor>("CircleAnnot.setInteriorColor", "circle", "col", "numcomp");
  table.Add<VLM_CircleAnnotGetContentRect>("CircleAnnot.getContentRect", "circle");
  table.Add<VLM_CircleAnnotSetContentRect>("CircleAnnot.setContentRect", "circle", "cr");
  table.Add<VLM_CircleAnnotGetPadding>("CircleAnnot.getPadding", "circle");
  table.Add<VLM_CircleAnnotSetPadding>("CircleAnnot.setPadding", "circle", "cr");

  table.Add<VLM_PolygonAnnotCreateFromObj>("polygonAnnotCreateFromObj", "d");
  table.Add<VLM_PolygonAnnotCreateFromAnnot>("polygonAnnotCreateFromAnnot", "ann");
  table.Add<VLM_PolygonAnnotCreate>("polygonAnnotCreate", "doc", "pos");

  table.Add<VLM_PolyLineAnnotCreateFromObj>("polyLineAnnotCreateFromObj", "d");
  table.Add<VLM_PolyLineAnnotCreateFromAnnot>("polyLineAnnotCreateFromAnnot", "ann");
  table.Add<VLM_PolyLineAnnotCreate>("polyLineAnnotCreate", "doc", "pos");
  table.Add<VLM_PolyLineAnnotGetVertexCount>("PolyLineAnnot.getVertexCount", "polyline");
  table.Add<VLM_PolyLineAnnotGetVertex>("PolyLineAnnot.getVertex", "polyline", "idx");
  table.Add<VLM_PolyLineAnnotSetVertex>("PolyLineAnnot.setVertex", "polyline", "idx", "pt");
  table.Add<VLM_PolyLineAnnotGetStartStyle>("PolyLineAnnot.getStartStyle", "polyline");
  table.Add<VLM_PolyLineAnnotSetStartStyle>("PolyLineAnnot.setStartStyle", "polyline", "style");
  table.Add<VLM_PolyLineAnnotGetEndStyle>("PolyLineAnnot.getEndStyle", "polyline");
  table.Add<VLM_PolyLineAnnotSetEndStyle>("PolyLineAnnot.setEndStyle", "polyline", "style");
  table.Add<VLM_PolyLineAnnotGetIntentName>("PolyLineAnnot.getIntentName", "polyline");
  table.Add<VLM_PolyLineAnnotSetIntentName>("PolyLineAnnot.setIntentName", "polyline", "mode");

  table.Add<VLM_InkAnnotCreateFromObj>("inkAnnotCreateFromObj", "d");
  table.Add<VLM_InkAnnotCreateFromAnnot>("inkAnnotCreateFromAnnot", "ann");
  table.Add<VLM_InkAnnotCreate>("inkAnnotCreate", "doc", "pos");
  table.Add<VLM_InkAnnotGetPathCount>("InkAnnot.getPathCount", "ink");
  table.Add<VLM_InkAnnotGetPointCount>("InkAnnot.getPointCount", "ink", "pathindex");
  table.Add<VLM_InkAnnotGetPoint>("InkAnnot.getPoint", "ink", "pathindex", "pointindex");
  table.Add<VLM_InkAnnotSetPoint>("InkAnnot.setPoint", "ink", "pathindex", "pointindex", "pt");
  table.Add<VLM_InkAnnotErase>("InkAnnot.erase", "ink", "pt1", "pt2", "width");
  table.Add<VLM_InkAnnotGetHighlightIntent>("InkAnnot.getHighlightIntent", "ink");
  table.Add<VLM_InkAnnotSetHighlightIntent>("InkAnnot.setHighlightIntent", "ink", "highlight");

  table.Add<VLM_FreeTextAnnotCreateFromObj>("freeTextAnnotCreateFromObj", "d");
  table.Add<VLM_FreeTextAnnotCreateFromAnnot>("freeTextAnnotCreateFromAnnot", "ann");
  table.Add<VLM_FreeTextAnnotCreate>("freeTextAnnotCreate", "doc", "pos");
  table.Add<VLM_FreeTextAnnotGetDefaultAppearance>("FreeTextAnnot.getDefaultAppearance", "ft");
  table.Add<VLM_FreeTextAnnotSetDefaultAppearance>("FreeTextAnnot.setDefaultAppearance", "ft", "app_str");
  table.Add<VLM_FreeTextAnnotGetQuaddingFormat>("FreeTextAnnot.getQuaddingFormat", "ft");
  table.Add<VLM_FreeTextAnnotSetQuaddingFormat>("FreeTextAnnot.setQuaddingFormat", "ft", "format");
  table.Add<VLM_FreeTextAnnotGetCalloutLinePoints>("FreeTextAnnot.getCalloutLinePoints", "ft", Out("p1"),
                                                   Out("p2"), Out("p3"));
  table.Add<VLM_FreeTextAnnotSetCalloutLinePoints>("FreeTextAnnot.setCalloutLinePoints", "ft", "p1", "p2",
                                                   "p3");
  table.Add<VLM_FreeTextAnnotSetCalloutLinePointsTwo>("FreeTextAnnot.setCalloutLinePointsTwo", "ft", "p1",
                                                      "p2");
  table.Add<VLM_FreeTextAnnotGetIntentName>("FreeTextAnnot.getIntentName", "ft");
  table.Add<VLM_FreeTextAnnotSetIntentName>("FreeTextAnnot.setIntentName", "ft", "mode");
  table.Add<VLM_FreeTextAnnotSetIntentNameDefault>("FreeTextAnnot.setIntentNameDefault", "ft");
  table.Add<VLM_FreeTextAnnotGetEndingStyle>("FreeTextAnnot.getEndingStyle", "ft");
  table.Add<VLM_FreeTextAnnotSetEndingStyle>("FreeTextAnnot.setEndingStyle", "ft", "style");
  table.Add<VLM_FreeTextAnnotSetEndingStyleName>("FreeTextAnnot.setEndingStyleName", "ft", "est");
  table.Add<VLM_FreeTextAnnotGetTextColor>("FreeTextAnnot.getTextColor", "ft", Out("color"), Out("col_comp"));
  table.Add<VLM_FreeTextAnnotSetTextColor>("FreeTextAnnot.setTextColor", "ft", "color", "col_comp");
  table.Add<VLM_FreeTextAnnotGetLineColor>("FreeTextAnnot.getLineColor", "ft", Out("color"), Out("col_comp"));
  table.Add<VLM_FreeTextAnnotSetLineColor>("FreeTextAnnot.setLineColor", "ft", "color", "col_comp");
  table.Add<VLM_FreeTextAnnotSetFontName>("FreeTextAnnot.setFontName", "ft", "fontName");
  table.Add<VLM_FreeTextAnnotGetFontSize>("FreeTextAnnot.getFontSize", "ft");
  table.Add<VLM_FreeTextAnnotSetFontSize>("FreeTextAnnot.setFontSize", "ft", "font_size");
}

}  // namespace velmora
