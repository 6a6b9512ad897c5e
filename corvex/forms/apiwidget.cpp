#include "annots/appearance.h"
#include "annots/entries.h"
#include "annots/servecolor.h"
#include "corvex/annot.h"
#include "corvex/widget.h"
#include "forms/widget.h"
#include "pdf/action.h"

using namespace corvex;

namespace {

// Follows a change to the widget's looks, unless that failed.
VLM_Exception Redraw(VLM_Exception error, VLM_Annot widget) {
  return error ? error : Serve([](const Widget& changed) { RefreshAppearance(changed); }, widget);
}

template <class Described, class NewValue>
VLM_Exception ServeSetLook(const Described& entry, VLM_Annot widget, NewValue value) {
  return Redraw(ServeSet<Widget>(entry, widget, value), widget);
}

Widget CreateWidget(Document& document, const Rect& rect, Field& field) {
  Require(&field.document() == &document, "The field belongs to another document");
  return Widget::Create(field, rect);
}

// Every widget on a page belongs to a field of the form, else readers cannot tell what it shows. One made
// alone is a text field of its own, under a name that is free.
Annot CreateWithoutField(Document& document, const Rect& rect) {
  return Widget::Create(FieldForWidget(document, "", FieldType::kText), rect);
}

Annot CreateAnnot(Document& document, AnnotType type, const Rect& rect) {
  return type == AnnotType::kWidget ? CreateWithoutField(document, rect)
                                    : Annot::Create(document, type, rect);
}

}  // namespace

// With the widgets rather than the other annotations, since a widget needs a field.
VLM_Exception VLM_AnnotCreate(VLM_SDFDoc doc, int32_t type, const VLM_Rect* pos, VLM_Annot* result) {
  return Serve(result, CreateAnnot, doc, type, pos);
}

VLM_Exception VLM_WidgetAnnotCreate(VLM_SDFDoc doc, const VLM_Rect* pos, VLM_Field* field,
                                    VLM_Annot* result) {
  return field ? Serve(result, CreateWidget, doc, pos, field) : Serve(result, CreateWithoutField, doc, pos);
}

VLM_Exception VLM_WidgetAnnotCreateFromObj(VLM_Obj d, VLM_Annot* result) {
  return ServeCast(result, d);
}

VLM_Exception VLM_WidgetAnnotCreateFromAnnot(VLM_Annot ann, VLM_Annot* result) {
  return ServeCast(result, ann);
}

VLM_Exception VLM_WidgetAnnotGetField(VLM_Annot widget, VLM_Field* result) {
  return Serve(result, &Widget::field, widget);
}

VLM_Exception VLM_WidgetAnnotGetHighlightingMode(VLM_Annot widget, int32_t* result) {
  return ServeGet<Widget>(result, annot::kHighlightingMode, widget);
}

VLM_Exception VLM_WidgetAnnotSetHighlightingMode(VLM_Annot widget, int32_t value) {
  return ServeSet<Widget>(annot::kHighlightingMode, widget, value);
}

VLM_Exception VLM_WidgetAnnotGetAction(VLM_Annot widget, VLM_Action* result) {
  return Serve(
      result, [](const Widget& w) { return Action::Of(w.obj()); }, widget);
}

VLM_Exception VLM_WidgetAnnotSetAction(VLM_Annot widget, VLM_Action action) {
  return Serve([](const Widget& w, const Action& given) { given.AssignTo(w.obj()); }, widget, action);
}

VLM_Exception VLM_WidgetAnnotGetBorderColor(VLM_Annot widget, VLM_ColorPt* result) {
  return ServeGet<Widget>(result, annot::kBorderColor, widget);
}

VLM_Exception VLM_WidgetAnnotGetBorderColorCompNum(VLM_Annot widget, int32_t* result) {
  return ServeComponentCount<Widget>(result, annot::kBorderColor, widget);
}

VLM_Exception VLM_WidgetAnnotSetBorderColor(VLM_Annot widget, const VLM_ColorPt* col, int32_t compnum) {
  return Redraw(ServeSetColor<Widget>(annot::kBorderColor, widget, col, compnum), widget);
}

VLM_Exception VLM_WidgetAnnotGetBackgroundColor(VLM_Annot widget, VLM_ColorPt* result) {
  return ServeGet<Widget>(result, annot::kBackgroundColor, widget);
}

VLM_Exception VLM_WidgetAnnotGetBackgroundColorCompNum(VLM_Annot widget, int32_t* result) {
  return ServeComponentCount<Widget>(result, annot::kBackgroundColor, widget);
}

VLM_Exception VLM_WidgetAnnotSetBackgroundColor(VLM_Annot widget, const VLM_ColorPt* col, int32_t compnum) {
  return Redraw(ServeSetColor<Widget>(annot::kBackgroundColor, widget, col, compnum), widget);
}

VLM_Exception VLM_WidgetAnnotGetStaticCaptionText(VLM_Annot widget, VLM_UString* result) {
  return ServeGet<Widget>(result, annot::kStaticCaption, widget);
}

VLM_Exception VLM_WidgetAnnotSetStaticCaptionText(VLM_Annot widget, VLM_UString contents) {
  return ServeSetLook(annot::kStaticCaption, widget, contents);
}

VLM_Exception VLM_WidgetAnnotGetRolloverCaptionText(VLM_Annot widget, VLM_UString* result) {
  return ServeGet<Widget>(result, annot::kRolloverCaption, widget);
}

VLM_Exception VLM_WidgetAnnotSetRolloverCaptionText(VLM_Annot widget, VLM_UString contents) {
  return ServeSetLook(annot::kRolloverCaption, widget, contents);
}

VLM_Exception VLM_WidgetAnnotGetMouseDownCaptionText(VLM_Annot widget, VLM_UString* result) {
  return ServeGet<Widget>(result, annot::kMouseDownCaption, widget);
}

VLM_Exception VLM_WidgetAnnotSetMouseDownCaptionText(VLM_Annot widget, VLM_UString contents) {
  return ServeSetLook(annot::kMouseDownCaption, widget, contents);
}

VLM_Exception VLM_WidgetAnnotGetStaticIcon(VLM_Annot widget, VLM_Obj* result) {
  return ServeGet<Widget>(result, annot::kStaticIcon, widget);
}

VLM_Exception VLM_WidgetAnnotSetStaticIcon(VLM_Annot widget, VLM_Obj icon) {
  return ServeSetLook(annot::kStaticIcon, widget, icon);
}

VLM_Exception VLM_WidgetAnnotGetRolloverIcon(VLM_Annot widget, VLM_Obj* result) {
  return ServeGet<Widget>(result, annot::kRolloverIcon, widget);
}

VLM_Exception VLM_WidgetAnnotSetRolloverIcon(VLM_Annot widget, VLM_Obj icon) {
  return ServeSetLook(annot::kRolloverIcon, widget, icon);
}

VLM_Exception VLM_WidgetAnnotGetMouseDownIcon(VLM_Annot widget, VLM_Obj* result) {
  return ServeGet<Widget>(result, annot::kMouseDownIcon, widget);
}

VLM_Exception VLM_WidgetAnnotSetMouseDownIcon(VLM_Annot widget, VLM_Obj icon) {
  return ServeSetLook(annot::kMouseDownIcon, widget, icon);
}

VLM_Exception VLM_WidgetAnnotGetScaleType(VLM_Annot widget, int32_t* result) {
  return ServeGet<Widget>(result, annot::kIconScaling, widget);
}

VLM_Exception VLM_WidgetAnnotSetScaleType(VLM_Annot widget, int32_t st) {
  return ServeSetLook(annot::kIconScaling, widget, st);
}

VLM_Exception VLM_WidgetAnnotGetIconCaptionRelation(VLM_Annot widget, int32_t* result) {
  return ServeGet<Widget>(result, annot::kCaptionPlacement, widget);
}

VLM_Exception VLM_WidgetAnnotSetIconCaptionRelation(VLM_Annot widget, int32_t icr) {
  return ServeSetLook(annot::kCaptionPlacement, widget, icr);
}

VLM_Exception VLM_WidgetAnnotGetScaleCondition(VLM_Annot widget, int32_t* result) {
  return ServeGet<Widget>(result, annot::kIconScaleCondition, widget);
}

VLM_Exception VLM_WidgetAnnotSetScaleCondition(VLM_Annot widget, int32_t sd) {
  return ServeSetLook(annot::kIconScaleCondition, widget, sd);
}

VLM_Exception VLM_WidgetAnnotGetFitFull(VLM_Annot widget, VLM_Bool* result) {
  return ServeGet<Widget>(result, annot::kIconFitsFull, widget);
}

VLM_Exception VLM_WidgetAnnotSetFitFull(VLM_Annot widget, VLM_Bool ff) {
  return ServeSetLook(annot::kIconFitsFull, widget, ff);
}

VLM_Exception VLM_WidgetAnnotGetHIconLeftOver(VLM_Annot widget, double* result) {
  return ServeGet<Widget>(result, annot::kIconLeftOverX, widget);
}

VLM_Exception VLM_WidgetAnnotSetHIconLeftOver(VLM_Annot widget, double hl) {
  return ServeSetLook(annot::kIconLeftOverX, widget, hl);
}

VLM_Exception VLM_WidgetAnnotGetVIconLeftOver(VLM_Annot widget, double* result) {
  return ServeGet<Widget>(result, annot::kIconLeftOverY, widget);
}

VLM_Exception VLM_WidgetAnnotSetVIconLeftOver(VLM_Annot widget, double vl) {
  return ServeSetLook(annot::kIconLeftOverY, widget, vl);
}

VLM_Exception VLM_WidgetAnnotGetFont(VLM_Annot widget, VLM_Font* result) {
  return Serve(result, &Widget::font, widget);
}

VLM_Exception VLM_WidgetAnnotSetFont(VLM_Annot widget, VLM_Font font) {
  return Serve(&Widget::SetFont, widget, font);
}

VLM_Exception VLM_WidgetAnnotGetFontSize(VLM_Annot widget, double* result) {
  return Serve(
      result, [](const Widget& w) { return w.TextStyle().font_size; }, widget);
}

VLM_Exception VLM_WidgetAnnotSetFontSize(VLM_Annot widget, double font_size) {
  return Serve(&Widget::SetFontSize, widget, font_size);
}

VLM_Exception VLM_WidgetAnnotGetTextColor(VLM_Annot widget, VLM_ColorPt* col, int32_t* col_comp) {
  return Serve(
      std::tuple(col, col_comp), [](const Widget& w) { return WithCount(w.TextStyle().fill); }, widget);
}

VLM_Exception VLM_WidgetAnnotSetTextColor(VLM_Annot widget, const VLM_ColorPt* color, int32_t col_comp) {
  return Serve([&](const Widget& w, const Color& given) { w.SetTextColor(DeviceColor(given, col_comp)); },
               widget, color);
}
