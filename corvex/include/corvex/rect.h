// Rectangles. Their corners may come in any order.
#pragma once

#include "corvex/types.h"

VLM_BEGIN_DECLS

VLM_Exception VLM_RectInit(double x1, double y1, double x2, double y2, VLM_Rect* result);
// Attaching reads the array. Updating writes it, or for null the attached one; false if there is neither.
VLM_Exception VLM_RectAttach(VLM_Rect* rect, VLM_Obj obj);
VLM_Exception VLM_RectUpdate(VLM_Rect* rect, VLM_Obj obj, VLM_Bool* result);
VLM_Exception VLM_RectGet(const VLM_Rect* rect, double* x1, double* y1, double* x2, double* y2);
VLM_Exception VLM_RectSet(VLM_Rect* rect, double x1, double y1, double x2, double y2);
VLM_Exception VLM_RectWidth(const VLM_Rect* rect, double* result);
VLM_Exception VLM_RectHeight(const VLM_Rect* rect, double* result);
VLM_Exception VLM_RectContains(const VLM_Rect* rect, double x, double y, VLM_Bool* result);
VLM_Exception VLM_RectIntersectRect(VLM_Rect* rect, const VLM_Rect* rect1, const VLM_Rect* rect2,
                                    VLM_Bool* result);
VLM_Exception VLM_RectNormalize(VLM_Rect* rect);
VLM_Exception VLM_RectInflate1(VLM_Rect* rect, double amount);
VLM_Exception VLM_RectInflate2(VLM_Rect* rect, double x, double y);

VLM_END_DECLS
