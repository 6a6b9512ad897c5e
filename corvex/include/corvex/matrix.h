// Affine matrices as in ISO 32000-1, 8.3.4: (x, y) goes to (a x + c y + h, b x + d y + v).
#pragma once

#include "corvex/types.h"

VLM_BEGIN_DECLS

VLM_Exception VLM_Matrix2DCreateZeroMatrix(VLM_Matrix2D* result);
VLM_Exception VLM_Matrix2DCreateIdentityMatrix(VLM_Matrix2D* result);
// Counter-clockwise, in radians.
VLM_Exception VLM_Matrix2DCreateRotationMatrix(double angle, VLM_Matrix2D* result);
VLM_Exception VLM_Matrix2DCopy(const VLM_Matrix2D* m, VLM_Matrix2D* result);
VLM_Exception VLM_Matrix2DEquals(const VLM_Matrix2D* m1, const VLM_Matrix2D* m2, VLM_Bool* result);
VLM_Exception VLM_Matrix2DInverse(const VLM_Matrix2D* matrix, VLM_Matrix2D* result);
VLM_Exception VLM_Matrix2DMult(const VLM_Matrix2D* matrix, double x, double y, VLM_Point* result);
VLM_Exception VLM_Matrix2DSet(VLM_Matrix2D* matrix, double a, double b, double c, double d, double h,
                              double v);

// These apply the new transformation before the matrix, as the `cm` operator does.
VLM_Exception VLM_Matrix2DConcat(VLM_Matrix2D* matrix, double a, double b, double c, double d, double h,
                                 double v);
VLM_Exception VLM_Matrix2DMultiply(VLM_Matrix2D* matrix, const VLM_Matrix2D* m);
VLM_Exception VLM_Matrix2DPreTranslate(VLM_Matrix2D* matrix, double h, double v);

// These apply it after the matrix.
VLM_Exception VLM_Matrix2DTranslate(VLM_Matrix2D* matrix, double h, double v);
VLM_Exception VLM_Matrix2DPostTranslate(VLM_Matrix2D* matrix, double h, double v);
VLM_Exception VLM_Matrix2DScale(VLM_Matrix2D* matrix, double h, double v);

VLM_END_DECLS
