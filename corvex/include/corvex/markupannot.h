// Markup annotations at large, and notes, pop-ups, carets, text markup, stamps and redactions.
#pragma once

#include "corvex/types.h"

VLM_BEGIN_DECLS

VLM_Exception VLM_MarkupAnnotCreateFromObj(VLM_Obj d, VLM_Annot* result);
VLM_Exception VLM_MarkupAnnotCreateFromAnnot(VLM_Annot ann, VLM_Annot* result);
VLM_Exception VLM_MarkupAnnotGetTitle(VLM_Annot markup, VLM_UString* result);
VLM_Exception VLM_MarkupAnnotSetTitle(VLM_Annot markup, const char* title);
VLM_Exception VLM_MarkupAnnotSetTitleUString(VLM_Annot markup, VLM_UString title);
VLM_Exception VLM_MarkupAnnotGetSubject(VLM_Annot markup, VLM_UString* result);
VLM_Exception VLM_MarkupAnnotSetSubject(VLM_Annot markup, VLM_UString contents);
VLM_Exception VLM_MarkupAnnotGetCreationDates(VLM_Annot markup, VLM_Date* result);
VLM_Exception VLM_MarkupAnnotSetCreationDates(VLM_Annot markup, const VLM_Date* dt);
VLM_Exception VLM_MarkupAnnotGetPopup(VLM_Annot markup, VLM_Annot* result);
VLM_Exception VLM_MarkupAnnotSetPopup(VLM_Annot markup, VLM_Annot ppup);
VLM_Exception VLM_MarkupAnnotGetOpacity(VLM_Annot markup, double* result);
VLM_Exception VLM_MarkupAnnotSetOpacity(VLM_Annot markup, double op);
VLM_Exception VLM_MarkupAnnotGetBorderEffect(VLM_Annot markup, int32_t* result);
VLM_Exception VLM_MarkupAnnotSetBorderEffect(VLM_Annot markup, int32_t effect);
VLM_Exception VLM_MarkupAnnotGetBorderEffectIntensity(VLM_Annot markup, double* result);
VLM_Exception VLM_MarkupAnnotSetBorderEffectIntensity(VLM_Annot markup, double intensity);
VLM_Exception VLM_MarkupAnnotGetInteriorColor(VLM_Annot markup, VLM_ColorPt* result);
VLM_Exception VLM_MarkupAnnotGetInteriorColorCompNum(VLM_Annot markup, int32_t* result);
VLM_Exception VLM_MarkupAnnotSetInteriorColorRGB(VLM_Annot markup, const VLM_ColorPt* col);
VLM_Exception VLM_MarkupAnnotSetInteriorColor(VLM_Annot markup, const VLM_ColorPt* c, int32_t comp_num);
VLM_Exception VLM_MarkupAnnotGetContentRect(VLM_Annot markup, VLM_Rect* result);
VLM_Exception VLM_MarkupAnnotSetContentRect(VLM_Annot markup, const VLM_Rect* cr);
VLM_Exception VLM_MarkupAnnotGetPadding(VLM_Annot markup, VLM_Rect* result);
VLM_Exception VLM_MarkupAnnotSetPadding(VLM_Annot markup, const VLM_Rect* rd);
// Clockwise, in degrees.
VLM_Exception VLM_MarkupAnnotRotateAppearance(VLM_Annot markup, double angle);

VLM_Exception VLM_TextAnnotCreateFromObj(VLM_Obj d, VLM_Annot* result);
VLM_Exception VLM_TextAnnotCreateFromAnnot(VLM_Annot ann, VLM_Annot* result);
VLM_Exception VLM_TextAnnotCreate(VLM_SDFDoc doc, const VLM_Rect* pos, VLM_Annot* result);
VLM_Exception VLM_TextAnnotCreateAtPoint(VLM_SDFDoc doc, const VLM_Point* pos, VLM_Annot* result);
VLM_Exception VLM_TextAnnotIsOpen(VLM_Annot text, VLM_Bool* result);
VLM_Exception VLM_TextAnnotSetOpen(VLM_Annot text, VLM_Bool isopen);
VLM_Exception VLM_TextAnnotGetIcon(VLM_Annot text, int32_t* result);
VLM_Exception VLM_TextAnnotSetIcon(VLM_Annot text, int32_t icon);
VLM_Exception VLM_TextAnnotGetIconName(VLM_Annot text, const char** result);
VLM_Exception VLM_TextAnnotSetIconName(VLM_Annot text, const char* icon);
VLM_Exception VLM_TextAnnotSetIconDefault(VLM_Annot text);
VLM_Exception VLM_TextAnnotGetState(VLM_Annot text, VLM_UString* result);
VLM_Exception VLM_TextAnnotSetState(VLM_Annot text, VLM_UString state);
VLM_Exception VLM_TextAnnotGetStateModel(VLM_Annot text, VLM_UString* result);
VLM_Exception VLM_TextAnnotSetStateModel(VLM_Annot text, VLM_UString sm);
VLM_Exception VLM_TextAnnotGetAnchorPosition(VLM_Annot text, VLM_Point* anchor);
VLM_Exception VLM_TextAnnotSetAnchorPosition(VLM_Annot text, const VLM_Point* anchor);

VLM_Exception VLM_PopupAnnotCreateFromObj(VLM_Obj d, VLM_Annot* result);
VLM_Exception VLM_PopupAnnotCreateFromAnnot(VLM_Annot ann, VLM_Annot* result);
VLM_Exception VLM_PopupAnnotCreate(VLM_SDFDoc doc, const VLM_Rect* pos, VLM_Annot* result);
VLM_Exception VLM_PopupAnnotGetParent(VLM_Annot popup, VLM_Annot* result);
VLM_Exception VLM_PopupAnnotSetParent(VLM_Annot popup, VLM_Annot parent);
VLM_Exception VLM_PopupAnnotIsOpen(VLM_Annot popup, VLM_Bool* result);
VLM_Exception VLM_PopupAnnotSetOpen(VLM_Annot popup, VLM_Bool isopen);

VLM_Exception VLM_CaretAnnotCreateFromObj(VLM_Obj d, VLM_Annot* result);
VLM_Exception VLM_CaretAnnotCreateFromAnnot(VLM_Annot ann, VLM_Annot* result);
VLM_Exception VLM_CaretAnnotCreate(VLM_SDFDoc doc, const VLM_Rect* pos, VLM_Annot* result);
VLM_Exception VLM_CaretAnnotGetSymbol(VLM_Annot caret, const char** result);
VLM_Exception VLM_CaretAnnotSetSymbol(VLM_Annot caret, const char* symbol);

VLM_Exception VLM_TextMarkupAnnotCreateFromObj(VLM_Obj d, VLM_Annot* result);
VLM_Exception VLM_TextMarkupAnnotCreateFromAnnot(VLM_Annot ann, VLM_Annot* result);
VLM_Exception VLM_TextMarkupAnnotGetQuadPointCount(VLM_Annot textmarkup, int32_t* result);
VLM_Exception VLM_TextMarkupAnnotGetQuadPoint(VLM_Annot textmarkup, int32_t idx, VLM_QuadPoint* result);
VLM_Exception VLM_TextMarkupAnnotSetQuadPoint(VLM_Annot textmarkup, int32_t idx, const VLM_QuadPoint* qp);

VLM_Exception VLM_HighlightAnnotCreateFromObj(VLM_Obj d, VLM_Annot* result);
VLM_Exception VLM_HighlightAnnotCreateFromAnnot(VLM_Annot ann, VLM_Annot* result);
VLM_Exception VLM_HighlightAnnotCreate(VLM_SDFDoc doc, const VLM_Rect* pos, VLM_Annot* result);

VLM_Exception VLM_SquigglyAnnotCreateFromObj(VLM_Obj d, VLM_Annot* result);
VLM_Exception VLM_SquigglyAnnotCreateFromAnnot(VLM_Annot ann, VLM_Annot* result);
VLM_Exception VLM_SquigglyAnnotCreate(VLM_SDFDoc doc, const VLM_Rect* pos, VLM_Annot* result);

VLM_Exception VLM_StrikeOutAnnotCreateFromObj(VLM_Obj d, VLM_Annot* result);
VLM_Exception VLM_StrikeOutAnnotCreateFromAnnot(VLM_Annot ann, VLM_Annot* result);
VLM_Exception VLM_StrikeOutAnnotCreate(VLM_SDFDoc doc, const VLM_Rect* pos, VLM_Annot* result);

VLM_Exception VLM_UnderlineAnnotCreateFromObj(VLM_Obj d, VLM_Annot* result);
VLM_Exception VLM_UnderlineAnnotCreateFromAnnot(VLM_Annot ann, VLM_Annot* result);
VLM_Exception VLM_UnderlineAnnotCreate(VLM_SDFDoc doc, const VLM_Rect* pos, VLM_Annot* result);

VLM_Exception VLM_RubberStampAnnotCreateFromObj(VLM_Obj d, VLM_Annot* result);
VLM_Exception VLM_RubberStampAnnotCreateFromAnnot(VLM_Annot ann, VLM_Annot* result);
VLM_Exception VLM_RubberStampAnnotCreate(VLM_SDFDoc doc, const VLM_Rect* pos, VLM_Annot* result);
VLM_Exception VLM_RubberStampAnnotCreateCustom(VLM_SDFDoc doc, const VLM_Rect* pos, VLM_Obj form_xobject,
                                               VLM_Annot* result);
VLM_Exception VLM_RubberStampAnnotGetIcon(VLM_Annot stamp, int32_t* result);
VLM_Exception VLM_RubberStampAnnotSetIcon(VLM_Annot stamp, int32_t type);
VLM_Exception VLM_RubberStampAnnotSetIconDefault(VLM_Annot stamp);
VLM_Exception VLM_RubberStampAnnotGetIconName(VLM_Annot stamp, const char** result);
VLM_Exception VLM_RubberStampAnnotSetIconName(VLM_Annot stamp, const char* iconstring);
// Also refreshes the appearance.
VLM_Exception VLM_RubberStampAnnotSetOpacity(VLM_Annot stamp, double opacity);

VLM_Exception VLM_WatermarkAnnotCreateFromObj(VLM_Obj d, VLM_Annot* result);
VLM_Exception VLM_WatermarkAnnotCreateFromAnnot(VLM_Annot ann, VLM_Annot* result);
VLM_Exception VLM_WatermarkAnnotCreate(VLM_SDFDoc doc, const VLM_Rect* pos, VLM_Annot* result);

VLM_Exception VLM_RedactionAnnotCreateFromObj(VLM_Obj d, VLM_Annot* result);
VLM_Exception VLM_RedactionAnnotCreateFromAnnot(VLM_Annot ann, VLM_Annot* result);
VLM_Exception VLM_RedactionAnnotCreate(VLM_SDFDoc doc, const VLM_Rect* pos, VLM_Annot* result);
VLM_Exception VLM_RedactionAnnotGetQuadPointCount(VLM_Annot redaction, int32_t* result);
VLM_Exception VLM_RedactionAnnotGetQuadPoint(VLM_Annot redaction, int32_t idx, VLM_QuadPoint* result);
VLM_Exception VLM_RedactionAnnotSetQuadPoint(VLM_Annot redaction, int32_t idx, const VLM_QuadPoint* qp);
VLM_Exception VLM_RedactionAnnotGetAppFormXO(VLM_Annot redaction, VLM_Obj* result);
VLM_Exception VLM_RedactionAnnotSetAppFormXO(VLM_Annot redaction, VLM_Obj formxo);
VLM_Exception VLM_RedactionAnnotGetOverlayText(VLM_Annot redaction, VLM_UString* result);
VLM_Exception VLM_RedactionAnnotSetOverlayText(VLM_Annot redaction, VLM_UString title);
VLM_Exception VLM_RedactionAnnotGetUseRepeat(VLM_Annot redaction, VLM_Bool* result);
VLM_Exception VLM_RedactionAnnotSetUseRepeat(VLM_Annot redaction, VLM_Bool userepeat);
VLM_Exception VLM_RedactionAnnotGetOverlayTextAppearance(VLM_Annot redaction, VLM_UString* result);
VLM_Exception VLM_RedactionAnnotSetOverlayTextAppearance(VLM_Annot redaction, VLM_UString app);
VLM_Exception VLM_RedactionAnnotGetQuadForm(VLM_Annot redaction, int32_t* result);
VLM_Exception VLM_RedactionAnnotSetQuadForm(VLM_Annot redaction, int32_t form);

VLM_END_DECLS
