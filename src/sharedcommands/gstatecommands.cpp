#include "corvex/gstate.h"
#include "sharedcommands/commandtable.h"

namespace velmora {

void RegisterGStateCommands(CommandTable& table) {
  table.Add<VLM_GStateGetTransform>("GState.getTransform", "gs");
  table.Add<VLM_GStateSetTransformMatrix>("GState.setTransformMatrix", "gs", "mtx");
  table.Add<VLM_GStateSetTransform>("GState.setTransform", "gs", "a", "b", "c", "d", "h", "v");
  table.Add<VLM_GStateConcatMatrix>("GState.concatMatrix", "gs", "mtx");
  table.Add<VLM_GStateConcat>("GState.concat", "gs", "a", "b", "c", "d", "h", "v");

  table.Add<VLM_GStateGetStrokeColorSpace>("GState.getStrokeColorSpace", "gs");
  table.Add<VLM_GStateGetStrokeColor>("GState.getStrokeColor", "gs");
  table.Add<VLM_GStateGetStrokePattern>("GState.getStrokePattern", "gs");
  table.Add<VLM_GStateSetStrokeColorSpace>("GState.setStrokeColorSpace", "gs", "cs");
  table.Add<VLM_GStateSetStrokeColorWithColorPt>("GState.setStrokeColorWithColorPt", "gs", "c");
  table.Add<VLM_GStateSetStrokeColorWithPattern>("GState.setStrokeColorWithPattern", "gs", "pattern");
  table.Add<VLM_GStateSetStrokeColor>("GState.setStrokeColor", "gs", "pattern", "c");

  table.Add<VLM_GStateGetFillColorSpace>("GState.getFillColorSpace", "gs");
  table.Add<VLM_GStateGetFillColor>("GState.getFillColor", "gs");
  table.Add<VLM_GStateGetFillPattern>("GState.getFillPattern", "gs");
  table.Add<VLM_GStateSetFillColorSpace>("GState.setFillColorSpace", "gs", "cs");
  table.Add<VLM_GStateSetFillColorWithColorPt>("GState.setFillColorWithColorPt", "gs", "c");
  table.Add<VLM_GStateSetFillColorWithPattern>("GState.setFillColorWithPattern", "gs", "pattern");
  table.Add<VLM_GStateSetFillColor>("GState.setFillColor", "gs", "pattern", "c");

  table.Add<VLM_GStateGetFlatness>("GState.getFlatness", "gs");
  table.Add<VLM_GStateSetFlatness>("GState.setFlatness", "gs", "flatness");
  table.Add<VLM_GStateGetLineCap>("GState.getLineCap", "gs");
  table.Add<VLM_GStateSetLineCap>("GState.setLineCap", "gs", "cap");
  table.Add<VLM_GStateGetLineJoin>("GState.getLineJoin", "gs");
  table.Add<VLM_GStateSetLineJoin>("GState.setLineJoin", "gs", "join");
  table.Add<VLM_GStateGetLineWidth>("GState.getLineWidth", "gs");
  table.Add<VLM_GStateSetLineWidth>("GState.setLineWidth", "gs", "width");
  table.Add<VLM_GStateGetMiterLimit>("GState.getMiterLimit", "gs");
  table.Add<VLM_GStateSetMiterLimit>("GState.setMiterLimit", "gs", "miter_limit");
  table.Add<VLM_GStateGetPhase>("GState.getPhase", "gs");
  table.Add<VLM_GStateSetDashPattern>("GState.setDashPattern", "gs", "dash_array", "phase");

  table.Add<VLM_GStateGetCharSpacing>("GState.getCharSpacing", "gs");
  table.Add<VLM_GStateSetCharSpacing>("GState.setCharSpacing", "gs", "char_spacing");
  table.Add<VLM_GStateGetWordSpacing>("GState.getWordSpacing", "gs");
  table.Add<VLM_GStateSetWordSpacing>("GState.setWordSpacing", "gs", "word_spacing");
  table.Add<VLM_GStateGetHorizontalScale>("GState.getHorizontalScale", "gs");
  table.Add<VLM_GStateSetHorizontalScale>("GState.setHorizontalScale", "gs", "hscale");
  table.Add<VLM_GStateGetLeading>("GState.getLeading", "gs");
  table.Add<VLM_GStateSetLeading>("GState.setLeading", "gs", "leading");
  table.Add<VLM_GStateGetFont>("GState.getFont", "gs");
  table.Add<VLM_GStateGetFontSize>("GState.getFontSize", "gs");
  table.Add<VLM_GStateSetFont>("GState.setFont", "gs", "font", "font_sz");
  table.Add<VLM_GStateGetTextRenderMode>("GState.getTextRenderMode", "gs");
  table.Add<VLM_GStateSetTextRenderMode>("GState.setTextRenderMode", "gs", "rmode");
  table.Add<VLM_GStateGetTextRise>("GState.getTextRise", "gs");
  table.Add<VLM_GStateSetTextRise>("GState.setTextRise", "gs", "rise");
  table.Add<VLM_GStateIsTextKnockout>("GState.isTextKnockout", "gs");
  table.Add<VLM_GStateSetTextKnockout>("GState.setTextKnockout", "gs", "knockout");

  table.Add<VLM_GStateGetRenderingIntent>("GState.getRenderingIntent", "gs");
  table.Add<VLM_GStateSetRenderingIntent>("GState.setRenderingIntent", "gs", "intent");
  table.Add<VLM_GStateGetRenderingIntentType>("gStateGetRenderingIntentType", "name");
  table.Add<VLM_GStateGetBlendMode>("GState.getBlendMode", "gs");
  table.Add<VLM_GStateSetBlendMode>("GState.setBlendMode", "gs", "BM");
  table.Add<VLM_GStateGetFillOpacity>("GState.getFillOpacity", "gs");
  table.Add<VLM_GStateSetFillOpacity>("GState.setFillOpacity", "gs", "ca");
  table.Add<VLM_GStateGetStrokeOpacity>("GState.getStrokeOpacity", "gs");
  table.Add<VLM_GStateSetStrokeOpacity>("GState.setStrokeOpacity", "gs", "ca");
  table.Add<VLM_GStateGetAISFlag>("GState.getAISFlag", "gs");
  table.Add<VLM_GStateSetAISFlag>("GState.setAISFlag", "gs", "AIS");
  table.Add<VLM_GStateGetSoftMask>("GState.getSoftMask", "gs");
  table.Add<VLM_GStateGetSoftMaskTransform>("GState.getSoftMaskTransform", "gs");
  table.Add<VLM_GStateSetSoftMask>("GState.setSoftMask", "gs", "SM");

  table.Add<VLM_GStateGetStrokeOverprint>("GState.getStrokeOverprint", "gs");
  table.Add<VLM_GStateSetStrokeOverprint>("GState.setStrokeOverprint", "gs", "OP");
  table.Add<VLM_GStateGetFillOverprint>("GState.getFillOverprint", "gs");
  table.Add<VLM_GStateSetFillOverprint>("GState.setFillOverprint", "gs", "op");
  table.Add<VLM_GStateGetOverprintMode>("GState.getOverprintMode", "gs");
  table.Add<VLM_GStateSetOverprintMode>("GState.setOverprintMode", "gs", "OPM");
  table.Add<VLM_GStateGetAutoStrokeAdjust>("GState.getAutoStrokeAdjust", "gs");
  table.Add<VLM_GStateSetAutoStrokeAdjust>("GState.setAutoStrokeAdjust", "gs", "SA");
  table.Add<VLM_GStateGetSmoothnessTolerance>("GState.getSmoothnessTolerance", "gs");
  table.Add<VLM_GStateSetSmoothnessTolerance>("GState.setSmoothnessTolerance", "gs", "SM");
  table.Add<VLM_GStateGetTransferFunct>("GState.getTransferFunct", "gs");
  table.Add<VLM_GStateSetTransferFunct>("GState.setTransferFunct", "gs", "TR");
  table.Add<VLM_GStateGetBlackGenFunct>("GState.getBlackGenFunct", "gs");
  table.Add<VLM_GStateSetBlackGenFunct>("GState.setBlackGenFunct", "gs", "BG");
  table.Add<VLM_GStateGetUCRFunct>("GState.getUCRFunct", "gs");
  table.Add<VLM_GStateSetUCRFunct>("GState.setUCRFunct", "gs", "UCR");
  table.Add<VLM_GStateGetHalftone>("GState.getHalftone", "gs");
  table.Add<VLM_GStateSetHalftone>("GState.setHalftone", "gs", "HT");
}

}  // namespace velmora
