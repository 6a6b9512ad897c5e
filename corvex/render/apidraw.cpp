/*
 * Offers a PageDrawer to C callers as a handle that is created, given options, used for any number
 * of pages and destroyed. Setters store their value in the drawer, either in a field of its own or
 * in one of its groups (content, paint, toning), so they must come before the drawing they are
 * meant for. The drawing calls take the drawer as it then stands and return a file, a buffer, raw
 * pixels or separations. Serve and its relatives stand between the flat C arguments and the C++
 * code.
 */
#include "base/files.h"
#include "base/setters.h"
#include "corvex/draw.h"
#include "render/pagedrawer.h"
#include "render/serveoptions.h"

using namespace corvex;

VLM_Exception VLM_PDFDrawCreate(double dpi, VLM_PDFDraw* result) {
  const auto create = [](double resolution) {
    PageDrawer drawer;
    // A dpi of 0 leaves the new drawer's own resolution in place; any other value takes the same
    // way as in VLM_PDFDrawSetDPI.
    if (resolution != 0) drawer.SetDpi(resolution);
    return drawer;
  };
  return Serve(result, create, dpi);
}

VLM_Exception VLM_PDFDrawDestroy(VLM_PDFDraw d) {
  return ServeDestroy<PageDrawer>(d);
}

VLM_Exception VLM_PDFDrawSetDrawAnnotations(VLM_PDFDraw d, VLM_Bool render_annots) {
  // The first member pointer picks the group and the second the field in it, so the value lands in
  // drawer.content.annotations.
  return ServeOption<PageDrawer, &PageDrawer::content, &ListOptions::annotations>(d, render_annots);
}

VLM_Exception VLM_PDFDrawSetHighlightFields(VLM_PDFDraw d, VLM_Bool highlight) {
  return ServeOption<PageDrawer, &PageDrawer::content, &ListOptions::highlight_fields>(d, highlight);
}

VLM_Exception VLM_PDFDrawSetPrintMode(VLM_PDFDraw d, VLM_Bool is_printing) {
  return ServeOption<PageDrawer, &PageDrawer::content, &ListOptions::printing>(d, is_printing);
}

VLM_Exception VLM_PDFDrawSetCaching(VLM_PDFDraw d, VLM_Bool enabled) {
  return ServeOption<PageDrawer, &PageDrawer::content, &ListOptions::caching>(d, enabled);
}

VLM_Exception VLM_PDFDrawSetOCGContext(VLM_PDFDraw d, VLM_OCGContext ctx) {
  return Serve(SetLayers<PageDrawer>, d, ctx);
}

VLM_Exception VLM_PDFDrawSetAntiAliasing(VLM_PDFDraw d, VLM_Bool enable_aa) {
  return ServeOption<PageDrawer, &PageDrawer::paint, &PaintOptions::anti_aliasing>(d, enable_aa);
}

VLM_Exception VLM_PDFDrawSetPathHinting(VLM_PDFDraw d, VLM_Bool enable_hinting) {
  return ServeOption<PageDrawer, &PageDrawer::paint, &PaintOptions::path_hinting>(d, enable_hinting);
}

VLM_Exception VLM_PDFDrawSetThinLineAdjustment(VLM_PDFDraw d, VLM_Bool grid_fit, VLM_Bool stroke_adjust) {
  // Two flags go in with one call, so a setter shared with the rasterizer's functions takes the
  // place of ServeOption, which sets a single field.
  return Serve(SetThinLines<PageDrawer>, d, grid_fit, stroke_adjust);
}

VLM_Exception VLM_PDFDrawSetImageSmoothing(VLM_PDFDraw d, VLM_Bool smoothing_enabled,
                                           VLM_Bool hq_image_resampling) {
  return Serve(SetImageSmoothing<PageDrawer>, d, smoothing_enabled, hq_image_resampling);
}

VLM_Exception VLM_PDFDrawSetOverprint(VLM_PDFDraw d, int32_t op) {
  // With a single member pointer, the option lies directly in the drawer and not in a group.
  return ServeOption<PageDrawer, &PageDrawer::overprint>(d, op);
}

VLM_Exception VLM_PDFDrawSetGamma(VLM_PDFDraw d, double exp) {
  return ServeOption<PageDrawer, &PageDrawer::toning, &Toning::gamma>(d, exp);
}

VLM_Exception VLM_PDFDrawSetColorPostProcessMode(VLM_PDFDraw d, int32_t mode) {
  return ServeOption<PageDrawer, &PageDrawer::toning, &Toning::effect>(d, mode);
}

VLM_Exception VLM_PDFDrawSetRasterizerType(VLM_PDFDraw d, int32_t type) {
  return Serve(SetRasterizerType<PageDrawer>, d, type);
}

VLM_Exception VLM_PDFDrawSetDrawUIElements(VLM_PDFDraw d, VLM_Bool draw_ui_elements) {
  return Serve(WithoutEffect<PageDrawer, bool>, d, draw_ui_elements);
}

VLM_Exception VLM_PDFDrawSetDPI(VLM_PDFDraw d, double dpi) {
  return Serve(&PageDrawer::SetDpi, d, dpi);
}

VLM_Exception VLM_PDFDrawSetImageSize(VLM_PDFDraw d, int32_t width, int32_t height,
                                      VLM_Bool preserve_aspect_ratio) {
  return Serve(&PageDrawer::SetSize, d, width, height, preserve_aspect_ratio);
}

VLM_Exception VLM_PDFDrawSetPageBox(VLM_PDFDraw d, int32_t region) {
  return ServeOption<PageDrawer, &PageDrawer::box>(d, region);
}

VLM_Exception VLM_PDFDrawSetClipRect(VLM_PDFDraw d, const VLM_Rect* rect) {
  return ServeOption<PageDrawer, &PageDrawer::clip>(d, rect);
}

VLM_Exception VLM_PDFDrawSetFlipYAxis(VLM_PDFDraw d, VLM_Bool flip_y) {
  return ServeOption<PageDrawer, &PageDrawer::bottom_up>(d, flip_y);
}

VLM_Exception VLM_PDFDrawSetRotate(VLM_PDFDraw d, int32_t r) {
  return ServeOption<PageDrawer, &PageDrawer::turns>(d, r);
}

VLM_Exception VLM_PDFDrawSetPageTransparent(VLM_PDFDraw d, VLM_Bool is_transparent) {
  return ServeOption<PageDrawer, &PageDrawer::transparent>(d, is_transparent);
}

VLM_Exception VLM_PDFDrawSetDefaultPageColor(VLM_PDFDraw d, uint8_t r, uint8_t g, uint8_t b) {
  // The three bytes form one field and are set together. The lambda holds copies of them, and the
  // drawer is its only argument.
  return Serve([=](PageDrawer& drawer) { drawer.paper = {r, g, b}; }, d);
}

VLM_Exception VLM_PDFDrawExport(VLM_PDFDraw d, VLM_Page page, VLM_UString filename, const char* format,
                                VLM_Obj encoder_params) {
  // The format is chosen in three steps: a named one that is not empty, then the path's extension,
  // then PNG. So a format of "PNG" wins over a path that ends in ".jpg", and a path without an
  // extension still gets a format.
  const auto write = [](const PageDrawer& drawer, const Page& drawn, const std::string& path,
                        std::optional<std::string> named, const Options& parameters) {
    const std::string extension = ExtensionOf(path);
    // Export runs to its end before WriteFile is called, because it is an argument. If it throws,
    // nothing has been written to the path.
    WriteFile(path, drawer.Export(drawn,
                                  named && !named->empty() ? *named
                                  : extension.empty()      ? "PNG"
                                                           : extension,
                                  parameters));
  };
  return Serve(write, d, page, filename, format, encoder_params);
}

VLM_Exception VLM_PDFDrawExportBuffer(VLM_PDFDraw d, VLM_Page page, const char* format,
                                      VLM_Obj encoder_params, VLM_Bytes* result) {
  // There is no path to take a format from here, so the format goes to Export just as the caller
  // gave it.
  return Serve(result, &PageDrawer::Export, d, page, format, encoder_params);
}

VLM_Exception VLM_PDFDrawGetBitmap(VLM_PDFDraw d, VLM_Page page, int32_t pix_fmt, VLM_Bool demult,
                                   int32_t* width, int32_t* height, int32_t* stride, double* dpi,
                                   VLM_Bytes* buf) {
  const auto render = [](const PageDrawer& drawer, const Page& drawn, PixelFormat format, bool demultiply) {
    PageDrawer::Pixels pixels = drawer.Render(drawn, format, demultiply);
    // The order must match that of the output pointers in the Serve call below, as values and
    // pointers are paired by position. The bytes are moved, since a page's pixels can be large;
    // the other values are small copies.
    return std::tuple(pixels.width, pixels.height, pixels.stride, pixels.dpi, std::move(pixels.bytes));
  };
  return Serve(std::tuple{width, height, stride, dpi, buf}, render, d, page, pix_fmt, demult);
}

VLM_Exception VLM_PDFDrawGetSeparationBitmaps(VLM_PDFDraw d, VLM_Page page, VLM_SeparationList* result) {
  // The drawer's own settings decide the size here, whereas VLM_PDFRasterizerRasterizeSeparations
  // is given a width and a height.
  return Serve(result, &PageDrawer::Separations, d, page);
}
