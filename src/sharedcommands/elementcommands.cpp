#include "corvex/element.h"
#include "sharedcommands/commandtable.h"

namespace velmora {

void RegisterElementCommands(CommandTable& table) {
  table.Add<VLM_ElementGetType>("Element.getType", "e");
  table.Add<VLM_ElementGetGState>("Element.getGState", "e");
  table.Add<VLM_ElementGetCTM>("Element.getCTM", "e");
  table.Add<VLM_ElementGetStructMCID>("Element.getStructMCID", "e");
  table.Add<VLM_ElementIsOCVisible>("Element.isOCVisible", "e");
  table.Add<VLM_ElementGetBBox>("Element.getBBox", "e");
  table.Add<VLM_ElementGetXObject>("Element.getXObject", "e");
  table.Add<VLM_ElementGetShading>("Element.getShading", "e");
  table.Add<VLM_ElementGetMCPropertyDict>("Element.getMCPropertyDict", "e");
  table.Add<VLM_ElementGetMCTag>("Element.getMCTag", "e");

  table.Add<VLM_ElementIsClippingPath>("Element.isClippingPath", "e");
  table.Add<VLM_ElementIsStroked>("Element.isStroked", "e");
  table.Add<VLM_ElementIsFilled>("Element.isFilled", "e");
  table.Add<VLM_ElementIsWindingFill>("Element.isWindingFill", "e");
  table.Add<VLM_ElementIsClipWindingFill>("Element.isClipWindingFill", "e");
  table.Add<VLM_ElementSetPathClip>("Element.setPathClip", "e", "clip");
  table.Add<VLM_ElementSetPathStroke>("Element.setPathStroke", "e", "stroke");
  table.Add<VLM_ElementSetPathFill>("Element.setPathFill", "e", "fill");
  table.Add<VLM_ElementSetWindingFill>("Element.setWindingFill", "e", "winding_rule");
  table.Add<VLM_ElementSetClipWindingFill>("Element.setClipWindingFill", "e", "winding_rule");
  table.Add<VLM_ElementSetPathTypes>("Element.setPathTypes", "e", "in_seg_types", "count");
  table.Add<VLM_ElementSetPathPoints>("Element.setPathPoints", "e", "buf_in_points", "buf_count");

  table.Add<VLM_ElementGetImageData>("Element.getImageData", "e");
  table.Add<VLM_ElementGetImageDataSize>("Element.getImageDataSize", "e");
  table.Add<VLM_ElementGetImageColorSpace>("Element.getImageColorSpace", "e");
  table.Add<VLM_ElementGetImageWidth>("Element.getImageWidth", "e");
  table.Add<VLM_ElementGetImageHeight>("Element.getImageHeight", "e");
  table.Add<VLM_ElementGetDecodeArray>("Element.getDecodeArray", "e");
  table.Add<VLM_ElementGetBitsPerComponent>("Element.getBitsPerComponent", "e");
  table.Add<VLM_ElementGetComponentNum>("Element.getComponentNum", "e");
  table.Add<VLM_ElementIsImageMask>("Element.isImageMask", "e");
  table.Add<VLM_ElementIsImageInterpolate>("Element.isImageInterpolate", "e");
  table.Add<VLM_ElementGetMask>("Element.getMask", "e");
  table.Add<VLM_ElementGetImageRenderingIntent>("Element.getImageRenderingIntent", "e");
  table.Add<VLM_FilterCreateImage2RGBFromElement>("filterCreateImage2RGBFromElement", "elem");
  table.Add<VLM_FilterCreateImage2RGBAFromElement>("filterCreateImage2RGBAFromElement", "elem",
                                                   "premultiply");

  table.Add<VLM_ElementGetTextString>("Element.getTextString", "e");
  table.Add<VLM_ElementGetTextData>("Element.getTextData", "e");
  table.Add<VLM_ElementGetTextMatrix>("Element.getTextMatrix", "e");
  table.Add<VLM_ElementHasTextMatrix>("Element.hasTextMatrix", "e");
  table.Add<VLM_ElementGetCharIterator>("Element.getCharIterator", "e");
  table.Add<VLM_ElementGetTextLength>("Element.getTextLength", "e");
  table.Add<VLM_ElementGetPosAdjustment>("Element.getPosAdjustment", "e");
  table.Add<VLM_ElementGetNewTextLineOffset>("Element.getNewTextLineOffset", "e");
  table.Add<VLM_ElementSetTextData>("Element.setTextData", "e", "buf_text_data");
  table.Add<VLM_ElementSetTextMatrix>("Element.setTextMatrix", "e", "mtx");
  table.Add<VLM_ElementSetTextMatrixEntries>("Element.setTextMatrixEntries", "e", "a", "b", "c", "d", "h",
                                             "v");
  table.Add<VLM_ElementSetPosAdjustment>("Element.setPosAdjustment", "e", "adjust");
  table.Add<VLM_ElementUpdateTextMetrics>("Element.updateTextMetrics", "e");
  table.Add<VLM_ElementSetNewTextLineOffset>("Element.setNewTextLineOffset", "e", "dx", "dy");
}

}  // namespace velmora
