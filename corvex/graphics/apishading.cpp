/*
 * Gives callers plain functions for shadings, pattern colours and the functions behind them, each
 * handing one call to Serve or one of its relatives and returning the VLM_Exception that comes
 * back. Serve gets the place for the result first, then what to call, then the handle or object
 * and further arguments. The create functions name an Own type and the destroy functions pass the
 * handle to ServeDisown, so a created handle has to go back to the destroy function of its own
 * kind. No state is kept here between calls.
 */
#include "corvex/shading.h"
#include "graphics/function.h"
#include "graphics/owned.h"
#include "graphics/pattern.h"
#include "sdf/entry.h"

using namespace corvex;

namespace {

// Carries the value type with the key, so that ServeGet can read the flag for
// VLM_ShadingGetAntialias without a method of Shading.
constexpr Entry<bool> kAntiAlias{"AntiAlias"};

}  // namespace

VLM_Exception VLM_FunctionCreate(VLM_Obj funct_dict, VLM_Function* result) {
  return Serve(result, Own<Function>, funct_dict);
}

VLM_Exception VLM_FunctionDestroy(VLM_Function handle) {
  return ServeDisown(handle);
}

VLM_Exception VLM_FunctionGetType(VLM_Function f, int32_t* result) {
  return Serve(result, &Function::type, f);
}

VLM_Exception VLM_FunctionGetInputCardinality(VLM_Function f, int32_t* result) {
  return Serve(result, &Function::inputs, f);
}

VLM_Exception VLM_FunctionGetOutputCardinality(VLM_Function f, int32_t* result) {
  return Serve(result, &Function::outputs, f);
}

// The same ObjView::obj serves function, pattern and shading handles, so a change to it reaches
// all three getters.
VLM_Exception VLM_FunctionGetSDFObj(VLM_Function f, VLM_Obj* result) {
  return Serve(result, &ObjView::obj, f);
}

VLM_Exception VLM_PatternColorCreate(VLM_Obj pattern, VLM_PatternColor* result) {
  return Serve(result, Own<Pattern>, pattern);
}

VLM_Exception VLM_PatternColorDestroy(VLM_PatternColor handle) {
  return ServeDisown(handle);
}

// Works on the object itself, so a caller can learn the type before creating a handle, and has no
// handle to destroy afterwards.
VLM_Exception VLM_PatternColorGetTypeFromObj(VLM_Obj pattern, int32_t* result) {
  return Serve(result, Pattern::TypeOf, pattern);
}

VLM_Exception VLM_PatternColorGetType(VLM_PatternColor pc, int32_t* result) {
  return Serve(result, &Pattern::type, pc);
}

VLM_Exception VLM_PatternColorGetSDFObj(VLM_PatternColor pc, VLM_Obj* result) {
  return Serve(result, &ObjView::obj, pc);
}

VLM_Exception VLM_PatternColorGetMatrix(VLM_PatternColor pc, VLM_Matrix2D* result) {
  return Serve(result, &Pattern::matrix, pc);
}

VLM_Exception VLM_PatternColorGetShading(VLM_PatternColor pc, VLM_Shading* result) {
  return Serve(result, &Pattern::shading, pc);
}

VLM_Exception VLM_PatternColorGetTilingType(VLM_PatternColor pc, int32_t* result) {
  return Serve(result, &Pattern::tiling, pc);
}

VLM_Exception VLM_PatternColorGetBBox(VLM_PatternColor pc, VLM_Rect* result) {
  return Serve(result, &Pattern::BBox, pc);
}

VLM_Exception VLM_PatternColorGetXStep(VLM_PatternColor pc, double* result) {
  return Serve(result, &Pattern::XStep, pc);
}

VLM_Exception VLM_PatternColorGetYStep(VLM_PatternColor pc, double* result) {
  return Serve(result, &Pattern::YStep, pc);
}

VLM_Exception VLM_ShadingCreate(VLM_Obj shading_dict, VLM_Shading* result) {
  return Serve(result, Own<Shading>, shading_dict);
}

VLM_Exception VLM_ShadingDestroy(VLM_Shading handle) {
  return ServeDisown(handle);
}

// As with patterns, this asks a static function about the object, while VLM_ShadingGetType needs a
// handle.
VLM_Exception VLM_ShadingGetTypeFromObj(VLM_Obj shading_dict, int32_t* result) {
  return Serve(result, Shading::TypeOf, shading_dict);
}

VLM_Exception VLM_ShadingGetType(VLM_Shading s, int32_t* result) {
  return Serve(result, &Shading::type, s);
}

VLM_Exception VLM_ShadingGetSDFObj(VLM_Shading s, VLM_Obj* result) {
  return Serve(result, &ObjView::obj, s);
}

VLM_Exception VLM_ShadingGetBaseColorSpace(VLM_Shading s, VLM_ColorSpace* result) {
  return Serve(result, &Shading::Space, s);
}

VLM_Exception VLM_ShadingHasBBox(VLM_Shading s, VLM_Bool* result) {
  return Serve(result, &Shading::HasBBox, s);
}

VLM_Exception VLM_ShadingGetBBox(VLM_Shading s, VLM_Rect* result) {
  return Serve(result, &Shading::BBox, s);
}

VLM_Exception VLM_ShadingHasBackground(VLM_Shading s, VLM_Bool* result) {
  return Serve(result, &Shading::HasBackground, s);
}

VLM_Exception VLM_ShadingGetBackground(VLM_Shading s, VLM_ColorPt* result) {
  return Serve(result, &Shading::Background, s);
}

VLM_Exception VLM_ShadingGetAntialias(VLM_Shading s, VLM_Bool* result) {
  return ServeGet(result, kAntiAlias, s);
}

// ParameterRange returns both ends together, and the lambda picks one for the single result. With
// a range of 0 to 1 this gives 0 and VLM_ShadingGetParamEnd gives 1.
VLM_Exception VLM_ShadingGetParamStart(VLM_Shading s, double* result) {
  return Serve(
      result, [](const Shading& shading) { return shading.ParameterRange()[0]; }, s);
}

VLM_Exception VLM_ShadingGetParamEnd(VLM_Shading s, double* result) {
  return Serve(
      result, [](const Shading& shading) { return shading.ParameterRange()[1]; }, s);
}

// Element 0 belongs to the start and element 1 to the end, the same order as in the parameter
// range.
VLM_Exception VLM_ShadingIsExtendStart(VLM_Shading s, VLM_Bool* result) {
  return Serve(
      result, [](const Shading& shading) { return shading.Extend()[0]; }, s);
}

VLM_Exception VLM_ShadingIsExtendEnd(VLM_Shading s, VLM_Bool* result) {
  return Serve(
      result, [](const Shading& shading) { return shading.Extend()[1]; }, s);
}

VLM_Exception VLM_ShadingGetColor(VLM_Shading s, double t, VLM_ColorPt* result) {
  return Serve(result, &Shading::ColorAt, s, t);
}

// The tuple is filled by position, so its order must match what AxialCoords returns: the start
// point, then the end point.
VLM_Exception VLM_ShadingGetCoords(VLM_Shading s, double* x0, double* y0, double* x1, double* y1) {
  return Serve(std::tuple(x0, y0, x1, y1), &Shading::AxialCoords, s);
}

// Each radius follows its own centre, so r0 stands third, between the two points. The first four
// pointers are therefore not those of VLM_ShadingGetCoords.
VLM_Exception VLM_ShadingGetCoordsRadial(VLM_Shading s, double* x0, double* y0, double* r0, double* x1,
                                         double* y1, double* r1) {
  return Serve(std::tuple(x0, y0, r0, x1, y1, r1), &Shading::RadialCoords, s);
}

// The limits come in pairs by axis, both x values before both y values, and not as two corners.
VLM_Exception VLM_ShadingGetDomain(VLM_Shading s, double* xmin, double* xmax, double* ymin, double* ymax) {
  return Serve(std::tuple(xmin, xmax, ymin, ymax), &Shading::Domain, s);
}

VLM_Exception VLM_ShadingGetMatrix(VLM_Shading s, VLM_Matrix2D* result) {
  return Serve(result, &Shading::DomainMatrix, s);
}

// Takes a point of two parameters, where VLM_ShadingGetColor takes the single t.
VLM_Exception VLM_ShadingGetColorForFunction(VLM_Shading s, double t1, double t2, VLM_ColorPt* result) {
  return Serve(result, &Shading::ColorAtPoint, s, t1, t2);
}
