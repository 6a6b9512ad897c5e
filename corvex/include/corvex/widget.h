// Widget annotations of any type of field.
#pragma once

#include "corvex/types.h"

// Covers the form-field side of annotations: the field behind a widget, its action, and the look
// of its border, background, captions, icon and text. Widgets have no handle type of their own but
// share VLM_Annot, so the compiler cannot stop a caller from passing another kind of annotation.
// VLM_WidgetAnnotCreateFromObj and VLM_WidgetAnnotCreateFromAnnot start from something that
// exists, while VLM_WidgetAnnotCreate also needs a position and a field.
VLM_BEGIN_DECLS

VLM_Exception VLM_WidgetAnnotCreate(VLM_SDFDoc doc, const VLM_Rect* pos, VLM_Field* field, VLM_Annot* result);
VLM_Exception VLM_WidgetAnnotCreateFromObj(VLM_Obj d, VLM_Annot* result);
VLM_Exception VLM_WidgetAnnotCreateFromAnnot(VLM_Annot ann, VLM_Annot* result);
VLM_Exception VLM_WidgetAnnotGetField(VLM_Annot widget, VLM_Field* result);
VLM_Exception VLM_WidgetAnnotGetHighlightingMode(VLM_Annot widget, int32_t* result);
VLM_Exception VLM_WidgetAnnotSetHighlightingMode(VLM_Annot widget, int32_t value);
VLM_Exception VLM_WidgetAnnotGetAction(VLM_Annot widget, VLM_Action* result);
VLM_Exception VLM_WidgetAnnotSetAction(VLM_Annot widget, VLM_Action action);

// A VLM_ColorPt does not say how many of its components count, so read it together with the
// CompNum call below. In PDF, 1 component is gray, 3 are RGB, 4 are CMYK, and 0 means no color.
VLM_Exception VLM_WidgetAnnotGetBorderColor(VLM_Annot widget, VLM_ColorPt* result);
VLM_Exception VLM_WidgetAnnotGetBorderColorCompNum(VLM_Annot widget, int32_t* result);
VLM_Exception VLM_WidgetAnnotSetBorderColor(VLM_Annot widget, const VLM_ColorPt* col, int32_t compnum);
VLM_Exception VLM_WidgetAnnotGetBackgroundColor(VLM_Annot widget, VLM_ColorPt* result);
VLM_Exception VLM_WidgetAnnotGetBackgroundColorCompNum(VLM_Annot widget, int32_t* result);
VLM_Exception VLM_WidgetAnnotSetBackgroundColor(VLM_Annot widget, const VLM_ColorPt* col, int32_t compnum);
// Captions and icons come in three sets, for the button at rest, under the pointer and pressed.
VLM_Exception VLM_WidgetAnnotGetStaticCaptionText(VLM_Annot widget, VLM_UString* result);
VLM_Exception VLM_WidgetAnnotSetStaticCaptionText(VLM_Annot widget, VLM_UString contents);
VLM_Exception VLM_WidgetAnnotGetRolloverCaptionText(VLM_Annot widget, VLM_UString* result);
VLM_Exception VLM_WidgetAnnotSetRolloverCaptionText(VLM_Annot widget, VLM_UString contents);
VLM_Exception VLM_WidgetAnnotGetMouseDownCaptionText(VLM_Annot widget, VLM_UString* result);
VLM_Exception VLM_WidgetAnnotSetMouseDownCaptionText(VLM_Annot widget, VLM_UString contents);
VLM_Exception VLM_WidgetAnnotGetStaticIcon(VLM_Annot widget, VLM_Obj* result);
VLM_Exception VLM_WidgetAnnotSetStaticIcon(VLM_Annot widget, VLM_Obj icon);
VLM_Exception VLM_WidgetAnnotGetRolloverIcon(VLM_Annot widget, VLM_Obj* result);
VLM_Exception VLM_WidgetAnnotSetRolloverIcon(VLM_Annot widget, VLM_Obj icon);
VLM_Exception VLM_WidgetAnnotGetMouseDownIcon(VLM_Annot widget, VLM_Obj* result);
VLM_Exception VLM_WidgetAnnotSetMouseDownIcon(VLM_Annot widget, VLM_Obj icon);
VLM_Exception VLM_WidgetAnnotGetScaleType(VLM_Annot widget, int32_t* result);
VLM_Exception VLM_WidgetAnnotSetScaleType(VLM_Annot widget, int32_t st);
VLM_Exception VLM_WidgetAnnotGetIconCaptionRelation(VLM_Annot widget, int32_t* result);
VLM_Exception VLM_WidgetAnnotSetIconCaptionRelation(VLM_Annot widget, int32_t icr);
VLM_Exception VLM_WidgetAnnotGetScaleCondition(VLM_Annot widget, int32_t* result);
VLM_Exception VLM_WidgetAnnotSetScaleCondition(VLM_Annot widget, int32_t sd);
VLM_Exception VLM_WidgetAnnotGetFitFull(VLM_Annot widget, VLM_Bool* result);
VLM_Exception VLM_WidgetAnnotSetFitFull(VLM_Annot widget, VLM_Bool ff);
// In PDF a fraction from 0 to 1 of the spare width, placed to the left of the icon: with 40 units
// spare, 0.25 leaves 10 on the left and 30 on the right.
VLM_Exception VLM_WidgetAnnotGetHIconLeftOver(VLM_Annot widget, double* result);
VLM_Exception VLM_WidgetAnnotSetHIconLeftOver(VLM_Annot widget, double hl);
VLM_Exception VLM_WidgetAnnotGetVIconLeftOver(VLM_Annot widget, double* result);
VLM_Exception VLM_WidgetAnnotSetVIconLeftOver(VLM_Annot widget, double vl);

VLM_Exception VLM_WidgetAnnotGetFont(VLM_Annot widget, VLM_Font* result);
VLM_Exception VLM_WidgetAnnotSetFont(VLM_Annot widget, VLM_Font font);
// In PDF form fields a size of 0 asks for text sized to fit, so 0 is no sign of an error.
VLM_Exception VLM_WidgetAnnotGetFontSize(VLM_Annot widget, double* result);
VLM_Exception VLM_WidgetAnnotSetFontSize(VLM_Annot widget, double font_size);
// Hands back the color and its component count in one call, unlike the border and background
// getters.
VLM_Exception VLM_WidgetAnnotGetTextColor(VLM_Annot widget, VLM_ColorPt* col, int32_t* col_comp);
VLM_Exception VLM_WidgetAnnotSetTextColor(VLM_Annot widget, const VLM_ColorPt* color, int32_t col_comp);

VLM_END_DECLS
