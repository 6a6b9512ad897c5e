// The graphics state of an element, with which it ends. docs/content.md has the codes.
#pragma once

#include "corvex/shading.h"

// Reads and changes how an element is painted: its matrix, colours, line style, text settings,
// transparency and print controls. Callers work on a VLM_GState handle through getters that write
// to `result` and setters that change the state in place. Order matters for colour, because the
// numbers in a VLM_ColorPt mean nothing until a colour space is chosen, and for the matrix, where
// the Concat calls build on what is already there.
VLM_BEGIN_DECLS

VLM_DECLARE_HANDLE(VLM_GState);

VLM_Exception VLM_GStateGetTransform(VLM_GState gs, VLM_Matrix2D* result);
VLM_Exception VLM_GStateSetTransformMatrix(VLM_GState gs, const VLM_Matrix2D* mtx);
// The numbers map x to a*x + c*y + h and y to b*x + d*y + v. With 2, 0, 0, 2, 10, 20 the point (3,
// 4) goes to (16, 28).
VLM_Exception VLM_GStateSetTransform(VLM_GState gs, double a, double b, double c, double d, double h,
                                     double v);
// Combines with the present matrix, whereas the Set calls replace it. Repeating a doubling
// therefore scales by 4, so this must not be called again just to make sure.
VLM_Exception VLM_GStateConcatMatrix(VLM_GState gs, const VLM_Matrix2D* mtx);
VLM_Exception VLM_GStateConcat(VLM_GState gs, double a, double b, double c, double d, double h, double v);

// Ask for this before the colour: in a pattern space the paint is described by the pattern, in
// other spaces by the colour point.
VLM_Exception VLM_GStateGetStrokeColorSpace(VLM_GState gs, VLM_ColorSpace* result);
VLM_Exception VLM_GStateGetStrokeColor(VLM_GState gs, VLM_ColorPt* result);
VLM_Exception VLM_GStateGetStrokePattern(VLM_GState gs, VLM_PatternColor* result);
// Choose the space first and the colour after it, since in PDF a change of space resets the colour
// to that space's initial value.
VLM_Exception VLM_GStateSetStrokeColorSpace(VLM_GState gs, VLM_ColorSpace cs);
// The space decides how many components count: one for grey, three for RGB, four for CMYK.
VLM_Exception VLM_GStateSetStrokeColorWithColorPt(VLM_GState gs, const VLM_ColorPt* c);
VLM_Exception VLM_GStateSetStrokeColorWithPattern(VLM_GState gs, VLM_PatternColor pattern);
// Passes both because an uncoloured tiling pattern holds only a shape and takes its colour from
// `c`.
VLM_Exception VLM_GStateSetStrokeColor(VLM_GState gs, VLM_PatternColor pattern, const VLM_ColorPt* c);

// Fill and stroke colours are independent, so a path that is both filled and stroked needs each
// side set.
VLM_Exception VLM_GStateGetFillColorSpace(VLM_GState gs, VLM_ColorSpace* result);
VLM_Exception VLM_GStateGetFillColor(VLM_GState gs, VLM_ColorPt* result);
VLM_Exception VLM_GStateGetFillPattern(VLM_GState gs, VLM_PatternColor* result);
VLM_Exception VLM_GStateSetFillColorSpace(VLM_GState gs, VLM_ColorSpace cs);
VLM_Exception VLM_GStateSetFillColorWithColorPt(VLM_GState gs, const VLM_ColorPt* c);
VLM_Exception VLM_GStateSetFillColorWithPattern(VLM_GState gs, VLM_PatternColor pattern);
VLM_Exception VLM_GStateSetFillColor(VLM_GState gs, VLM_PatternColor pattern, const VLM_ColorPt* c);

VLM_Exception VLM_GStateGetFlatness(VLM_GState gs, double* result);
VLM_Exception VLM_GStateSetFlatness(VLM_GState gs, double flatness);
VLM_Exception VLM_GStateGetLineCap(VLM_GState gs, int32_t* result);
VLM_Exception VLM_GStateSetLineCap(VLM_GState gs, int32_t cap);
VLM_Exception VLM_GStateGetLineJoin(VLM_GState gs, int32_t* result);
VLM_Exception VLM_GStateSetLineJoin(VLM_GState gs, int32_t join);
VLM_Exception VLM_GStateGetLineWidth(VLM_GState gs, double* result);
VLM_Exception VLM_GStateSetLineWidth(VLM_GState gs, double width);
VLM_Exception VLM_GStateGetMiterLimit(VLM_GState gs, double* result);
// The limit is a ratio of miter length to line width, past which a pointed join is cut to a bevel.
// At 10 that happens for angles under about 11.5 degrees.
VLM_Exception VLM_GStateSetMiterLimit(VLM_GState gs, double miter_limit);
VLM_Exception VLM_GStateGetPhase(VLM_GState gs, double* result);
// `phase` is the distance into the pattern at which the line starts. Dashes of 3 and gaps of 2
// with phase 1 give 2 on, 2 off, 3 on, 2 off. An empty array means a solid line.
VLM_Exception VLM_GStateSetDashPattern(VLM_GState gs, VLM_NumberList dash_array, double phase);

VLM_Exception VLM_GStateGetCharSpacing(VLM_GState gs, double* result);
VLM_Exception VLM_GStateSetCharSpacing(VLM_GState gs, double char_spacing);
VLM_Exception VLM_GStateGetWordSpacing(VLM_GState gs, double* result);
// In PDF this applies only to the single-byte code 32, so it does not widen spaces written with
// two-byte codes.
VLM_Exception VLM_GStateSetWordSpacing(VLM_GState gs, double word_spacing);
VLM_Exception VLM_GStateGetHorizontalScale(VLM_GState gs, double* result);
VLM_Exception VLM_GStateSetHorizontalScale(VLM_GState gs, double hscale);
VLM_Exception VLM_GStateGetLeading(VLM_GState gs, double* result);
VLM_Exception VLM_GStateSetLeading(VLM_GState gs, double leading);
VLM_Exception VLM_GStateGetFont(VLM_GState gs, VLM_Font* result);
VLM_Exception VLM_GStateGetFontSize(VLM_GState gs, double* result);
// Font and size are set as a pair, so a new size alone still needs the present font passed in.
VLM_Exception VLM_GStateSetFont(VLM_GState gs, VLM_Font font, double font_sz);
VLM_Exception VLM_GStateGetTextRenderMode(VLM_GState gs, int32_t* result);
// The mode decides whether glyphs are filled, stroked or used for clipping, and so which of the
// two colours shows.
VLM_Exception VLM_GStateSetTextRenderMode(VLM_GState gs, int32_t rmode);
VLM_Exception VLM_GStateGetTextRise(VLM_GState gs, double* result);
VLM_Exception VLM_GStateSetTextRise(VLM_GState gs, double rise);
VLM_Exception VLM_GStateIsTextKnockout(VLM_GState gs, VLM_Bool* result);
VLM_Exception VLM_GStateSetTextKnockout(VLM_GState gs, VLM_Bool knockout);

VLM_Exception VLM_GStateGetRenderingIntent(VLM_GState gs, int32_t* result);
VLM_Exception VLM_GStateSetRenderingIntent(VLM_GState gs, int32_t intent);
// Takes a name and no state: it turns the name into the code that VLM_GStateSetRenderingIntent
// accepts.
VLM_Exception VLM_GStateGetRenderingIntentType(const char* name, int32_t* result);
VLM_Exception VLM_GStateGetBlendMode(VLM_GState gs, int32_t* result);
VLM_Exception VLM_GStateSetBlendMode(VLM_GState gs, int32_t mode);
VLM_Exception VLM_GStateGetFillOpacity(VLM_GState gs, double* result);
// Runs from 0 for clear to 1 for opaque. Strokes have their own value, so fading a shape that is
// painted both ways takes both setters.
VLM_Exception VLM_GStateSetFillOpacity(VLM_GState gs, double opacity);
VLM_Exception VLM_GStateGetStrokeOpacity(VLM_GState gs, double* result);
VLM_Exception VLM_GStateSetStrokeOpacity(VLM_GState gs, double opacity);
VLM_Exception VLM_GStateGetAISFlag(VLM_GState gs, VLM_Bool* result);
VLM_Exception VLM_GStateSetAISFlag(VLM_GState gs, VLM_Bool alpha_is_shape);
VLM_Exception VLM_GStateGetSoftMask(VLM_GState gs, VLM_Obj* result);
// A soft mask is placed by the matrix in force when it was set, which can differ from the present
// one; hence this separate matrix.
VLM_Exception VLM_GStateGetSoftMaskTransform(VLM_GState gs, VLM_Matrix2D* result);
VLM_Exception VLM_GStateSetSoftMask(VLM_GState gs, VLM_Obj value);

VLM_Exception VLM_GStateGetStrokeOverprint(VLM_GState gs, VLM_Bool* result);
VLM_Exception VLM_GStateSetStrokeOverprint(VLM_GState gs, VLM_Bool overprint);
VLM_Exception VLM_GStateGetFillOverprint(VLM_GState gs, VLM_Bool* result);
VLM_Exception VLM_GStateSetFillOverprint(VLM_GState gs, VLM_Bool overprint);
VLM_Exception VLM_GStateGetOverprintMode(VLM_GState gs, int32_t* result);
// Matters only where overprint is on: it decides whether a zero CMYK component erases what lies
// beneath or leaves it.
VLM_Exception VLM_GStateSetOverprintMode(VLM_GState gs, int32_t mode);
VLM_Exception VLM_GStateGetAutoStrokeAdjust(VLM_GState gs, VLM_Bool* result);
VLM_Exception VLM_GStateSetAutoStrokeAdjust(VLM_GState gs, VLM_Bool adjust);
VLM_Exception VLM_GStateGetSmoothnessTolerance(VLM_GState gs, double* result);
VLM_Exception VLM_GStateSetSmoothnessTolerance(VLM_GState gs, double value);
VLM_Exception VLM_GStateGetTransferFunct(VLM_GState gs, VLM_Obj* result);
VLM_Exception VLM_GStateSetTransferFunct(VLM_GState gs, VLM_Obj function);
VLM_Exception VLM_GStateGetBlackGenFunct(VLM_GState gs, VLM_Obj* result);
// Works together with undercolour removal: one derives black from the other inks, the other takes
// those inks back, so change the two as a pair.
VLM_Exception VLM_GStateSetBlackGenFunct(VLM_GState gs, VLM_Obj function);
VLM_Exception VLM_GStateGetUCRFunct(VLM_GState gs, VLM_Obj* result);
VLM_Exception VLM_GStateSetUCRFunct(VLM_GState gs, VLM_Obj function);
VLM_Exception VLM_GStateGetHalftone(VLM_GState gs, VLM_Obj* result);
VLM_Exception VLM_GStateSetHalftone(VLM_GState gs, VLM_Obj halftone);

VLM_END_DECLS
