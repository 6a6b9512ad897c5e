// Functions, patterns and shadings. A question that an object's type does not answer is an error.
#pragma once

#include "corvex/types.h"

VLM_DECLARE_HANDLE(VLM_Function);
VLM_DECLARE_HANDLE(VLM_PatternColor);
VLM_DECLARE_HANDLE(VLM_Shading);

VLM_BEGIN_DECLS

VLM_Exception VLM_FunctionCreate(VLM_Obj funct_dict, VLM_Function* result);
VLM_Exception VLM_FunctionDestroy(VLM_Function handle);
VLM_Exception VLM_FunctionGetType(VLM_Function f, int32_t* result);
VLM_Exception VLM_FunctionGetInputCardinality(VLM_Function f, int32_t* result);
VLM_Exception VLM_FunctionGetOutputCardinality(VLM_Function f, int32_t* result);
VLM_Exception VLM_FunctionGetSDFObj(VLM_Function f, VLM_Obj* result);

VLM_Exception VLM_PatternColorCreate(VLM_Obj pattern, VLM_PatternColor* result);
VLM_Exception VLM_PatternColorDestroy(VLM_PatternColor handle);
VLM_Exception VLM_PatternColorGetTypeFromObj(VLM_Obj pattern, int32_t* result);
VLM_Exception VLM_PatternColorGetType(VLM_PatternColor pc, int32_t* result);
VLM_Exception VLM_PatternColorGetSDFObj(VLM_PatternColor pc, VLM_Obj* result);
VLM_Exception VLM_PatternColorGetMatrix(VLM_PatternColor pc, VLM_Matrix2D* result);
VLM_Exception VLM_PatternColorGetShading(VLM_PatternColor pc, VLM_Shading* result);
VLM_Exception VLM_PatternColorGetTilingType(VLM_PatternColor pc, int32_t* result);
VLM_Exception VLM_PatternColorGetBBox(VLM_PatternColor pc, VLM_Rect* result);
VLM_Exception VLM_PatternColorGetXStep(VLM_PatternColor pc, double* result);
VLM_Exception VLM_PatternColorGetYStep(VLM_PatternColor pc, double* result);

VLM_Exception VLM_ShadingCreate(VLM_Obj shading_dict, VLM_Shading* result);
VLM_Exception VLM_ShadingDestroy(VLM_Shading handle);
VLM_Exception VLM_ShadingGetTypeFromObj(VLM_Obj shading_dict, int32_t* result);
VLM_Exception VLM_ShadingGetType(VLM_Shading s, int32_t* result);
VLM_Exception VLM_ShadingGetSDFObj(VLM_Shading s, VLM_Obj* result);
VLM_Exception VLM_ShadingGetBaseColorSpace(VLM_Shading s, VLM_ColorSpace* result);
VLM_Exception VLM_ShadingHasBBox(VLM_Shading s, VLM_Bool* result);
VLM_Exception VLM_ShadingGetBBox(VLM_Shading s, VLM_Rect* result);
VLM_Exception VLM_ShadingHasBackground(VLM_Shading s, VLM_Bool* result);
VLM_Exception VLM_ShadingGetBackground(VLM_Shading s, VLM_ColorPt* result);
VLM_Exception VLM_ShadingGetAntialias(VLM_Shading s, VLM_Bool* result);
VLM_Exception VLM_ShadingGetParamStart(VLM_Shading s, double* result);
VLM_Exception VLM_ShadingGetParamEnd(VLM_Shading s, double* result);
VLM_Exception VLM_ShadingIsExtendStart(VLM_Shading s, VLM_Bool* result);
VLM_Exception VLM_ShadingIsExtendEnd(VLM_Shading s, VLM_Bool* result);
// In the shading's own colour space.
VLM_Exception VLM_ShadingGetColor(VLM_Shading s, double t, VLM_ColorPt* result);
VLM_Exception VLM_ShadingGetCoords(VLM_Shading s, double* x0, double* y0, double* x1, double* y1);
VLM_Exception VLM_ShadingGetCoordsRadial(VLM_Shading s, double* x0, double* y0, double* r0, double* x1,
                                         double* y1, double* r1);
VLM_Exception VLM_ShadingGetDomain(VLM_Shading s, double* xmin, double* xmax, double* ymin, double* ymax);
VLM_Exception VLM_ShadingGetMatrix(VLM_Shading s, VLM_Matrix2D* result);
VLM_Exception VLM_ShadingGetColorForFunction(VLM_Shading s, double t1, double t2, VLM_ColorPt* result);

VLM_END_DECLS
