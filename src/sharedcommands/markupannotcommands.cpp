#include "corvex/markupannot.h"
#include "sharedcommands/commandtable.h"

namespace velmora {

void RegisterMarkupAnnotCommands(CommandTable& table) {
  table.Add<VLM_MarkupAnnotCreateFromObj>("markupAnnotCreateFromObj", "d");
  table.Add<VLM_MarkupAnnotCreateFromAnnot>("markupAnnotCreateFromAnnot", "ann");
  table.Add<VLM_MarkupAnnotGetTitle>("MarkupAnnot.getTitle", "markup");
  table.Add<VLM_MarkupAnnotSetTitle>("MarkupAnnot.setTitle", "markup", "title");
  table.Add<VLM_MarkupAnnotSetTitleUString>("MarkupAnnot.setTitleUString", "markup", "title");
  table.Add<VLM_MarkupAnnotGetSubject>("MarkupAnnot.getSubject", "markup");
  table.Add<VLM_MarkupAnnotSetSubject>("MarkupAnnot.setSubject", "markup", "contents");
  table.Add<VLM_MarkupAnnotGetCreationDates>("MarkupAnnot.getCreationDates", "markup");
  table.Add<VLM_MarkupAnnotSetCreationDates>("MarkupAnnot.setCreationDates", "markup", "dt");
  table.Add<VLM_MarkupAnnotGetPopup>("MarkupAnnot.getPopup", "markup");
  table.Add<VLM_MarkupAnnotSetPopup>("MarkupAnnot.setPopup", "markup", "ppup");
  table.Add<VLM_MarkupAnnotGetOpacity>("MarkupAnnot.getOpacity", "markup");
  table.Add<VLM_MarkupAnnotSetOpacity>("MarkupAnnot.setOpacity", "markup", "op");
  table.Add<VLM_MarkupAnnotGetBorderEffect>("MarkupAnnot.getBorderEffect", "markup");
  table.Add<VLM_MarkupAnnotSetBorderEffect>("MarkupAnnot.setBorderEffect", "markup", "effect");
  table.Add<VLM_MarkupAnnotGetBorderEffectIntensity>("MarkupAnnot.getBorderEffectIntensity", "markup");
  table.Add<VLM_MarkupAnnotSetBorderEffectIntensity>("MarkupAnnot.setBorderEffectIntensity", "markup",
                                                     "intensity");
  table.Add<VLM_MarkupAnnotGetInteriorColor>("MarkupAnnot.getInteriorColor", "markup");
  table.Add<VLM_MarkupAnnotGetInteriorColorCompNum>("MarkupAnnot.getInteriorColorCompNum", "markup");
  table.Add<VLM_MarkupAnnotSetInteriorColorRGB>("MarkupAnnot.setInteriorColorRGB", "markup", "col");
  table.Add<VLM_MarkupAnnotSetInteriorColor>("MarkupAnnot.setInteriorColor", "markup", "c", "CompNum");
  table.Add<VLM_MarkupAnnotGetContentRect>("MarkupAnnot.getContentRect", "markup");
  table.Add<VLM_MarkupAnnotSetContentRect>("MarkupAnnot.setContentRect", "markup", "cr");
  table.Add<VLM_MarkupAnnotGetPadding>("MarkupAnnot.getPadding", "markup");
  table.Add<VLM_MarkupAnnotSetPadding>("MarkupAnnot.setPadding", "markup", "rd");
  table.Add<VLM_MarkupAnnotRotateAppearance>("MarkupAnnot.rotateAppearance", "markup", "angle");

  table.Add<VLM_TextAnnotCreateFromObj>("textAnnotCreateFromObj", "d");
  table.Add<VLM_TextAnnotCreateFromAnnot>("textAnnotCreateFromAnnot", "ann");
  table.Add<VLM_TextAnnotCreate>("textAnnotCreate", "doc", "pos");
  table.Add<VLM_TextAnnotCreateAtPoint>("textAnnotCreateAtPoint", "doc", "pos");
  table.Add<VLM_TextAnnotIsOpen>("TextAnnot.isOpen", "text");
  table.Add<VLM_TextAnnotSetOpen>("TextAnnot.setOpen", "text", "isopen");
  table.Add<VLM_TextAnnotGetIcon>("TextAnnot.getIcon", "text");
  table.Add<VLM_TextAnnotSetIcon>("TextAnnot.setIcon", "text", "icon");
  table.Add<VLM_TextAnnotGetIconName>("TextAnnot.getIconName", "text");
  table.Add<VLM_TextAnnotSetIconName>("TextAnnot.setIconName", "text", "icon");
  table.Add<VLM_TextAnnotSetIconDefault>("TextAnnot.setIconDefault", "text");
  table.Add<VLM_TextAnnotGetState>("TextAnnot.getState", "text");
  table.Add<VLM_TextAnnotSetState>("TextAnnot.setState", "text", "state");
  table.Add<VLM_TextAnnotGetStateModel>("TextAnnot.getStateModel", "text");
  table.Add<VLM_TextAnnotSetStateModel>("TextAnnot.setStateModel", "text", "sm");
  table.Add<VLM_TextAnnotGetAnchorPosition>("TextAnnot.getAnchorPosition", "text", "anchor");
  table.Add<VLM_TextAnnotSetAnchorPosition>("TextAnnot.setAnchorPosition", "text", "anchor");

  table.Add<VLM_PopupAnnotCreateFromObj>("popupAnnotCreateFromObj", "d");
  table.Add<VLM_PopupAnnotCreateFromAnnot>("popupAnnotCreateFromAnnot", "ann");
  table.Add<VLM_PopupAnnotCreate>("popupAnnotCreate", "doc", "pos");
  table.Add<VLM_PopupAnnotGetParent>("PopupAnnot.getParent", "popup");
  table.Add<VLM_PopupAnnotSetParent>("PopupAnnot.setParent", "popup", "parent");
  table.Add<VLM_PopupAnnotIsOpen>("PopupAnnot.isOpen", "popup");
  table.Add<VLM_PopupAnnotSetOpen>("PopupAnnot.setOpen", "popup", "isopen");

  table.Add<VLM_CaretAnnotCreateFromObj>("caretAnnotCreateFromObj", "d");
  table.Add<VLM_CaretAnnotCreateFromAnnot>("caretAnnotCreateFromAnnot", "ann");
  table.Add<VLM_CaretAnnotCreate>("caretAnnotCreate", "doc", "pos");
  table.Add<VLM_CaretAnnotGetSymbol>("CaretAnnot.getSymbol", "caret");
  table.Add<VLM_CaretAnnotSetSymbol>("CaretAnnot.setSymbol", "caret", "symbol");

  table.Add<VLM_TextMarkupAnnotCreateFromObj>("textMarkupAnnotCreateFromObj", "d");
  table.Add<VLM_TextMarkupAnnotCreateFromAnnot>("textMarkupAnnotCreateFromAnnot", "ann");
  table.Add<VLM_TextMarkupAnnotGetQuadPointCount>("TextMarkupAnnot.getQuadPointCount", "textmarkup");
  table.Add<VLM_TextMarkupAnnotGetQuadPoint>("TextMarkupAnnot.getQuadPoint", "textmarkup", "idx");
  table.Add<VLM_TextMarkupAnnotSetQuadPoint>("TextMarkupAnnot.setQuadPoint", "textmarkup", "idx", "qp");

  table.Add<VLM_HighlightAnnotCreateFromObj>("highlightAnnotCreateFromObj", "d");
  table.Add<VLM_HighlightAnnotCreateFromAnnot>("highlightAnnotCreateFromAnnot", "ann");
  table.Add<VLM_HighlightAnnotCreate>("highlightAnnotCreate", "doc", "pos");

  table.Add<VLM_SquigglyAnnotCreateFromObj>("squigglyAnnotCreateFromObj", "d");
  table.Add<VLM_SquigglyAnnotCreateFromAnnot>("squigglyAnnotCreateFromAnnot", "ann");
  table.Add<VLM_SquigglyAnnotCreate>("squigglyAnnotCreate", "doc", "pos");

  table.Add<VLM_StrikeOutAnnotCreateFromObj>("strikeOutAnnotCreateFromObj", "d");
  table.Add<VLM_StrikeOutAnnotCreateFromAnnot>("strikeOutAnnotCreateFromAnnot", "ann");
  table.Add<VLM_StrikeOutAnnotCreate>("strikeOutAnnotCreate", "doc", "pos");

  table.Add<VLM_UnderlineAnnotCreateFromObj>("underlineAnnotCreateFromObj", "d");
  table.Add<VLM_UnderlineAnnotCreateFromAnnot>("underlineAnnotCreateFromAnnot", "ann");
  table.Add<VLM_UnderlineAnnotCreate>("underlineAnnotCreate", "doc", "pos");

  table.Add<VLM_RubberStampAnnotCreateFromObj>("rubberStampAnnotCreateFromObj", "d");
  table.Add<VLM_RubberStampAnnotCreateFromAnnot>("rubberStampAnnotCreateFromAnnot", "ann");
  table.Add<VLM_RubberStampAnnotCreate>("rubberStampAnnotCreate", "doc", "pos");
  table.Add<VLM_RubberStampAnnotCreateCustom>("rubberStampAnnotCreateCustom", "doc", "pos", "form_xobject");
  table.Add<VLM_RubberStampAnnotGetIcon>("RubberStampAnnot.getIcon", "stamp");
  table.Add<VLM_RubberStampAnnotSetIcon>("RubberStampAnnot.setIcon", "stamp", "type");
  table.Add<VLM_RubberStampAnnotSetIconDefault>("RubberStampAnnot.setIconDefault", "stamp");
  table.Add<VLM_RubberStampAnnotGetIconName>("RubberStampAnnot.getIconName", "stamp");
  table.Add<VLM_RubberStampAnnotSetIconName>("RubberStampAnnot.setIconName", "stamp", "iconstring");
  table.Add<VLM_RubberStampAnnotSetOpacity>("rubberStampAnnotSetOpacity", "stamp", "opacity");

  table.Add<VLM_WatermarkAnnotCreateFromObj>("watermarkAnnotCreateFromObj", "d");
  table.Add<VLM_WatermarkAnnotCreateFromAnnot>("watermarkAnnotCreateFromAnnot", "ann");
  table.Add<VLM_WatermarkAnnotCreate>("watermarkAnnotCreate", "doc", "pos");

  table.Add<VLM_RedactionAnnotCreateFromObj>("redactionAnnotCreateFromObj", "d");
  table.Add<VLM_RedactionAnnotCreateFromAnnot>("redactionAnnotCreateFromAnnot", "ann");
  table.Add<VLM_RedactionAnnotCreate>("redactionAnnotCreate", "doc", "pos");
  table.Add<VLM_RedactionAnnotGetQuadPointCount>("RedactionAnnot.getQuadPointCount", "redaction");
  table.Add<VLM_RedactionAnnotGetQuadPoint>("RedactionAnnot.getQuadPoint", "redaction", "idx");
  table.Add<VLM_RedactionAnnotSetQuadPoint>("RedactionAnnot.setQuadPoint", "redaction", "idx", "qp");
  table.Add<VLM_RedactionAnnotGetAppFormXO>("RedactionAnnot.getAppFormXO", "redaction");
  table.Add<VLM_RedactionAnnotSetAppFormXO>("RedactionAnnot.setAppFormXO", "redaction", "formxo");
  table.Add<VLM_RedactionAnnotGetOverlayText>("RedactionAnnot.getOverlayText", "redaction");
  table.Add<VLM_RedactionAnnotSetOverlayText>("RedactionAnnot.setOverlayText", "redaction", "title");
  table.Add<VLM_RedactionAnnotGetUseRepeat>("RedactionAnnot.getUseRepeat", "redaction");
  table.Add<VLM_RedactionAnnotSetUseRepeat>("RedactionAnnot.setUseRepeat", "redaction", "userepeat");
  table.Add<VLM_RedactionAnnotGetOverlayTextAppearance>("RedactionAnnot.getOverlayTextAppearance",
                                                        "redaction");
  table.Add<VLM_RedactionAnnotSetOverlayTextAppearance>("RedactionAnnot.setOverlayTextAppearance",
                                                        "redaction", "app");
  table.Add<VLM_RedactionAnnotGetQuadForm>("RedactionAnnot.getQuadForm", "redaction");
  table.Add<VLM_RedactionAnnotSetQuadForm>("RedactionAnnot.setQuadForm", "redaction", "form");
}

}  // namespace velmora
