// Drawing pages to pictures of their own; docs/drawing.md has the codes.
#pragma once

#include "corvex/rasterizer.h"

// Turns pages into images. The settings stay on the VLM_PDFDraw and the page is given with each
// drawing call, so one object can serve many pages; set it up before the call that draws. The
// result is an encoded file or buffer, raw pixels, or separations.
VLM_BEGIN_DECLS

VLM_DECLARE_HANDLE(VLM_PDFDraw);

// A PDF unit is 1/72 inch by default, so a page of 612 by 792 units at 144 dpi is 1224 by 1584
// pixels.
VLM_Exception VLM_PDFDrawCreate(double dpi, VLM_PDFDraw* result);
VLM_Exception VLM_PDFDrawDestroy(VLM_PDFDraw d);
VLM_Exception VLM_PDFDrawSetDrawAnnotations(VLM_PDFDraw d, VLM_Bool render_annots);
VLM_Exception VLM_PDFDrawSetHighlightFields(VLM_PDFDraw d, VLM_Bool highlight);
VLM_Exception VLM_PDFDrawSetPrintMode(VLM_PDFDraw d, VLM_Bool is_printing);
VLM_Exception VLM_PDFDrawSetCaching(VLM_PDFDraw d, VLM_Bool enabled);
VLM_Exception VLM_PDFDrawSetOCGContext(VLM_PDFDraw d, VLM_OCGContext ctx);
VLM_Exception VLM_PDFDrawSetAntiAliasing(VLM_PDFDraw d, VLM_Bool enable_aa);
VLM_Exception VLM_PDFDrawSetPathHinting(VLM_PDFDraw d, VLM_Bool enable_hinting);
VLM_Exception VLM_PDFDrawSetThinLineAdjustment(VLM_PDFDraw d, VLM_Bool grid_fit, VLM_Bool stroke_adjust);
VLM_Exception VLM_PDFDrawSetImageSmoothing(VLM_PDFDraw d, VLM_Bool smoothing_enabled,
                                           VLM_Bool hq_image_resampling);
VLM_Exception VLM_PDFDrawSetOverprint(VLM_PDFDraw d, int32_t op);
VLM_Exception VLM_PDFDrawSetGamma(VLM_PDFDraw d, double exp);
VLM_Exception VLM_PDFDrawSetColorPostProcessMode(VLM_PDFDraw d, int32_t mode);
VLM_Exception VLM_PDFDrawSetRasterizerType(VLM_PDFDraw d, int32_t type);
VLM_Exception VLM_PDFDrawSetDrawUIElements(VLM_PDFDraw d, VLM_Bool draw_ui_elements);
VLM_Exception VLM_PDFDrawSetDPI(VLM_PDFDraw d, double dpi);
// Sizes the picture in pixels instead of by resolution. A page of 612 by 792 fitted into 1000 by
// 1000 with its shape kept takes about 773 by 1000.
VLM_Exception VLM_PDFDrawSetImageSize(VLM_PDFDraw d, int32_t width, int32_t height,
                                      VLM_Bool preserve_aspect_ratio);
VLM_Exception VLM_PDFDrawSetPageBox(VLM_PDFDraw d, int32_t region);
VLM_Exception VLM_PDFDrawSetClipRect(VLM_PDFDraw d, const VLM_Rect* rect);
VLM_Exception VLM_PDFDrawSetFlipYAxis(VLM_PDFDraw d, VLM_Bool flip_y);
VLM_Exception VLM_PDFDrawSetRotate(VLM_PDFDraw d, int32_t r);
// Transparency lasts only in a format with an alpha channel: PNG can keep it, JPEG cannot.
VLM_Exception VLM_PDFDrawSetPageTransparent(VLM_PDFDraw d, VLM_Bool is_transparent);
VLM_Exception VLM_PDFDrawSetDefaultPageColor(VLM_PDFDraw d, uint8_t r, uint8_t g, uint8_t b);
VLM_Exception VLM_PDFDrawExport(VLM_PDFDraw d, VLM_Page page, VLM_UString filename, const char* format,
                                VLM_Obj encoder_params);
VLM_Exception VLM_PDFDrawExportBuffer(VLM_PDFDraw d, VLM_Page page, const char* format,
                                      VLM_Obj encoder_params, VLM_Bytes* result);
// The bytes mean nothing without the sizes given beside them. Step from row to row by the stride
// and not by the width, as rows may be padded: at 4 bytes a pixel, column 3 of row 2 starts at 2 *
// stride + 12.
VLM_Exception VLM_PDFDrawGetBitmap(VLM_PDFDraw d, VLM_Page page, int32_t pix_fmt, VLM_Bool demult,
                                   int32_t* width, int32_t* height, int32_t* stride, double* dpi,
                                   VLM_Bytes* buf);
VLM_Exception VLM_PDFDrawGetSeparationBitmaps(VLM_PDFDraw d, VLM_Page page, VLM_SeparationList* result);

VLM_END_DECLS
