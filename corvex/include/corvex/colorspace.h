// Colour spaces and colour management. The codes are listed in docs/graphics.md.
#pragma once

#include "corvex/shading.h"

VLM_BEGIN_DECLS

VLM_Exception VLM_ColorSpaceCreateDeviceGray(VLM_ColorSpace* result);
VLM_Exception VLM_ColorSpaceCreateDeviceRGB(VLM_ColorSpace* result);
VLM_Exception VLM_ColorSpaceCreateDeviceCMYK(VLM_ColorSpace* result);
VLM_Exception VLM_ColorSpaceCreatePattern(VLM_ColorSpace* result);
VLM_Exception VLM_ColorSpaceCreate(VLM_Obj color_space, VLM_ColorSpace* result);
VLM_Exception VLM_ColorSpaceCreateICCFromFile(VLM_PDFDoc doc, VLM_UString filepath, VLM_ColorSpace* result);
VLM_Exception VLM_ColorSpaceCreateICCFromFilter(VLM_PDFDoc doc, VLM_Filter no_own_filter,
                                                VLM_ColorSpace* result);
VLM_Exception VLM_ColorSpaceCreateICCFromBuffer(VLM_PDFDoc doc, VLM_Bytes buf, VLM_ColorSpace* result);
VLM_Exception VLM_ColorSpaceDestroy(VLM_ColorSpace handle);

// The object decides; it may be null for a type that always has the same number.
VLM_Exception VLM_ColorSpaceGetComponentNumFromObj(int32_t cs_type, VLM_Obj cs_obj, int32_t* result);
VLM_Exception VLM_ColorSpaceGetTypeFromObj(VLM_Obj cs_obj, int32_t* result);
VLM_Exception VLM_ColorSpaceGetType(VLM_ColorSpace cs, int32_t* result);
VLM_Exception VLM_ColorSpaceGetSDFObj(VLM_ColorSpace cs, VLM_Obj* result);
VLM_Exception VLM_ColorSpaceGetComponentNum(VLM_ColorSpace cs, int32_t* result);
VLM_Exception VLM_ColorSpaceInitColor(VLM_ColorSpace cs, VLM_ColorPt* result);
// The lowest value and the extent of the first component.
VLM_Exception VLM_ColorSpaceInitComponentRanges(VLM_ColorSpace cs, int32_t num_comps, double* decode_low,
                                                double* decode_range);
VLM_Exception VLM_ColorSpaceConvert2Gray(VLM_ColorSpace cs, const VLM_ColorPt* in_color, VLM_ColorPt* result);
VLM_Exception VLM_ColorSpaceConvert2RGB(VLM_ColorSpace cs, const VLM_ColorPt* in_color, VLM_ColorPt* result);
VLM_Exception VLM_ColorSpaceConvert2CMYK(VLM_ColorSpace cs, const VLM_ColorPt* in_color, VLM_ColorPt* result);

// A question that a space's family does not answer is an error.
VLM_Exception VLM_ColorSpaceGetAlternateColorSpace(VLM_ColorSpace cs, VLM_ColorSpace* result);
VLM_Exception VLM_ColorSpaceGetBaseColorSpace(VLM_ColorSpace cs, VLM_ColorSpace* result);
VLM_Exception VLM_ColorSpaceGetHighVal(VLM_ColorSpace cs, int32_t* result);
VLM_Exception VLM_ColorSpaceGetBaseColor(VLM_ColorSpace cs, uint8_t color_idx, VLM_ColorPt* result);
VLM_Exception VLM_ColorSpaceGetTintFunction(VLM_ColorSpace cs, VLM_Function* result);
VLM_Exception VLM_ColorSpaceIsAll(VLM_ColorSpace cs, VLM_Bool* result);
VLM_Exception VLM_ColorSpaceIsNone(VLM_ColorSpace cs, VLM_Bool* result);

// These hold for the whole library.
VLM_Exception VLM_CorvexSetColorManagement(int32_t t);
VLM_Exception VLM_CorvexSetDefaultDeviceRGBProfile(VLM_UString icc_filename);
VLM_Exception VLM_CorvexSetDefaultDeviceRGBProfileFromFilter(VLM_Filter stream);
VLM_Exception VLM_CorvexSetDefaultDeviceCMYKProfileFromFilter(VLM_Filter stream);

VLM_END_DECLS
