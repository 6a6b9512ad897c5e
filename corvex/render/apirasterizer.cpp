/*
 * Offers a Rasterizer to C callers, who bring their own canvas, matrix and clip, or get tiles,
 * annotations and separations back. Setters store options in the rasterizer, and each drawing call
 * reads them from there. Drawing to memory first checks the flat canvas, then lays white paper
 * where the page will fall, and only then draws, at once or with a callback at the end. The
 * helpers at the top do the geometry and the checks for this.
 */
#include <cmath>
#include <cstring>

#include "base/setters.h"
#include "render/serveoptions.h"
#include "render/tiles.h"
#include "sdf/filter.h"

using namespace corvex;

namespace {

Rasterizer CreateRasterizer(int type) {
  // The type is only checked. Every accepted type gives the same default rasterizer, which is why
  // VLM_PDFRasterizerGetRasterizerType can answer with a constant.
  RequireRasterizerType(type);
  return {};
}

// Without a matrix, the page as it is shown is made as large as the picture allows.
Matrix OrFitted(const std::optional<Matrix>& matrix, const Page& page, int width, int height) {
  // The smaller ratio keeps the whole page inside. A page of 600 by 800 in a picture of 1200 by
  // 800 gives min(2, 1) = 1, so it fills the height and half of the width.
  const double scale = std::min(width / page.Width(), height / page.Height());
  return matrix.value_or(page.DefaultMatrix(true) * Matrix::Scaling(scale, scale));
}

Canvas CanvasOf(const VLM_Canvas& flat) {
  const Canvas canvas{flat.pixels,
                      flat.width,
                      flat.height,
                      flat.stride,
                      FromFlat<PixelFormat>(flat.format),
                      FromFlat<Ground>(flat.ground),
                      flat.laid_rows};
  // Must come before anything writes to the pixels: LayPaper and the drawing trust the height,
  // stride and format from here on.
  canvas.RequireFit(flat.size);
  // Transparency is stored in the alpha channel, so without one there is nowhere to put it.
  Require(canvas.ground != Ground::kTransparent || canvas.HasAlpha(),
          "A canvas without alpha cannot be transparent");
  return canvas;
}

// The columns [first, last) that the area touches between two heights, or an empty span.
std::pair<int, int> RowSpan(const Quad& area, double top, double bottom, int width) {
  // If no corner or edge meets the row, these stay infinite. The clamps below then give first =
  // width and last = 0, which is returned as the empty span.
  double least = INFINITY, most = -INFINITY;
  const auto take = [&](double x) {
    least = std::min(least, x);
    most = std::max(most, x);
  };
  for (size_t i = 0; i < area.corners.size(); ++i) {
    const Point a = area.corners[i], b = area.corners[(i + 1) % area.corners.size()];
    // Corners inside the row count as well as crossings, since a corner may reach further out than
    // the edges do at the row's top and bottom.
    if (a.y >= top && a.y <= bottom) take(a.x);
    // Where the edge crosses the row's top and bottom.
    for (const double y : {top, bottom}) {
      // Both comparisons are strict, so a level edge never gets here and b.y - a.y is not zero. An
      // edge from (0, 0) to (10, 20) crosses y = 4 at 0 + 10 * 4 / 20 = 2.
      if ((a.y < y && b.y > y) || (a.y > y && b.y < y)) take(a.x + (b.x - a.x) * (y - a.y) / (b.y - a.y));
    }
  }
  // The 0.001 forgives rounding errors in the matrix. An area from 2.9995 to 5.0005 gives
  // floor(3.0005) = 3 and ceil(4.9995) = 5, so columns 3 and 4 are taken and not slivers of 2 and
  // 5. Clamping comes before the casts below, because converting a double outside the range of int
  // is undefined.
  const double first = std::clamp(std::floor(least + 0.001), 0.0, 1.0 * width);
  const double last = std::clamp(std::ceil(most - 0.001), 0.0, 1.0 * width);
  return first < last ? std::pair{static_cast<int>(first), static_cast<int>(last)} : std::pair{0, 0};
}

// White paper, which takes no ink, under a page that has no alpha to show what is not drawn: on the pixels
// that the drawn area touches, so that the caller's bytes elsewhere stay as they were.
void LayPaper(const Canvas& canvas, const Quad& area) {
  // With alpha, undrawn pixels can show themselves as such; with any other ground than kKept, the
  // paper is not this function's concern.
  if (canvas.HasAlpha() || canvas.ground != Ground::kKept) return;
  const int channels = canvas.channels();
  for (int y = 0; y < canvas.height; ++y) {
    // As MuPDF rounds a drawn area outwards to pixels, a row that the area only meets at its edge is left
    // out.
    const auto [first, last] = RowSpan(area, y + 0.001, y + 0.999, canvas.width);
    // No ink is 0, while white light is 0xFF. With 3 channels, the span [2, 5) starts 6 bytes into
    // the row and sets 9 bytes; an empty span sets none. The size_t factor widens the products
    // before they are formed, so they are not computed as int.
    std::memset(canvas.pixels + y * canvas.stride + size_t{1} * first * channels, canvas.HasInks() ? 0 : 0xFF,
                size_t{1} * (last - first) * channels);
  }
}

}  // namespace

void Marshal<std::vector<Plate>>::To(VLM_SeparationList& out, std::vector<Plate> plates) {
  // Holds the plates and the flat items that point into them, so that one owner keeps both alive
  // for as long as the caller has the list.
  struct Owner final : VLM_Vector_ {
    std::vector<Plate> plates;
    std::vector<VLM_Separation> items;
  };
  auto owner = std::make_unique<Owner>();
  // The plates must be in their final place before any pointer is taken. The loop then goes over
  // them by reference, as pointers into copies would dangle, and they must not change afterwards.
  owner->plates = std::move(plates);
  for (const auto& [name, cmyk, ink] : owner->plates) {
    const VLM_Bytes data{reinterpret_cast<const uint8_t*>(ink.data()), ink.size(), nullptr};
    owner->items.push_back({data, name.c_str(), cmyk[0], cmyk[1], cmyk[2], cmyk[3]});
  }
  // The address of the items is taken only after the last push_back, which could have moved them.
  // Values in braces are evaluated from left to right, so release() comes last; until then the
  // unique_ptr frees everything if something throws.
  out = {owner->items.data(), owner->items.size(), owner.release()};
}

VLM_Exception VLM_PDFRasterizerCreate(int32_t type, VLM_PDFRasterizer* result) {
  return Serve(result, CreateRasterizer, type);
}

VLM_Exception VLM_PDFRasterizerDestroy(VLM_PDFRasterizer r) {
  return ServeDestroy<Rasterizer>(r);
}

VLM_Exception VLM_PDFRasterizerSetDrawAnnotations(VLM_PDFRasterizer r, VLM_Bool render_annots) {
  return ServeOption<Rasterizer, &Rasterizer::content, &ListOptions::annotations>(r, render_annots);
}

VLM_Exception VLM_PDFRasterizerSetHighlightFields(VLM_PDFRasterizer r, VLM_Bool highlight) {
  return ServeOption<Rasterizer, &Rasterizer::content, &ListOptions::highlight_fields>(r, highlight);
}

VLM_Exception VLM_PDFRasterizerSetPrintMode(VLM_PDFRasterizer r, VLM_Bool is_printing) {
  return ServeOption<Rasterizer, &Rasterizer::content, &ListOptions::printing>(r, is_printing);
}

VLM_Exception VLM_PDFRasterizerSetCaching(VLM_PDFRasterizer r, VLM_Bool enabled) {
  return ServeOption<Rasterizer, &Rasterizer::content, &ListOptions::caching>(r, enabled);
}

VLM_Exception VLM_PDFRasterizerSetOCGContext(VLM_PDFRasterizer r, VLM_OCGContext ctx) {
  return Serve(SetLayers<Rasterizer>, r, ctx);
}

VLM_Exception VLM_PDFRasterizerSetAntiAliasing(VLM_PDFRasterizer r, VLM_Bool enable_aa) {
  return ServeOption<Rasterizer, &Rasterizer::paint, &PaintOptions::anti_aliasing>(r, enable_aa);
}

VLM_Exception VLM_PDFRasterizerSetPathHinting(VLM_PDFRasterizer r, VLM_Bool enable_hinting) {
  return ServeOption<Rasterizer, &Rasterizer::paint, &PaintOptions::path_hinting>(r, enable_hinting);
}

VLM_Exception VLM_PDFRasterizerSetThinLineAdjustment(VLM_PDFRasterizer r, VLM_Bool grid_fit,
                                                     VLM_Bool stroke_adjust) {
  return Serve(SetThinLines<Rasterizer>, r, grid_fit, stroke_adjust);
}

VLM_Exception VLM_PDFRasterizerSetImageSmoothing(VLM_PDFRasterizer r, VLM_Bool smoothing_enabled,
                                                 VLM_Bool hq_image_resampling) {
  return Serve(SetImageSmoothing<Rasterizer>, r, smoothing_enabled, hq_image_resampling);
}

VLM_Exception VLM_PDFRasterizerSetOverprint(VLM_PDFRasterizer r, int32_t op) {
  return ServeOption<Rasterizer, &Rasterizer::overprint>(r, op);
}

VLM_Exception VLM_PDFRasterizerSetGamma(VLM_PDFRasterizer r, double expgamma) {
  return ServeOption<Rasterizer, &Rasterizer::toning, &Toning::gamma>(r, expgamma);
}

VLM_Exception VLM_PDFRasterizerSetColorPostProcessMode(VLM_PDFRasterizer r, int32_t mode) {
  return ServeOption<Rasterizer, &Rasterizer::toning, &Toning::effect>(r, mode);
}

VLM_Exception VLM_PDFRasterizerCheckSize(int32_t width, int32_t height) {
  // Lets a caller test a size without a rasterizer, a page or a canvas.
  return Serve(RequireCanvasSize, width, height);
}

VLM_Exception VLM_PDFRasterizerRasterizeToMemory(VLM_PDFRasterizer r, VLM_Page page, const VLM_Canvas* canvas,
                                                 VLM_Bool demult, const VLM_Matrix2D* device_mtx,
                                                 const VLM_Rect* clip, const VLM_Bool* cancel) {
  // The null callback makes the call below draw before it returns, so both functions share one
  // path.
  return VLM_PDFRasterizerStartRasterizeToMemory(r, page, canvas, demult, device_mtx, clip, cancel, nullptr,
                                                 nullptr);
}

VLM_Exception VLM_PDFRasterizerStartRasterizeToMemory(VLM_PDFRasterizer r, VLM_Page page,
                                                      const VLM_Canvas* canvas, VLM_Bool demult,
                                                      const VLM_Matrix2D* device_mtx, const VLM_Rect* clip,
                                                      const VLM_Bool* cancel, VLM_DrawnProc drawn,
                                                      void* user_data) {
  // The matrix is not optional here, unlike in the functions that go through OrFitted, which fit
  // the page into a given width and height.
  const auto draw = [&](const Rasterizer& rasterizer, const Page& page_drawn, const Matrix& matrix,
                        const std::optional<Rect>& region) {
    const Canvas target = CanvasOf(RequireRecord(canvas));
    // The page's box, read once, and only where no region comes: it is looked up through the page tree.
    const Rect area = region ? *region : page_drawn.CropBox();
    // Must come before the drawing, which it would otherwise wipe out. The area is in page
    // coordinates, so the matrix takes it to pixels; as a quad it may come out rotated, which is
    // why LayPaper works row by row.
    LayPaper(target, matrix.Apply(Quad::Of(area.Normalized())));
    if (!drawn) return rasterizer.Draw(page_drawn, target, {matrix, area}, demult, cancel);
    // The callback holds copies of drawn and user_data, so it needs nothing from this call's stack
    // when it runs. The canvas's pixels and the cancel flag are still the caller's and must last
    // until the drawing has ended.
    rasterizer.Start(page_drawn, target, {matrix, area}, demult, cancel, [=](std::exception_ptr error) {
      // Rethrowing inside Trap turns the stored error into the same kind of exception that the
      // other functions return. Null tells the caller that the drawing succeeded.
      drawn(user_data, error ? Trap([&] { std::rethrow_exception(error); }) : nullptr);
    });
  };
  return Serve(draw, r, page, device_mtx, clip);
}

VLM_Exception VLM_PDFRasterizerRasterizeSeparations(VLM_PDFRasterizer r, VLM_Page page, int32_t width,
                                                    int32_t height, const VLM_Matrix2D* mtx,
                                                    const VLM_Rect* clip, const VLM_Bool* cancel,
                                                    VLM_SeparationList* result) {
  const auto separate = [&](const Rasterizer& rasterizer, const Page& drawn,
                            const std::optional<Matrix>& matrix, const std::optional<Rect>& region) {
    // The matrix is settled here, but a missing region is passed on as missing.
    return rasterizer.Separate(drawn, width, height, {OrFitted(matrix, drawn, width, height), region},
                               cancel);
  };
  return Serve(result, separate, r, page, mtx, clip);
}

VLM_Exception VLM_PDFRasterizerSetRasterizerType(VLM_PDFRasterizer r, int32_t type) {
  return Serve(SetRasterizerType<Rasterizer>, r, type);
}

VLM_Exception VLM_PDFRasterizerGetRasterizerType(VLM_PDFRasterizer r, int32_t* result) {
  // The value does not depend on the rasterizer, which is still an argument so that the handle is
  // handled as in the other calls.
  return Serve(
      result, [](const Rasterizer&) { return 0; }, r);
}

VLM_Exception VLM_PDFRasterizerGetColorPostProcessMode(VLM_PDFRasterizer r, int32_t* result) {
  return Serve(
      result, [](const Rasterizer& rasterizer) { return rasterizer.toning.effect; }, r);
}

VLM_Exception VLM_PDFRasterizerEnableDisplayListCaching(VLM_PDFRasterizer r, VLM_Bool enabled) {
  return VLM_PDFRasterizerSetCaching(r, enabled);
}

VLM_Exception VLM_PDFRasterizerSetDrawUIElements(VLM_PDFRasterizer r, VLM_Bool draw_ui_elements) {
  return Serve(WithoutEffect<Rasterizer, bool>, r, draw_ui_elements);
}

VLM_Exception VLM_PDFRasterizerUpdateBuffer(VLM_PDFRasterizer r) {
  return Serve([](const Rasterizer&) {}, r);
}

VLM_Exception VLM_PDFRasterizerSetAnnotationState(VLM_PDFRasterizer r, VLM_Annot annot,
                                                  int32_t new_view_state) {
  const auto set = [](Rasterizer& rasterizer, const Annot& shown, AppearanceKind kind) {
    // Any earlier entry goes first, so an annotation has at most one. The normal appearance is
    // stored as no entry at all: setting another kind and then kNormal leaves the list without
    // this annotation.
    std::erase_if(rasterizer.content.appearances,
                  [&](const auto& entry) { return entry.first == shown.obj(); });
    if (kind != AppearanceKind::kNormal) rasterizer.content.appearances.emplace_back(shown.obj(), kind);
  };
  return Serve(set, r, annot, new_view_state);
}

VLM_Exception VLM_PDFRasterizerGetChunkRendererPath(VLM_PDFRasterizer r, VLM_Page page, VLM_UString file_path,
                                                    int32_t width, int32_t height, VLM_Bool demult,
                                                    const VLM_Matrix2D* device_mtx, const VLM_Rect* clip,
                                                    const VLM_Rect*, VLM_Bool cancel, VLM_Filter* result) {
  const auto draw = [&](const Rasterizer& rasterizer, const Page& drawn, const std::string& path,
                        const std::optional<Matrix>& matrix, const std::optional<Rect>& region) {
    // The flag comes by value, so it can only stop the drawing before it starts and not while it
    // runs.
    Require(!cancel, "The drawing was cancelled");
    return Filter::FromBytes(DrawTile(rasterizer, drawn, path, width, height, demult,
                                      {OrFitted(matrix, drawn, width, height), region}));
  };
  return Serve(result, draw, r, page, file_path, device_mtx, clip);
}

VLM_Exception VLM_PDFRasterizerRasterizeAnnot(VLM_PDFRasterizer r, VLM_Annot annot, VLM_Page page,
                                              const VLM_Matrix2D* device_mtx, VLM_Bool demult,
                                              VLM_Bool cancel, VLM_Filter* result) {
  const auto draw = [&](const Rasterizer& rasterizer, const Annot& drawn, const Page& on,
                        const std::optional<Matrix>& matrix) {
    Require(!cancel, "The drawing was cancelled");
    // No width or height is given, so a missing matrix means the page's default one without the
    // scaling that OrFitted adds.
    return Filter::FromBytes(
        DrawAnnotation(rasterizer, drawn, on, matrix.value_or(on.DefaultMatrix(true)), demult));
  };
  return Serve(result, draw, r, annot, page, device_mtx);
}

VLM_Exception VLM_PDFRasterizerSetErrorReportProc(VLM_PDFRasterizer r, VLM_ErrorReportProc proc,
                                                  void* user_data) {
  const auto set = [=](Rasterizer& rasterizer) {
    // Tested inside the lambda, so that a null procedure is reported through Serve and leaves the
    // previous report in place.
    Require(proc, "A procedure is needed");
    // The text passed to proc belongs to the message and is only good during the call, so a
    // procedure that keeps it must copy it. user_data is stored as a bare pointer and must last as
    // long as reports can come.
    rasterizer.report = [=](const std::string& message) { proc(message.c_str(), user_data); };
  };
  return Serve(set, r);
}
