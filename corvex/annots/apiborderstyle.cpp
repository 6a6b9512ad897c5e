/*
 * Exposes BorderStyle through a C interface. A style handle stands for a value of its own: it is
 * created, copied or read from an annotation, changed member by member, and reaches an annotation
 * when VLM_AnnotSetBorderStyle writes it. Two templates over pointers to members carry the plain
 * getters and setters.
 */
#include "annots/annot.h"
#include "corvex/borderstyle.h"
#include "sdf/serve.h"

using namespace corvex;

namespace {

// Result and T are separate types because the C side may use another one, as with int32_t for
// BorderStyle::Style.
template <class Result, class T>
VLM_Exception ServeGetMember(Result* result, T BorderStyle::*member, VLM_AnnotBorderStyle bs) {
  return Serve(
      result, [&](const BorderStyle& border) { return border.*member; }, bs);
}

// T comes from the member and C from the caller. Declaring the lambda's parameter as T makes Serve
// convert first, so an int32_t arrives as a Style. The border is taken by reference, or the change
// would be lost with a copy.
template <class T, class C>
VLM_Exception ServeSetMember(T BorderStyle::*member, VLM_AnnotBorderStyle bs, C value) {
  return Serve([&](BorderStyle& border, T converted) { border.*member = converted; }, bs, value);
}

// The values fill BorderStyle by position, so their order must follow the order of its members.
BorderStyle Create(BorderStyle::Style style, double width, double horizontal_radius, double vertical_radius,
                   const std::vector<double>& dashes) {
  return {style, width, horizontal_radius, vertical_radius, dashes};
}

// The length is in bytes, not in dashes: with doubles of 8 bytes, a pattern of three gives 24.
Bytes DashBytes(const BorderStyle& border) {
  return {reinterpret_cast<const char*>(border.dashes.data()), border.dashes.size() * sizeof(double)};
}

}  // namespace

// The empty number list stands for a border without a dash pattern.
VLM_Exception VLM_AnnotBorderStyleCreate(int32_t s, double b_width, double b_hr, double b_vr,
                                         VLM_AnnotBorderStyle* result) {
  return Serve(result, Create, s, b_width, b_hr, b_vr, VLM_NumberList{});
}

VLM_Exception VLM_AnnotBorderStyleCreateWithDashPattern(int32_t s, double b_width, double b_hr, double b_vr,
                                                        VLM_NumberList b_dash_list,
                                                        VLM_AnnotBorderStyle* result) {
  return Serve(result, Create, s, b_width, b_hr, b_vr, b_dash_list);
}

VLM_Exception VLM_AnnotBorderStyleCopy(VLM_AnnotBorderStyle bs, VLM_AnnotBorderStyle* result) {
  return Serve(
      result, [](const BorderStyle& border) { return border; }, bs);
}

// Compares the styles member for member through their ==, so two different handles can be equal.
VLM_Exception VLM_AnnotBorderStyleCompare(VLM_AnnotBorderStyle a, VLM_AnnotBorderStyle b, VLM_Bool* result) {
  return Serve(
      result, [](const BorderStyle& first, const BorderStyle& second) { return first == second; }, a, b);
}

VLM_Exception VLM_AnnotBorderStyleDestroy(VLM_AnnotBorderStyle bs) {
  return ServeDestroy<BorderStyle>(bs);
}

VLM_Exception VLM_AnnotBorderStyleGetStyle(VLM_AnnotBorderStyle bs, int32_t* result) {
  return ServeGetMember(result, &BorderStyle::style, bs);
}

VLM_Exception VLM_AnnotBorderStyleSetStyle(VLM_AnnotBorderStyle bs, int32_t style) {
  return ServeSetMember(&BorderStyle::style, bs, style);
}

VLM_Exception VLM_AnnotBorderStyleGetWidth(VLM_AnnotBorderStyle bs, double* result) {
  return ServeGetMember(result, &BorderStyle::width, bs);
}

VLM_Exception VLM_AnnotBorderStyleSetWidth(VLM_AnnotBorderStyle bs, double width) {
  return ServeSetMember(&BorderStyle::width, bs, width);
}

VLM_Exception VLM_AnnotBorderStyleGetHR(VLM_AnnotBorderStyle bs, double* result) {
  return ServeGetMember(result, &BorderStyle::horizontal_radius, bs);
}

VLM_Exception VLM_AnnotBorderStyleSetHR(VLM_AnnotBorderStyle bs, double horizontal_radius) {
  return ServeSetMember(&BorderStyle::horizontal_radius, bs, horizontal_radius);
}

VLM_Exception VLM_AnnotBorderStyleGetVR(VLM_AnnotBorderStyle bs, double* result) {
  return ServeGetMember(result, &BorderStyle::vertical_radius, bs);
}

VLM_Exception VLM_AnnotBorderStyleSetVR(VLM_AnnotBorderStyle bs, double vertical_radius) {
  return ServeSetMember(&BorderStyle::vertical_radius, bs, vertical_radius);
}

// Does the same as VLM_AnnotBorderStyleGetStyle: it takes a style handle, not an annotation.
VLM_Exception VLM_AnnotGetBorderStyleStyle(VLM_AnnotBorderStyle bs, int32_t* result) {
  return ServeGetMember(result, &BorderStyle::style, bs);
}

VLM_Exception VLM_AnnotSetBorderStyleStyle(VLM_AnnotBorderStyle bs, int32_t bst) {
  return ServeSetMember(&BorderStyle::style, bs, bst);
}

VLM_Exception VLM_AnnotBorderStyleGetDashPattern(VLM_AnnotBorderStyle bs, VLM_Bytes* result) {
  return Serve(result, DashBytes, bs);
}

// Reads the border into a new value. Changing it leaves the annotation as it was until
// VLM_AnnotSetBorderStyle is called.
VLM_Exception VLM_AnnotGetBorderStyle(VLM_Annot annot, VLM_AnnotBorderStyle* result) {
  return Serve(result, &Annot::border, annot);
}

VLM_Exception VLM_AnnotSetBorderStyle(VLM_Annot annot, VLM_AnnotBorderStyle bs, VLM_Bool old_style_only) {
  return Serve(&Annot::SetBorder, annot, bs, old_style_only);
}
