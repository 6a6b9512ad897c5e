#include "pdf/layers.h"
#include "render/serveplates.h"

using namespace corvex;

namespace {

// Sets a member of the rasterizer, or a member of that.
template <auto... kPath, class C>
VLM_Exception ServeOption(VLM_PDFRasterizer r, C value) {
  using Option = std::remove_cvref_t<decltype((std::declval<Rasterizer&>().*....*kPath))>;
  return Serve([](Rasterizer& rasterizer, Option option) { (rasterizer.*....*kPath) = option; }, r, value);
}

Rasterizer CreateRasterizer(int type) {
  Require(type == 0, "The rasterizer type ", type, " does not exist here; 0 is the only one");
  return {};
}

Canvas CanvasOf(const VLM_Canvas& flat) {
  const Canvas canvas{flat.pixels, flat.width, flat.height, flat.stride, FromFlat<PixelFormat>(flat.format)};
  canvas.RequireFit(flat.size);
  return canvas;
}

}  // namespace

void Marshal<std::vector<Plate>>::To(VLM_SeparationList& out, std::vector<Plate> plates) {
  struct Owner final : VLM_Vector_ {
    std::vector<Plate> plates;
    std::vector<VLM_Separation> items;
  };
  auto owner = std::make_unique<Owner>();
  owner->plates = std::move(plates);
  for (const auto& [name, cmyk, ink] : owner->plates) {
    const VLM_Bytes data{reinterpret_cast<const uint8_t*>(ink.data()), ink.size(), nullptr};
    owner->items.push_back({data, name.c_str(), cmyk[0], cmyk[1], cmyk[2], cmyk[3]});
  }
  out = {owner->items.data(), owner->items.size(), owner.release()};
}

VLM_Exception VLM_PDFRasterizerCreate(int32_t type, VLM_PDFRasterizer* result) {
  return Serve(result, CreateRasterizer, type);
}

VLM_Exception VLM_PDFRasterizerDestroy(VLM_PDFRasterizer r) {
  return ServeDestroy<Rasterizer>(r);
}

VLM_Exception VLM_PDFRasterizerSetDrawAnnotations(VLM_PDFRasterizer r, VLM_Bool render_annots) {
  return ServeOption<&Rasterizer::content, &ListOptions::annotations>(r, render_annots);
}

VLM_Exception VLM_PDFRasterizerSetHighlightFields(VLM_PDFRasterizer r, VLM_Bool highlight) {
  return ServeOption<&Rasterizer::content, &ListOptions::highlight_fields>(r, highlight);
}

VLM_Exception VLM_PDFRasterizerSetPrintMode(VLM_PDFRasterizer r, VLM_Bool is_printing) {
  return ServeOption<&Rasterizer::content, &ListOptions::printing>(r, is_printing);
}

VLM_Exception VLM_PDFRasterizerSetCaching(VLM_PDFRasterizer r, VLM_Bool enabled) {
  return ServeOption<&Rasterizer::content, &ListOptions::caching>(r, enabled);
}

VLM_Exception VLM_PDFRasterizerSetOCGContext(VLM_PDFRasterizer r, VLM_OCGContext ctx) {
  const auto set = [](Rasterizer& rasterizer, const std::optional<std::shared_ptr<LayerContext>>& layers) {
    rasterizer.content.layers = layers.value_or(nullptr);
  };
  return Serve(set, r, ctx);
}

VLM_Exception VLM_PDFRasterizerSetAntiAliasing(VLM_PDFRasterizer r, VLM_Bool enable_aa) {
  return ServeOption<&Rasterizer::paint, &PaintOptions::anti_aliasing>(r, enable_aa);
}

VLM_Exception VLM_PDFRasterizerSetPathHinting(VLM_PDFRasterizer r, VLM_Bool enable_hinting) {
  return ServeOption<&Rasterizer::paint, &PaintOptions::path_hinting>(r, enable_hinting);
}

VLM_Exception VLM_PDFRasterizerSetThinLineAdjustment(VLM_PDFRasterizer r, VLM_Bool grid_fit,
                                                     VLM_Bool stroke_adjust) {
  const auto set = [&](Rasterizer& rasterizer) {
    rasterizer.paint.grid_fit = grid_fit;
    rasterizer.paint.stroke_adjust = stroke_adjust;
  };
  return Serve(set, r);
}

VLM_Exception VLM_PDFRasterizerSetImageSmoothing(VLM_PDFRasterizer r, VLM_Bool smoothing_enabled,
                                                 VLM_Bool hq_image_resampling) {
  const auto set = [&](Rasterizer& rasterizer) {
    rasterizer.paint.image_smoothing = smoothing_enabled;
    rasterizer.paint.hq_image_resampling = smoothing_enabled && hq_image_resampling;
  };
  return Serve(set, r);
}

VLM_Exception VLM_PDFRasterizerSetOverprint(VLM_PDFRasterizer r, int32_t op) {
  return ServeOption<&Rasterizer::overprint>(r, op);
}

VLM_Exception VLM_PDFRasterizerSetGamma(VLM_PDFRasterizer r, double expgamma) {
  return ServeOption<&Rasterizer::toning, &Toning::gamma>(r, expgamma);
}

VLM_Exception VLM_PDFRasterizerSetColorPostProcessMode(VLM_PDFRasterizer r, int32_t mode) {
  return ServeOption<&Rasterizer::toning, &Toning::effect>(r, mode);
}

VLM_Exception VLM_PDFRasterizerCheckSize(int32_t width, int32_t height) {
  return Serve(RequireCanvasSize, width, height);
}

VLM_Exception VLM_PDFRasterizerRasterizeToMemory(VLM_PDFRasterizer r, VLM_Page page, const VLM_Canvas* canvas,
                                                 VLM_Bool demult, const VLM_Matrix2D* device_mtx,
                                                 const VLM_Rect* clip, const VLM_Bool* cancel) {
  const auto draw = [&](const Rasterizer& rasterizer, const Page& drawn, const Matrix& matrix,
                        const std::optional<Rect>& region) {
    rasterizer.Draw(drawn, CanvasOf(RequireRecord(canvas)), {matrix, region}, demult, cancel);
  };
  return Serve(draw, r, page, device_mtx, clip);
}

VLM_Exception VLM_PDFRasterizerRasterizeSeparations(VLM_PDFRasterizer r, VLM_Page page, int32_t width,
                                                    int32_t height, const VLM_Matrix2D* mtx,
                                                    const VLM_Rect* clip, const VLM_Bool* cancel,
                                                    VLM_SeparationList* result) {
  const auto separate = [&](const Rasterizer& rasterizer, const Page& drawn, const Matrix& matrix,
                            const std::optional<Rect>& region) {
    return rasterizer.Separate(drawn, width, height, {matrix, region}, cancel);
  };
  return Serve(result, separate, r, page, mtx, clip);
}
