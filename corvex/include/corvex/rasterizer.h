// Drawing pages into the caller's memory. docs/viewer.md says what the options do.
#pragma once

#include "corvex/types.h"

VLM_BEGIN_DECLS

VLM_DECLARE_HANDLE(VLM_PDFRasterizer);

typedef enum VLM_PixelFormat {
  VLM_PIXELS_RGBA,
  VLM_PIXELS_BGRA,
  VLM_PIXELS_RGB,
  VLM_PIXELS_BGR,
  VLM_PIXELS_GRAY,
  VLM_PIXELS_GRAY_ALPHA,
  VLM_PIXELS_CMYK,
  VLM_PIXELS_CMYK_ALPHA,
} VLM_PixelFormat;

// What a canvas holds under the page. The engine lays it row by row on the threads that draw those rows, so
// that the caller need not clear the memory first, and pages that nobody has touched yet are touched there.
typedef enum VLM_CanvasGround {
  VLM_GROUND_KEPT,         // the caller's bytes
  VLM_GROUND_TRANSPARENT,  // every byte 0; only for a format with alpha
  VLM_GROUND_PAPER,        // opaque white paper, which takes no ink, on every pixel
} VLM_CanvasGround;

// Rows from the top, in `size` bytes. Unless it is null, `laid_rows` holds a byte for each row, which the
// engine sets to 1 once it has laid the row's ground (never with VLM_GROUND_KEPT), so that another thread
// that copies the canvas meanwhile can tell the rows that still hold what the memory held before.
typedef struct VLM_Canvas {
  uint8_t* pixels;
  size_t size;
  int32_t width, height, stride;
  int32_t format;
  int32_t ground;
  uint8_t* laid_rows;
} VLM_Canvas;

// A colorant's plate: a byte for each pixel, 0 for no ink. The list's owner owns its name and data.
typedef struct VLM_Separation {
  VLM_Bytes data;
  const char* separation_name;
  uint8_t c, m, y, k;
} VLM_Separation;
VLM_DECLARE_LIST(VLM_SeparationList, VLM_Separation);

// There is one type, 0.
VLM_Exception VLM_PDFRasterizerCreate(int32_t type, VLM_PDFRasterizer* result);
VLM_Exception VLM_PDFRasterizerDestroy(VLM_PDFRasterizer r);

VLM_Exception VLM_PDFRasterizerSetDrawAnnotations(VLM_PDFRasterizer r, VLM_Bool render_annots);
VLM_Exception VLM_PDFRasterizerSetHighlightFields(VLM_PDFRasterizer r, VLM_Bool highlight);
VLM_Exception VLM_PDFRasterizerSetPrintMode(VLM_PDFRasterizer r, VLM_Bool is_printing);
VLM_Exception VLM_PDFRasterizerSetCaching(VLM_PDFRasterizer r, VLM_Bool enabled);
// Null for the document's default configuration.
VLM_Exception VLM_PDFRasterizerSetOCGContext(VLM_PDFRasterizer r, VLM_OCGContext ctx);
VLM_Exception VLM_PDFRasterizerSetAntiAliasing(VLM_PDFRasterizer r, VLM_Bool enable_aa);
VLM_Exception VLM_PDFRasterizerSetPathHinting(VLM_PDFRasterizer r, VLM_Bool enable_hinting);
VLM_Exception VLM_PDFRasterizerSetThinLineAdjustment(VLM_PDFRasterizer r, VLM_Bool grid_fit,
                                                     VLM_Bool stroke_adjust);
VLM_Exception VLM_PDFRasterizerSetImageSmoothing(VLM_PDFRasterizer r, VLM_Bool smoothing_enabled,
                                                 VLM_Bool hq_image_resampling);
// 0 off, 1 on, 2 on for PDF/X files.
VLM_Exception VLM_PDFRasterizerSetOverprint(VLM_PDFRasterizer r, int32_t op);
VLM_Exception VLM_PDFRasterizerSetGamma(VLM_PDFRasterizer r, double expgamma);
// 0 none, 1 inverted, 2 gray, 3 night.
VLM_Exception VLM_PDFRasterizerSetColorPostProcessMode(VLM_PDFRasterizer r, int32_t mode);

// Fails for a size that cannot be drawn, so that the caller need not allocate it first.
VLM_Exception VLM_PDFRasterizerCheckSize(int32_t width, int32_t height);
// Draws straight into the canvas over its ground. With VLM_GROUND_KEPT it draws over what the canvas holds
// where the format has alpha, and otherwise over white paper, which it first lays on the pixels that the
// drawn area touches; other bytes are then left alone. `clip` is in the page's space and stands in for its
// crop box as the drawn area. It and `cancel` may be null. An error means that nothing was drawn; a page that
// is damaged or cancelled is none.
VLM_Exception VLM_PDFRasterizerRasterizeToMemory(VLM_PDFRasterizer r, VLM_Page page, const VLM_Canvas* canvas,
                                                 VLM_Bool demult, const VLM_Matrix2D* device_mtx,
                                                 const VLM_Rect* clip, const VLM_Bool* cancel);
// Hears that a drawing that VLM_PDFRasterizerStartRasterizeToMemory began has ended, with null or its error,
// which lasts until it returns.
typedef void (*VLM_DrawnProc)(void* user_data, VLM_Exception error);
// The same, but it returns once it has read the page, and the library's threads paint it meanwhile; the one
// that ends the drawing calls `drawn`, once. That may be before this returns. The canvas's memory and
// `cancel` must last until then. Where this returns an error, nothing was drawn and `drawn` is not called.
VLM_Exception VLM_PDFRasterizerStartRasterizeToMemory(VLM_PDFRasterizer r, VLM_Page page,
                                                      const VLM_Canvas* canvas, VLM_Bool demult,
                                                      const VLM_Matrix2D* device_mtx, const VLM_Rect* clip,
                                                      const VLM_Bool* cancel, VLM_DrawnProc drawn,
                                                      void* user_data);
VLM_Exception VLM_PDFRasterizerRasterizeSeparations(VLM_PDFRasterizer r, VLM_Page page, int32_t width,
                                                    int32_t height, const VLM_Matrix2D* mtx,
                                                    const VLM_Rect* clip, const VLM_Bool* cancel,
                                                    VLM_SeparationList* result);

// docs/drawing.md says what these do.
VLM_Exception VLM_PDFRasterizerSetRasterizerType(VLM_PDFRasterizer r, int32_t type);
VLM_Exception VLM_PDFRasterizerGetRasterizerType(VLM_PDFRasterizer r, int32_t* result);
VLM_Exception VLM_PDFRasterizerGetColorPostProcessMode(VLM_PDFRasterizer r, int32_t* result);
VLM_Exception VLM_PDFRasterizerEnableDisplayListCaching(VLM_PDFRasterizer r, VLM_Bool enabled);
VLM_Exception VLM_PDFRasterizerSetDrawUIElements(VLM_PDFRasterizer r, VLM_Bool draw_ui_elements);
VLM_Exception VLM_PDFRasterizerUpdateBuffer(VLM_PDFRasterizer r);
VLM_Exception VLM_PDFRasterizerSetAnnotationState(VLM_PDFRasterizer r, VLM_Annot annot,
                                                  int32_t new_view_state);
VLM_Exception VLM_PDFRasterizerGetChunkRendererPath(VLM_PDFRasterizer r, VLM_Page page, VLM_UString file_path,
                                                    int32_t width, int32_t height, VLM_Bool demult,
                                                    const VLM_Matrix2D* device_mtx, const VLM_Rect* clip,
                                                    const VLM_Rect* scrl_clp_regions, VLM_Bool cancel,
                                                    VLM_Filter* result);
VLM_Exception VLM_PDFRasterizerRasterizeAnnot(VLM_PDFRasterizer r, VLM_Annot annot, VLM_Page page,
                                              const VLM_Matrix2D* device_mtx, VLM_Bool demult,
                                              VLM_Bool cancel, VLM_Filter* result);

// It is called on the thread that draws.
typedef void (*VLM_ErrorReportProc)(const char* message, void* user_data);
VLM_Exception VLM_PDFRasterizerSetErrorReportProc(VLM_PDFRasterizer r, VLM_ErrorReportProc proc,
                                                  void* user_data);

VLM_END_DECLS
