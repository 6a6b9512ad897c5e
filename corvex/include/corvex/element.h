// The elements of page content. One lasts until its reader's or builder's next; docs/content.md has the
// codes.
#pragma once

#include "corvex/gstate.h"

// Answers questions about one piece of page content and changes it in place. Ask for the type
// first, as the calls below are grouped by paths, images and text, while the graphics state,
// matrix and box come before those groups. Since the handle is short-lived, finish with an element
// before asking its reader or builder for the next.
VLM_BEGIN_DECLS

VLM_Exception VLM_ElementGetType(VLM_Element e, int32_t* result);
VLM_Exception VLM_ElementGetGState(VLM_Element e, VLM_GState* result);
// In PDF an image fills the unit square, and this matrix alone gives its place and size: 200 0 0
// 100 50 60 puts it from (50, 60) to (250, 160).
VLM_Exception VLM_ElementGetCTM(VLM_Element e, VLM_Matrix2D* result);
VLM_Exception VLM_ElementGetStructMCID(VLM_Element e, int32_t* result);
VLM_Exception VLM_ElementIsOCVisible(VLM_Element e, VLM_Bool* result);
VLM_Exception VLM_ElementGetBBox(VLM_Element e, VLM_Rect* result);
VLM_Exception VLM_ElementGetXObject(VLM_Element e, VLM_Obj* result);
VLM_Exception VLM_ElementGetShading(VLM_Element e, VLM_Shading* result);
VLM_Exception VLM_ElementGetMCPropertyDict(VLM_Element e, VLM_Obj* result);
VLM_Exception VLM_ElementGetMCTag(VLM_Element e, VLM_Obj* result);

// Paths. Their points are counted as coordinates, two for each.
VLM_Exception VLM_ElementIsClippingPath(VLM_Element e, VLM_Bool* result);
VLM_Exception VLM_ElementIsStroked(VLM_Element e, VLM_Bool* result);
VLM_Exception VLM_ElementIsFilled(VLM_Element e, VLM_Bool* result);
// Winding and even-odd differ where outlines overlap: of two nested squares drawn in the same
// direction, winding fills the inner one and even-odd leaves a hole.
VLM_Exception VLM_ElementIsWindingFill(VLM_Element e, VLM_Bool* result);
// Separate from the fill rule, because one path can be painted and also used as a clip.
VLM_Exception VLM_ElementIsClipWindingFill(VLM_Element e, VLM_Bool* result);
VLM_Exception VLM_ElementSetPathClip(VLM_Element e, VLM_Bool clip);
VLM_Exception VLM_ElementSetPathStroke(VLM_Element e, VLM_Bool stroke);
VLM_Exception VLM_ElementSetPathFill(VLM_Element e, VLM_Bool fill);
VLM_Exception VLM_ElementSetWindingFill(VLM_Element e, VLM_Bool winding_rule);
VLM_Exception VLM_ElementSetClipWindingFill(VLM_Element e, VLM_Bool winding_rule);
VLM_Exception VLM_ElementGetPathTypes(VLM_Element e, VLM_Bytes* result);
// Read the points in step with the types. A move or a line takes one point, a cubic curve three
// and a close none, so move, line, curve, close is 4 types and 10 coordinates.
VLM_Exception VLM_ElementGetPathPoints(VLM_Element e, VLM_Bytes* result);
VLM_Exception VLM_ElementSetPathTypes(VLM_Element e, const char* in_seg_types, int32_t count);
// For a triangle's three points `buf_count` is 6.
VLM_Exception VLM_ElementSetPathPoints(VLM_Element e, VLM_Bytes buf_in_points, int32_t buf_count);

// Images.
VLM_Exception VLM_ElementGetImageData(VLM_Element e, VLM_Filter* result);
VLM_Exception VLM_ElementGetImageDataSize(VLM_Element e, int32_t* result);
VLM_Exception VLM_ElementGetImageColorSpace(VLM_Element e, VLM_ColorSpace* result);
VLM_Exception VLM_ElementGetImageWidth(VLM_Element e, int32_t* result);
VLM_Exception VLM_ElementGetImageHeight(VLM_Element e, int32_t* result);
// The array maps samples to colour values: with [1 0], an 8-bit sample of 255 becomes 0, which
// inverts the image.
VLM_Exception VLM_ElementGetDecodeArray(VLM_Element e, VLM_Obj* result);
// Rows of PDF image data end on a whole byte: 100 pixels of one 1-bit component take 13 bytes.
VLM_Exception VLM_ElementGetBitsPerComponent(VLM_Element e, int32_t* result);
VLM_Exception VLM_ElementGetComponentNum(VLM_Element e, int32_t* result);
// A mask has no colours of its own; it is a stencil through which the current fill colour is
// painted.
VLM_Exception VLM_ElementIsImageMask(VLM_Element e, VLM_Bool* result);
VLM_Exception VLM_ElementIsImageInterpolate(VLM_Element e, VLM_Bool* result);
VLM_Exception VLM_ElementGetMask(VLM_Element e, VLM_Obj* result);
VLM_Exception VLM_ElementGetImageRenderingIntent(VLM_Element e, int32_t* result);
VLM_Exception VLM_FilterCreateImage2RGBFromElement(VLM_Element elem, VLM_Filter* result);
// Premultiplied colour is already scaled by its alpha: 200 at alpha 128 becomes about 100.
VLM_Exception VLM_FilterCreateImage2RGBAFromElement(VLM_Element elem, VLM_Bool premultiply,
                                                    VLM_Filter* result);

// Text.
VLM_Exception VLM_ElementGetTextString(VLM_Element e, VLM_UString* result);
// These are the character codes as the content holds them, and their meaning depends on the font;
// use VLM_ElementGetTextString for readable text.
VLM_Exception VLM_ElementGetTextData(VLM_Element e, VLM_Bytes* result);
VLM_Exception VLM_ElementGetTextMatrix(VLM_Element e, VLM_Matrix2D* result);
VLM_Exception VLM_ElementHasTextMatrix(VLM_Element e, VLM_Bool* result);
VLM_Exception VLM_ElementGetCharIterator(VLM_Element e, VLM_Iterator* result);
VLM_Exception VLM_ElementGetTextLength(VLM_Element e, double* result);
VLM_Exception VLM_ElementGetPosAdjustment(VLM_Element e, double* result);
VLM_Exception VLM_ElementGetNewTextLineOffset(VLM_Element e, VLM_Point* result);
VLM_Exception VLM_ElementSetTextData(VLM_Element e, VLM_Bytes buf_text_data);
VLM_Exception VLM_ElementSetTextMatrix(VLM_Element e, const VLM_Matrix2D* mtx);
// A point (x, y) goes to (a*x + c*y + h, b*x + d*y + v): with 12 0 0 12 72 700, (1, 0) lands on
// (84, 700).
VLM_Exception VLM_ElementSetTextMatrixEntries(VLM_Element e, double a, double b, double c, double d, double h,
                                              double v);
VLM_Exception VLM_ElementSetPosAdjustment(VLM_Element e, double adjust);
// Belongs after a change of the text data, since the text's length depends on its characters.
VLM_Exception VLM_ElementUpdateTextMetrics(VLM_Element e);
VLM_Exception VLM_ElementSetNewTextLineOffset(VLM_Element e, double dx, double dy);

VLM_END_DECLS
