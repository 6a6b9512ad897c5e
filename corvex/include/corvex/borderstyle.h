// An annotation's border, as a value of its own. Every border style in a result is the caller's to destroy.
#pragma once

#include "corvex/types.h"

// Holds the style, width, corner radii and dash pattern of an annotation's border apart from the
// annotation. To change a border, get it, set its parts, put it back with VLM_AnnotSetBorderStyle
// and destroy the value; until it is put back, the annotation keeps its old border.
VLM_BEGIN_DECLS

VLM_DECLARE_HANDLE(VLM_AnnotBorderStyle);

// Width comes before the two radii here, while the PDF /Border array has it last: a border 2 wide
// with square corners is 2, 0, 0 here and [0 0 2] there.
VLM_Exception VLM_AnnotBorderStyleCreate(int32_t s, double b_width, double b_hr, double b_vr,
                                         VLM_AnnotBorderStyle* result);
VLM_Exception VLM_AnnotBorderStyleCreateWithDashPattern(int32_t s, double b_width, double b_hr, double b_vr,
                                                        VLM_NumberList b_dash_list,
                                                        VLM_AnnotBorderStyle* result);
VLM_Exception VLM_AnnotBorderStyleCopy(VLM_AnnotBorderStyle bs, VLM_AnnotBorderStyle* result);
VLM_Exception VLM_AnnotBorderStyleCompare(VLM_AnnotBorderStyle a, VLM_AnnotBorderStyle b, VLM_Bool* result);
VLM_Exception VLM_AnnotBorderStyleDestroy(VLM_AnnotBorderStyle bs);

VLM_Exception VLM_AnnotBorderStyleGetStyle(VLM_AnnotBorderStyle bs, int32_t* result);
VLM_Exception VLM_AnnotBorderStyleSetStyle(VLM_AnnotBorderStyle bs, int32_t style);
VLM_Exception VLM_AnnotBorderStyleGetWidth(VLM_AnnotBorderStyle bs, double* result);
VLM_Exception VLM_AnnotBorderStyleSetWidth(VLM_AnnotBorderStyle bs, double width);
VLM_Exception VLM_AnnotBorderStyleGetHR(VLM_AnnotBorderStyle bs, double* result);
VLM_Exception VLM_AnnotBorderStyleSetHR(VLM_AnnotBorderStyle bs, double horizontal_radius);
VLM_Exception VLM_AnnotBorderStyleGetVR(VLM_AnnotBorderStyle bs, double* result);
VLM_Exception VLM_AnnotBorderStyleSetVR(VLM_AnnotBorderStyle bs, double vertical_radius);
// Despite the name, this pair takes a border style, not an annotation.
VLM_Exception VLM_AnnotGetBorderStyleStyle(VLM_AnnotBorderStyle bs, int32_t* result);
VLM_Exception VLM_AnnotSetBorderStyleStyle(VLM_AnnotBorderStyle bs, int32_t bst);
// The bytes of the pattern's doubles.
VLM_Exception VLM_AnnotBorderStyleGetDashPattern(VLM_AnnotBorderStyle bs, VLM_Bytes* result);

VLM_Exception VLM_AnnotGetBorderStyle(VLM_Annot annot, VLM_AnnotBorderStyle* result);
// The PDF format has two places for a border, the older /Border array and the /BS dictionary, and
// /BS wins where both are present.
VLM_Exception VLM_AnnotSetBorderStyle(VLM_Annot annot, VLM_AnnotBorderStyle bs, VLM_Bool old_style_only);

VLM_END_DECLS
