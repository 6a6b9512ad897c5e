/*
 * Exposes the matrix arithmetic as C calls, each handing a small operation to Serve, which passes
 * on the arguments and the result. The calls that change a matrix overwrite it in place, and they
 * differ in the side on which the new factor goes. VLM_Matrix2DPreTranslate goes through
 * VLM_Matrix2DConcat to VLM_Matrix2DMultiply, so these three share one order.
 */
#include "base/serve.h"
#include "corvex/matrix.h"

using namespace corvex;

VLM_Exception VLM_Matrix2DCreateZeroMatrix(VLM_Matrix2D* result) {
  return Serve(result, [] { return Matrix::Scaling(0, 0); });
}

VLM_Exception VLM_Matrix2DCreateIdentityMatrix(VLM_Matrix2D* result) {
  return Serve(result, [] { return Matrix{}; });
}

VLM_Exception VLM_Matrix2DCreateRotationMatrix(double angle, VLM_Matrix2D* result) {
  return Serve(result, &Matrix::Rotation, angle);
}

VLM_Exception VLM_Matrix2DCopy(const VLM_Matrix2D* m, VLM_Matrix2D* result) {
  return Serve(
      result, [](Matrix matrix) { return matrix; }, m);
}

VLM_Exception VLM_Matrix2DEquals(const VLM_Matrix2D* m1, const VLM_Matrix2D* m2, VLM_Bool* result) {
  return Serve(result, &Matrix::operator==, m1, m2);
}

VLM_Exception VLM_Matrix2DInverse(const VLM_Matrix2D* matrix, VLM_Matrix2D* result) {
  return Serve(result, &Matrix::Inverse, matrix);
}

VLM_Exception VLM_Matrix2DMult(const VLM_Matrix2D* matrix, double x, double y, VLM_Point* result) {
  return Serve(
      result, [](Matrix m, Point p) { return m.Apply(p); }, matrix, VLM_Point{x, y});
}

VLM_Exception VLM_Matrix2DSet(VLM_Matrix2D* matrix, double a, double b, double c, double d, double h,
                              double v) {
  // Overwrites the old value instead of multiplying with it.
  return Serve([](Matrix& m, Matrix value) { m = value; }, matrix, VLM_Matrix2D{a, b, c, d, h, v});
}

VLM_Exception VLM_Matrix2DConcat(VLM_Matrix2D* matrix, double a, double b, double c, double d, double h,
                                 double v) {
  const VLM_Matrix2D first{a, b, c, d, h, v};
  return VLM_Matrix2DMultiply(matrix, &first);
}

VLM_Exception VLM_Matrix2DMultiply(VLM_Matrix2D* matrix, const VLM_Matrix2D* m) {
  // The argument becomes the left factor and the old value the right one. Products of matrices
  // depend on that order, so swapping them would also change the two calls built on this one.
  return Serve([](Matrix& second, Matrix first) { second = first * second; }, matrix, m);
}

VLM_Exception VLM_Matrix2DPreTranslate(VLM_Matrix2D* matrix, double h, double v) {
  // The numbers 1, 0, 0, 1 add no scaling or rotation, so the left factor is a pure translation.
  return VLM_Matrix2DConcat(matrix, 1, 0, 0, 1, h, v);
}

VLM_Exception VLM_Matrix2DTranslate(VLM_Matrix2D* matrix, double h, double v) {
  return VLM_Matrix2DPostTranslate(matrix, h, v);
}

VLM_Exception VLM_Matrix2DPostTranslate(VLM_Matrix2D* matrix, double h, double v) {
  // Here the translation is the right factor, opposite to VLM_Matrix2DPreTranslate; on a matrix
  // that also scales, the two give different results.
  return Serve([](Matrix& m, double h, double v) { m = m * Matrix::Translation(h, v); }, matrix, h, v);
}

VLM_Exception VLM_Matrix2DScale(VLM_Matrix2D* matrix, double h, double v) {
  return Serve([](Matrix& m, double h, double v) { m = m * Matrix::Scaling(h, v); }, matrix, h, v);
}
