// Lines, squares, circles, polygons, ink and free text (ISO 32000-1, 12.5.6.6 to 12.5.6.9 and 12.5.6.13).
#pragma once

#include "corvex/types.h"

VLM_BEGIN_DECLS

VLM_Exception VLM_LineAnnotCreateFromObj(VLM_Obj d, VLM_Annot* result);
VLM_Exception VLM_LineAnnotCreateFromAnnot(VLM_Annot ann, VLM_Annot* result);
VLM_Exception VLM_LineAnnotCreate(VLM_SDFDoc doc, const VLM_Rect* pos, VLM_Annot* result);
VLM_Exception VLM_LineAnnotGetStartPoint(VLM_Annot line, VLM_Point* result);
VLM_Exception VLM_LineAnnotSetStartPoint(VLM_Annot line, const VLM_Point* sp);
VLM_Exception VLM_LineAnnotGetEndPoint(VLM_Annot line, VLM_Point* result);
VLM_Exception VLM_LineAnnotSetEndPoint(VLM_Annot line, const VLM_Point* ep);
VLM_Exception VLM_LineAnnotGetStartStyle(VLM_Annot line, int32_t* result);
VLM_Exception VLM_LineAnnotSetStartStyle(VLM_Annot line, int32_t ss);
VLM_Exception VLM_LineAnnotGetEndStyle(VLM_Annot line, int32_t* result);
VLM_Exception VLM_LineAnnotSetEndStyle(VLM_Annot line, int32_t es);
VLM_Exception VLM_LineAnnotGetLeaderLineLength(VLM_Annot line, double* result);
VLM_Exception VLM_LineAnnotSetLeaderLineLength(VLM_Annot line, double length);
VLM_Exception VLM_LineAnnotGetLeaderLineExtensionLength(VLM_Annot line, double* result);
VLM_Exception VLM_LineAnnotSetLeaderLineExtensionLength(VLM_Annot line, double length);
VLM_Exception VLM_LineAnnotGetLeaderLineOffset(VLM_Annot line, double* result);
VLM_Exception VLM_LineAnnotSetLeaderLineOffset(VLM_Annot line, double length);
VLM_Exception VLM_LineAnnotGetShowCaption(VLM_Annot line, VLM_Bool* result);
VLM_Exception VLM_LineAnnotSetShowCaption(VLM_Annot line, VLM_Bool show_caption);
VLM_Exception VLM_LineAnnotGetIntentType(VLM_Annot line, int32_t* result);
VLM_Exception VLM_LineAnnotSetIntentType(VLM_Annot line, int32_t it);
VLM_Exception VLM_LineAnnotGetCapPos(VLM_Annot line, int32_t* result);
VLM_Exception VLM_LineAnnotSetCapPos(VLM_Annot line, int32_t it);
VLM_Exception VLM_LineAnnotGetTextHOffset(VLM_Annot line, double* result);
VLM_Exception VLM_LineAnnotSetTextHOffset(VLM_Annot line, double offset);
VLM_Exception VLM_LineAnnotGetTextVOffset(VLM_Annot line, double* result);
VLM_Exception VLM_LineAnnotSetTextVOffset(VLM_Annot line, double offset);

VLM_Exception VLM_SquareAnnotCreateFromObj(VLM_Obj d, VLM_Annot* result);
VLM_Exception VLM_SquareAnnotCreateFromAnnot(VLM_Annot ann, VLM_Annot* result);
VLM_Exception VLM_SquareAnnotCreate(VLM_SDFDoc doc, const VLM_Rect* pos, VLM_Annot* result);
VLM_Exception VLM_SquareAnnotGetInteriorColor(VLM_Annot square, VLM_ColorPt* result);
VLM_Exception VLM_SquareAnnotGetInteriorColorCompNum(VLM_Annot square, int32_t* result);
VLM_Exception VLM_SquareAnnotSetInteriorColorDefault(VLM_Annot square, const VLM_ColorPt* col);
VLM_Exception VLM_SquareAnnotSetInteriorColor(VLM_Annot square, const VLM_ColorPt* col, int32_t numcomp);
VLM_Exception VLM_SquareAnnotGetContentRect(VLM_Annot square, VLM_Rect* result);
VLM_Exception VLM_SquareAnnotSetContentRect(VLM_Annot square, const VLM_Rect* cr);
VLM_Exception VLM_SquareAnnotGetPadding(VLM_Annot square, VLM_Rect* result);
VLM_Exception VLM_SquareAnnotSetPadding(VLM_Annot square, const VLM_Rect* cr);

VLM_Exception VLM_CircleAnnotCreateFromObj(VLM_Obj d, VLM_Annot* result);
VLM_Exception VLM_CircleAnnotCreateFromAnnot(VLM_Annot circle, VLM_Annot* result);
VLM_Exception VLM_CircleAnnotCreate(VLM_SDFDoc doc, const VLM_Rect* pos, VLM_Annot* result);
VLM_Exception VLM_CircleAnnotGetInteriorColor(VLM_Annot circle, VLM_ColorPt* result);
VLM_Exception VLM_CircleAnnotGetInteriorColorCompNum(VLM_Annot circle, int32_t* result);
VLM_Exception VLM_CircleAnnotSetInteriorColorDefault(VLM_Annot circle, const VLM_ColorPt* col);
VLM_Exception VLM_CircleAnnotSetInteriorColor(VLM_Annot circle, const VLM_ColorPt* col, int32_t numcomp);
VLM_Exception VLM_CircleAnnotGetContentRect(VLM_Annot circle, VLM_Rect* result);
VLM_Exception VLM_CircleAnnotSetContentRect(VLM_Annot circle, const VLM_Rect* cr);
VLM_Exception VLM_CircleAnnotGetPadding(VLM_Annot circle, VLM_Rect* result);
VLM_Exception VLM_CircleAnnotSetPadding(VLM_Annot circle, const VLM_Rect* cr);

VLM_Exception VLM_PolygonAnnotCreateFromObj(VLM_Obj d, VLM_Annot* result);
VLM_Exception VLM_PolygonAnnotCreateFromAnnot(VLM_Annot ann, VLM_Annot* result);
VLM_Exception VLM_PolygonAnnotCreate(VLM_SDFDoc doc, const VLM_Rect* pos, VLM_Annot* result);

VLM_Exception VLM_PolyLineAnnotCreateFromObj(VLM_Obj d, VLM_Annot* result);
VLM_Exception VLM_PolyLineAnnotCreateFromAnnot(VLM_Annot ann, VLM_Annot* result);
VLM_Exception VLM_PolyLineAnnotCreate(VLM_SDFDoc doc, const VLM_Rect* pos, VLM_Annot* result);
// These serve polygons too.
VLM_Exception VLM_PolyLineAnnotGetVertexCount(VLM_Annot polyline, int32_t* result);
VLM_Exception VLM_PolyLineAnnotGetVertex(VLM_Annot polyline, int32_t idx, VLM_Point* result);
VLM_Exception VLM_PolyLineAnnotSetVertex(VLM_Annot polyline, int32_t idx, const VLM_Point* pt);
VLM_Exception VLM_PolyLineAnnotGetStartStyle(VLM_Annot polyline, int32_t* result);
VLM_Exception VLM_PolyLineAnnotSetStartStyle(VLM_Annot polyline, int32_t style);
VLM_Exception VLM_PolyLineAnnotGetEndStyle(VLM_Annot polyline, int32_t* result);
VLM_Exception VLM_PolyLineAnnotSetEndStyle(VLM_Annot polyline, int32_t style);
VLM_Exception VLM_PolyLineAnnotGetIntentName(VLM_Annot polyline, int32_t* result);
VLM_Exception VLM_PolyLineAnnotSetIntentName(VLM_Annot polyline, int32_t mode);

VLM_Exception VLM_InkAnnotCreateFromObj(VLM_Obj d, VLM_Annot* result);
VLM_Exception VLM_InkAnnotCreateFromAnnot(VLM_Annot ann, VLM_Annot* result);
VLM_Exception VLM_InkAnnotCreate(VLM_SDFDoc doc, const VLM_Rect* pos, VLM_Annot* result);
VLM_Exception VLM_InkAnnotGetPathCount(VLM_Annot ink, int32_t* result);
VLM_Exception VLM_InkAnnotGetPointCount(VLM_Annot ink, int32_t pathindex, int32_t* result);
VLM_Exception VLM_InkAnnotGetPoint(VLM_Annot ink, size_t pathindex, size_t pointindex, VLM_Point* result);
VLM_Exception VLM_InkAnnotSetPoint(VLM_Annot ink, size_t pathindex, size_t pointindex, const VLM_Point* pt);
// Answers whether anything was erased.
VLM_Exception VLM_InkAnnotErase(VLM_Annot ink, const VLM_Point* pt1, const VLM_Point* pt2, double width,
                                VLM_Bool* result);
VLM_Exception VLM_InkAnnotGetHighlightIntent(VLM_Annot ink, VLM_Bool* result);
VLM_Exception VLM_InkAnnotSetHighlightIntent(VLM_Annot ink, VLM_Bool highlight);

VLM_Exception VLM_FreeTextAnnotCreateFromObj(VLM_Obj d, VLM_Annot* result);
VLM_Exception VLM_FreeTextAnnotCreateFromAnnot(VLM_Annot ann, VLM_Annot* result);
VLM_Exception VLM_FreeTextAnnotCreate(VLM_SDFDoc doc, const VLM_Rect* pos, VLM_Annot* result);
VLM_Exception VLM_FreeTextAnnotGetDefaultAppearance(VLM_Annot ft, VLM_UString* result);
VLM_Exception VLM_FreeTextAnnotSetDefaultAppearance(VLM_Annot ft, const char* app_str);
VLM_Exception VLM_FreeTextAnnotGetQuaddingFormat(VLM_Annot ft, int32_t* result);
VLM_Exception VLM_FreeTextAnnotSetQuaddingFormat(VLM_Annot ft, int32_t format);
// The points that the callout lacks are zeros.
VLM_Exception VLM_FreeTextAnnotGetCalloutLinePoints(VLM_Annot ft, VLM_Point* p1, VLM_Point* p2,
                                                    VLM_Point* p3);
VLM_Exception VLM_FreeTextAnnotSetCalloutLinePoints(VLM_Annot ft, const VLM_Point* p1, const VLM_Point* p2,
                                                    const VLM_Point* p3);
VLM_Exception VLM_FreeTextAnnotSetCalloutLinePointsTwo(VLM_Annot ft, const VLM_Point* p1,
                                                       const VLM_Point* p2);
VLM_Exception VLM_FreeTextAnnotGetIntentName(VLM_Annot ft, int32_t* result);
VLM_Exception VLM_FreeTextAnnotSetIntentName(VLM_Annot ft, int32_t mode);
VLM_Exception VLM_FreeTextAnnotSetIntentNameDefault(VLM_Annot ft);
VLM_Exception VLM_FreeTextAnnotGetEndingStyle(VLM_Annot ft, int32_t* result);
VLM_Exception VLM_FreeTextAnnotSetEndingStyle(VLM_Annot ft, int32_t style);
VLM_Exception VLM_FreeTextAnnotSetEndingStyleName(VLM_Annot ft, const char* est);
VLM_Exception VLM_FreeTextAnnotGetTextColor(VLM_Annot ft, VLM_ColorPt* color, int32_t* col_comp);
VLM_Exception VLM_FreeTextAnnotSetTextColor(VLM_Annot ft, const VLM_ColorPt* color, int32_t col_comp);
VLM_Exception VLM_FreeTextAnnotGetLineColor(VLM_Annot ft, VLM_ColorPt* color, int32_t* col_comp);
VLM_Exception VLM_FreeTextAnnotSetLineColor(VLM_Annot ft, const VLM_ColorPt* color, int32_t col_comp);
VLM_Exception VLM_FreeTextAnnotSetFontName(VLM_Annot ft, const char* font_name);
VLM_Exception VLM_FreeTextAnnotGetFontSize(VLM_Annot ft, double* result);
VLM_Exception VLM_FreeTextAnnotSetFontSize(VLM_Annot ft, double font_size);

VLM_END_DECLS
