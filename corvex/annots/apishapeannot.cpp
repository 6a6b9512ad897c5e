#include "annots/freetext.h"
#include "annots/ink.h"
#include "annots/outline.h"
#include "annots/serve.h"
#include "corvex/shapeannot.h"

using namespace corvex;

namespace {

using Line = AnnotOf<AnnotType::kLine>;
using Polyline = AnnotOf<AnnotType::kPolyLine, AnnotType::kPolygon>;

std::array<Point, 3> CalloutPoints(const FreeTextAnnot& annot) {
  std::array<Point, 3> points{};
  std::ranges::copy(annot.Callout(), points.begin());
  return points;
}

void SetCalloutPoints(const FreeTextAnnot& annot, Point first, Point second, std::optional<Point> third) {
  annot.SetCallout(third ? std::vector{first, second, *third} : std::vector{first, second});
}

void SetEndingName(const FreeTextAnnot& annot, std::string_view name) {
  Require(std::ranges::count(annot::kCalloutEnding.names, name), "There is no line ending named ", name);
  annot.obj().Put("LE", Name(name));
}

}  // namespace

VLM_Exception VLM_LineAnnotCreateFromObj(VLM_Obj d, VLM_Annot* result) {
  return ServeCast(result, d);
}

VLM_Exception VLM_LineAnnotCreateFromAnnot(VLM_Annot ann, VLM_Annot* result) {
  return ServeCast(result, ann);
}

VLM_Exception VLM_LineAnnotCreate(VLM_SDFDoc doc, const VLM_Rect* pos, VLM_Annot* result) {
  return Serve(result, CreateAnnot<AnnotType::kLine>, doc, pos);
}

VLM_Exception VLM_LineAnnotGetStartPoint(VLM_Annot line, VLM_Point* result) {
  return Serve(
      result, [](const Line& view) { return LineOf(view)[0]; }, line);
}

VLM_Exception VLM_LineAnnotSetStartPoint(VLM_Annot line, const VLM_Point* sp) {
  return Serve([](const Line& view, Point point) { SetLineEnd(view, 0, point); }, line, sp);
}

VLM_Exception VLM_LineAnnotGetEndPoint(VLM_Annot line, VLM_Point* result) {
  return Serve(
      result, [](const Line& view) { return LineOf(view)[1]; }, line);
}

VLM_Exception VLM_LineAnnotSetEndPoint(VLM_Annot line, const VLM_Point* ep) {
  return Serve([](const Line& view, Point point) { SetLineEnd(view, 1, point); }, line, ep);
}

VLM_Exception VLM_LineAnnotGetStartStyle(VLM_Annot line, int32_t* result) {
  return ServeGet<Line>(result, annot::kStartEnding, line);
}

VLM_Exception VLM_LineAnnotSetStartStyle(VLM_Annot line, int32_t ss) {
  return ServeSet<Line>(annot::kStartEnding, line, ss);
}

VLM_Exception VLM_LineAnnotGetEndStyle(VLM_Annot line, int32_t* result) {
  return ServeGet<Line>(result, annot::kEndEnding, line);
}

VLM_Exception VLM_LineAnnotSetEndStyle(VLM_Annot line, int32_t es) {
  return ServeSet<Line>(annot::kEndEnding, line, es);
}

VLM_Exception VLM_LineAnnotGetLeaderLineLength(VLM_Annot line, double* result) {
  return ServeGet<Line>(result, annot::kLeaderLength, line);
}

VLM_Exception VLM_LineAnnotSetLeaderLineLength(VLM_Annot line, double length) {
  return ServeSet<Line>(annot::kLeaderLength, line, length);
}

VLM_Exception VLM_LineAnnotGetLeaderLineExtensionLength(VLM_Annot line, double* result) {
  return ServeGet<Line>(result, annot::kLeaderExtension, line);
}

VLM_Exception VLM_LineAnnotSetLeaderLineExtensionLength(VLM_Annot line, double length) {
  return ServeSet<Line>(annot::kLeaderExtension, line, length);
}

VLM_Exception VLM_LineAnnotGetLeaderLineOffset(VLM_Annot line, double* result) {
  return ServeGet<Line>(result, annot::kLeaderOffset, line);
}

VLM_Exception VLM_LineAnnotSetLeaderLineOffset(VLM_Annot line, double length) {
  return ServeSet<Line>(annot::kLeaderOffset, line, length);
}

VLM_Exception VLM_LineAnnotGetShowCaption(VLM_Annot line, VLM_Bool* result) {
  return ServeGet<Line>(result, annot::kShowCaption, line);
}

VLM_Exception VLM_LineAnnotSetShowCaption(VLM_Annot line, VLM_Bool show_caption) {
  return ServeSet<Line>(annot::kShowCaption, line, show_caption);
}

VLM_Exception VLM_LineAnnotGetIntentType(VLM_Annot line, int32_t* result) {
  return ServeGet<Line>(result, annot::kLineIntent, line);
}

VLM_Exception VLM_LineAnnotSetIntentType(VLM_Annot line, int32_t it) {
  return ServeSet<Line>(annot::kLineIntent, line, it);
}

VLM_Exception VLM_LineAnnotGetCapPos(VLM_Annot line, int32_t* result) {
  return ServeGet<Line>(result, annot::kCaptionPosition, line);
}

VLM_Exception VLM_LineAnnotSetCapPos(VLM_Annot line, int32_t it) {
  return ServeSet<Line>(annot::kCaptionPosition, line, it);
}

VLM_Exception VLM_LineAnnotGetTextHOffset(VLM_Annot line, double* result) {
  return ServeGet<Line>(result, annot::kCaptionOffsetX, line);
}

VLM_Exception VLM_LineAnnotSetTextHOffset(VLM_Annot line, double offset) {
  return ServeSet<Line>(annot::kCaptionOffsetX, line, offset);
}

VLM_Exception VLM_LineAnnotGetTextVOffset(VLM_Annot line, double* result) {
  return ServeGet<Line>(result, annot::kCaptionOffsetY, line);
}

VLM_Exception VLM_LineAnnotSetTextVOffset(VLM_Annot line, double offset) {
  return ServeSet<Line>(annot::kCaptionOffsetY, line, offset);
}

VLM_Exception VLM_SquareAnnotCreateFromObj(VLM_Obj d, VLM_Annot* result) {
  return ServeCast(result, d);
}

VLM_Exception VLM_SquareAnnotCreateFromAnnot(VLM_Annot ann, VLM_Annot* result) {
  return ServeCast(result, ann);
}

VLM_Exception VLM_SquareAnnotCreate(VLM_SDFDoc doc, const VLM_Rect* pos, VLM_Annot* result) {
  return Serve(result, CreateAnnot<AnnotType::kSquare>, doc, pos);
}

VLM_Exception VLM_SquareAnnotGetInteriorColor(VLM_Annot square, VLM_ColorPt* result) {
  return ServeGet<Annot>(result, annot::kInteriorColor, square);
}

VLM_Exception VLM_SquareAnnotGetInteriorColorCompNum(VLM_Annot square, int32_t* result) {
  return ServeComponentCount<Annot>(result, annot::kInteriorColor, square);
}

VLM_Exception VLM_SquareAnnotSetInteriorColorDefault(VLM_Annot square, const VLM_ColorPt* col) {
  return ServeSetColor<Annot>(annot::kInteriorColor, square, col, 3);
}

VLM_Exception VLM_SquareAnnotSetInteriorColor(VLM_Annot square, const VLM_ColorPt* col, int32_t numcomp) {
  return ServeSetColor<Annot>(annot::kInteriorColor, square, col, numcomp);
}

VLM_Exception VLM_SquareAnnotGetContentRect(VLM_Annot square, VLM_Rect* result) {
  return Serve(result, ContentRectOf, square);
}

VLM_Exception VLM_SquareAnnotSetContentRect(VLM_Annot square, const VLM_Rect* cr) {
  return Serve(SetContentRect, square, cr);
}

VLM_Exception VLM_SquareAnnotGetPadding(VLM_Annot square, VLM_Rect* result) {
  return Serve(result, PaddingOf, square);
}

VLM_Exception VLM_SquareAnnotSetPadding(VLM_Annot square, const VLM_Rect* cr) {
  return Serve(SetPadding, square, cr);
}

VLM_Exception VLM_CircleAnnotCreateFromObj(VLM_Obj d, VLM_Annot* result) {
  return ServeCast(result, d);
}

VLM_Exception VLM_CircleAnnotCreateFromAnnot(VLM_Annot circle, VLM_Annot* result) {
  return ServeCast(result, circle);
}

VLM_Exception VLM_CircleAnnotCreate(VLM_SDFDoc doc, const VLM_Rect* pos, VLM_Annot* result) {
  return Serve(result, CreateAnnot<AnnotType::kCircle>, doc, pos);
}

VLM_Exception VLM_CircleAnnotGetInteriorColor(VLM_Annot circle, VLM_ColorPt* result) {
  return ServeGet<Annot>(result, annot::kInteriorColor, circle);
}

VLM_Exception VLM_CircleAnnotGetInteriorColorCompNum(VLM_Annot circle, int32_t* result) {
  return ServeComponentCount<Annot>(result, annot::kInteriorColor, circle);
}

VLM_Exception VLM_CircleAnnotSetInteriorColorDefault(VLM_Annot circle, const VLM_ColorPt* col) {
  return ServeSetColor<Annot>(annot::kInteriorColor, circle, col, 3);
}

VLM_Exception VLM_CircleAnnotSetInteriorColor(VLM_Annot circle, const VLM_ColorPt* col, int32_t numcomp) {
  return ServeSetColor<Annot>(annot::kInteriorColor, circle, col, numcomp);
}

VLM_Exception VLM_CircleAnnotGetContentRect(VLM_Annot circle, VLM_Rect* result) {
  return Serve(result, ContentRectOf, circle);
}

VLM_Exception VLM_CircleAnnotSetContentRect(VLM_Annot circle, const VLM_Rect* cr) {
  return Serve(SetContentRect, circle, cr);
}

VLM_Exception VLM_CircleAnnotGetPadding(VLM_Annot circle, VLM_Rect* result) {
  return Serve(result, PaddingOf, circle);
}

VLM_Exception VLM_CircleAnnotSetPadding(VLM_Annot circle, const VLM_Rect* cr) {
  return Serve(SetPadding, circle, cr);
}

VLM_Exception VLM_PolygonAnnotCreateFromObj(VLM_Obj d, VLM_Annot* result) {
  return ServeCast(result, d);
}

VLM_Exception VLM_PolygonAnnotCreateFromAnnot(VLM_Annot ann, VLM_Annot* result) {
  return ServeCast(result, ann);
}

VLM_Exception VLM_PolygonAnnotCreate(VLM_SDFDoc doc, const VLM_Rect* pos, VLM_Annot* result) {
  return Serve(result, CreateAnnot<AnnotType::kPolygon>, doc, pos);
}

VLM_Exception VLM_PolyLineAnnotCreateFromObj(VLM_Obj d, VLM_Annot* result) {
  return ServeCast(result, d);
}

VLM_Exception VLM_PolyLineAnnotCreateFromAnnot(VLM_Annot ann, VLM_Annot* result) {
  return ServeCast(result, ann);
}

VLM_Exception VLM_PolyLineAnnotCreate(VLM_SDFDoc doc, const VLM_Rect* pos, VLM_Annot* result) {
  return Serve(result, CreateAnnot<AnnotType::kPolyLine>, doc, pos);
}

VLM_Exception VLM_PolyLineAnnotGetVertexCount(VLM_Annot polyline, int32_t* result) {
  return Serve(
      result, [](const Polyline& view) { return view.obj()["Vertices"].size() / 2; }, polyline);
}

VLM_Exception VLM_PolyLineAnnotGetVertex(VLM_Annot polyline, int32_t idx, VLM_Point* result) {
  return Serve(
      result, [](const Polyline& view, int index) { return PointAt(view.obj()["Vertices"], index); },
      polyline, idx);
}

VLM_Exception VLM_PolyLineAnnotSetVertex(VLM_Annot polyline, int32_t idx, const VLM_Point* pt) {
  return Serve([](const Polyline& view, int index,
                  Point point) { SetPointAt(view.obj().EnsureArray("Vertices"), index, point); },
               polyline, idx, pt);
}

VLM_Exception VLM_PolyLineAnnotGetStartStyle(VLM_Annot polyline, int32_t* result) {
  return ServeGet<Polyline>(result, annot::kStartEnding, polyline);
}

VLM_Exception VLM_PolyLineAnnotSetStartStyle(VLM_Annot polyline, int32_t style) {
  return ServeSet<Polyline>(annot::kStartEnding, polyline, style);
}

VLM_Exception VLM_PolyLineAnnotGetEndStyle(VLM_Annot polyline, int32_t* result) {
  return ServeGet<Polyline>(result, annot::kEndEnding, polyline);
}

VLM_Exception VLM_PolyLineAnnotSetEndStyle(VLM_Annot polyline, int32_t style) {
  return ServeSet<Polyline>(annot::kEndEnding, polyline, style);
}

VLM_Exception VLM_PolyLineAnnotGetIntentName(VLM_Annot polyline, int32_t* result) {
  return ServeGet<Polyline>(result, annot::kPolygonIntent, polyline);
}

VLM_Exception VLM_PolyLineAnnotSetIntentName(VLM_Annot polyline, int32_t mode) {
  return ServeSet<Polyline>(annot::kPolygonIntent, polyline, mode);
}

VLM_Exception VLM_InkAnnotCreateFromObj(VLM_Obj d, VLM_Annot* result) {
  return ServeCast(result, d);
}

VLM_Exception VLM_InkAnnotCreateFromAnnot(VLM_Annot ann, VLM_Annot* result) {
  return ServeCast(result, ann);
}

VLM_Exception VLM_InkAnnotCreate(VLM_SDFDoc doc, const VLM_Rect* pos, VLM_Annot* result) {
  return Serve(result, CreateAnnot<AnnotType::kInk>, doc, pos);
}

VLM_Exception VLM_InkAnnotGetPathCount(VLM_Annot ink, int32_t* result) {
  return Serve(result, &InkAnnot::StrokeCount, ink);
}

VLM_Exception VLM_InkAnnotGetPointCount(VLM_Annot ink, int32_t pathindex, int32_t* result) {
  return Serve(result, &InkAnnot::PointCount, ink, pathindex);
}

VLM_Exception VLM_InkAnnotGetPoint(VLM_Annot ink, size_t pathindex, size_t pointindex, VLM_Point* result) {
  return Serve(result, &InkAnnot::GetPoint, ink, pathindex, pointindex);
}

VLM_Exception VLM_InkAnnotSetPoint(VLM_Annot ink, size_t pathindex, size_t pointindex, const VLM_Point* pt) {
  return Serve(&InkAnnot::SetPoint, ink, pathindex, pointindex, pt);
}

VLM_Exception VLM_InkAnnotErase(VLM_Annot ink, const VLM_Point* pt1, const VLM_Point* pt2, double width,
                                VLM_Bool* result) {
  return Serve(result, &InkAnnot::Erase, ink, pt1, pt2, width);
}

VLM_Exception VLM_InkAnnotGetHighlightIntent(VLM_Annot ink, VLM_Bool* result) {
  return ServeGet<InkAnnot>(result, annot::kInkHighlights, ink);
}

VLM_Exception VLM_InkAnnotSetHighlightIntent(VLM_Annot ink, VLM_Bool highlight) {
  return ServeSet<InkAnnot>(annot::kInkHighlights, ink, highlight);
}

VLM_Exception VLM_FreeTextAnnotCreateFromObj(VLM_Obj d, VLM_Annot* result) {
  return ServeCast(result, d);
}

VLM_Exception VLM_FreeTextAnnotCreateFromAnnot(VLM_Annot ann, VLM_Annot* result) {
  return ServeCast(result, ann);
}

VLM_Exception VLM_FreeTextAnnotCreate(VLM_SDFDoc doc, const VLM_Rect* pos, VLM_Annot* result) {
  return Serve(result, CreateAnnot<AnnotType::kFreeText>, doc, pos);
}

VLM_Exception VLM_FreeTextAnnotGetDefaultAppearance(VLM_Annot ft, VLM_UString* result) {
  return ServeGet<FreeTextAnnot>(result, annot::kDefaultAppearance, ft);
}

VLM_Exception VLM_FreeTextAnnotSetDefaultAppearance(VLM_Annot ft, const char* app_str) {
  return Serve(&FreeTextAnnot::SetDefaultAppearance, ft, app_str);
}

VLM_Exception VLM_FreeTextAnnotGetQuaddingFormat(VLM_Annot ft, int32_t* result) {
  return ServeGet<FreeTextAnnot>(result, annot::kQuadding, ft);
}

VLM_Exception VLM_FreeTextAnnotSetQuaddingFormat(VLM_Annot ft, int32_t format) {
  return Serve(&FreeTextAnnot::SetQuadding, ft, format);
}

VLM_Exception VLM_FreeTextAnnotGetCalloutLinePoints(VLM_Annot ft, VLM_Point* p1, VLM_Point* p2,
                                                    VLM_Point* p3) {
  return Serve(std::tuple(p1, p2, p3), CalloutPoints, ft);
}

VLM_Exception VLM_FreeTextAnnotSetCalloutLinePoints(VLM_Annot ft, const VLM_Point* p1, const VLM_Point* p2,
                                                    const VLM_Point* p3) {
  return Serve(SetCalloutPoints, ft, p1, p2, p3);
}

VLM_Exception VLM_FreeTextAnnotSetCalloutLinePointsTwo(VLM_Annot ft, const VLM_Point* p1,
                                                       const VLM_Point* p2) {
  return VLM_FreeTextAnnotSetCalloutLinePoints(ft, p1, p2, nullptr);
}

VLM_Exception VLM_FreeTextAnnotGetIntentName(VLM_Annot ft, int32_t* result) {
  return Serve(result, &FreeTextAnnot::intent, ft);
}

VLM_Exception VLM_FreeTextAnnotSetIntentName(VLM_Annot ft, int32_t mode) {
  return ServeSet<FreeTextAnnot>(annot::kFreeTextIntent, ft, mode);
}

VLM_Exception VLM_FreeTextAnnotSetIntentNameDefault(VLM_Annot ft) {
  return ServeSet<FreeTextAnnot>(annot::kFreeTextIntent, ft, 0);
}

VLM_Exception VLM_FreeTextAnnotGetEndingStyle(VLM_Annot ft, int32_t* result) {
  return ServeGet<FreeTextAnnot>(result, annot::kStartEnding, ft);
}

VLM_Exception VLM_FreeTextAnnotSetEndingStyle(VLM_Annot ft, int32_t style) {
  return ServeSet<FreeTextAnnot>(annot::kCalloutEnding, ft, style);
}

VLM_Exception VLM_FreeTextAnnotSetEndingStyleName(VLM_Annot ft, const char* est) {
  return Serve(SetEndingName, ft, est);
}

VLM_Exception VLM_FreeTextAnnotGetTextColor(VLM_Annot ft, VLM_ColorPt* color, int32_t* col_comp) {
  return Serve(
      std::tuple(color, col_comp), [](const FreeTextAnnot& view) { return WithCount(view.style().color); },
      ft);
}

VLM_Exception VLM_FreeTextAnnotSetTextColor(VLM_Annot ft, const VLM_ColorPt* color, int32_t col_comp) {
  return Serve([](const FreeTextAnnot& view, const Color& given,
                  int count) { view.SetTextColor(DeviceColor(given, count)); },
               ft, color, col_comp);
}

VLM_Exception VLM_FreeTextAnnotGetLineColor(VLM_Annot ft, VLM_ColorPt* color, int32_t* col_comp) {
  return Serve(
      std::tuple(color, col_comp), [](const FreeTextAnnot& view) { return WithCount(view.LineColor()); }, ft);
}

VLM_Exception VLM_FreeTextAnnotSetLineColor(VLM_Annot ft, const VLM_ColorPt* color, int32_t col_comp) {
  return Serve([](const FreeTextAnnot& view, const Color& given,
                  int count) { view.SetLineColor(DeviceColor(given, count)); },
               ft, color, col_comp);
}

VLM_Exception VLM_FreeTextAnnotSetFontName(VLM_Annot ft, const char* font_name) {
  return Serve(&FreeTextAnnot::SetFontName, ft, font_name);
}

VLM_Exception VLM_FreeTextAnnotGetFontSize(VLM_Annot ft, double* result) {
  return Serve(
      result, [](const FreeTextAnnot& view) { return view.style().size; }, ft);
}

VLM_Exception VLM_FreeTextAnnotSetFontSize(VLM_Annot ft, double font_size) {
  return Serve(&FreeTextAnnot::SetFontSize, ft, font_size);
}
