#include <stdexcept>

#include "corvex/draw.h"
#include "pagewright/pagewright.h"
#include "sharedcommands/commandtable.h"

namespace velmora {
namespace {

using namespace Common;

WorkerArrayBuffer Rasterize(VLM_PDFRasterizer r, VLM_Page page, int32_t width, int32_t height, int32_t stride,
                            int32_t components, bool demult, const VLM_Matrix2D* matrix, const VLM_Rect* clip,
                            const VLM_Rect* /*scroll_region*/) {
  constexpr VLM_PixelFormat kFormats[] = {VLM_PIXELS_GRAY, VLM_PIXELS_GRAY_ALPHA, VLM_PIXELS_BGR,
                                          VLM_PIXELS_BGRA, VLM_PIXELS_CMYK_ALPHA};
  if (int64_t{stride} * height < 0) throw std::length_error("vector<T> too long");
  if (components < 1 || components > 5) throw Exception("num_comps", "A pixel has 1 to 5 components");
  Check(VLM_PDFRasterizerCheckSize(width, height));
  if (stride < width * components) throw Exception("stride", "The stride is less than a row of pixels");
  if (int64_t{stride} * height > INT32_MAX) throw Exception("size", "The buffer would be 2 GiB or more");

  // All zeros, of which the library writes the pixels of each row.
  const WorkerArrayBuffer pixels(static_cast<size_t>(stride) * height);
  const VLM_Canvas canvas{pixels.data(),  pixels.size(), width, height, stride, kFormats[components - 1],
                          VLM_GROUND_KEPT};
  Check(VLM_PDFRasterizerRasterizeToMemory(r, page, &canvas, demult, matrix, clip, nullptr));
  return pixels;
}

WorkerArray EncodeSeparations(const VLM_SeparationList& separations) {
  const VectorHolder owner(separations.owner);
  WorkerArray plates;
  for (const auto& [data, name, c, m, y, k] : std::span(separations.items, separations.count)) {
    plates.push_back(WorkerDictionary{{"data", Encode(data)},
                                      {"data_size", data.count},
                                      {"separation_name", name},
                                      {"c", c},
                                      {"m", m},
                                      {"y", y},
                                      {"k", k}});
  }
  return plates;
}

WorkerArray RasterizeSeparations(VLM_PDFRasterizer r, VLM_Page page, int32_t width, int32_t height,
                                 const VLM_Matrix2D* matrix, const VLM_Rect* clip, bool cancel) {
  if (cancel) throw Exception("cancel", "The drawing was cancelled");
  return EncodeSeparations(
      Get(VLM_PDFRasterizerRasterizeSeparations, r, page, width, height, matrix, clip, nullptr));
}

WorkerArray DrawSeparations(VLM_PDFDraw d, VLM_Page page) {
  return EncodeSeparations(Get(VLM_PDFDrawGetSeparationBitmaps, d, page));
}

void OnRasterizerErrorReport(const char* message, void*) {
  g_instance->SendUserCallbackEvent({{"callback_name", "PDFRasterizer.setErrorReportProc"},
                                     {"args", WorkerDictionary{{"message", Encode(message)}}}});
}

void SetErrorReportProc(VLM_PDFRasterizer r) {
  Check(VLM_PDFRasterizerSetErrorReportProc(r, OnRasterizerErrorReport, nullptr));
}

}  // namespace

void RegisterPixelCommands(CommandTable& table) {
  table.Add<Rasterize>("PDFRasterizer.rasterize", "r", "page", "width", "height", "stride", "num_comps",
                       "demult", "device_mtx", "clip", "scrl_clp_regions");
  constexpr const char* kSeparations =
      "[Separation {data: ArrayBuffer, data_size: integer, separation_name: string, c: integer, m: integer, "
      "y: integer, k: integer}]";
  table
      .Add<RasterizeSeparations>("PDFRasterizer.rasterizeSeparations", "r", "page", "width", "height", "mtx",
                                 "clip", "cancel")
      .Replies(kSeparations);
  table.Add<DrawSeparations>("PDFDraw.getSeparationBitmaps", "d", "page").Replies(kSeparations);
  table.Add<SetErrorReportProc>("PDFRasterizer.setErrorReportProc", "r");
}

}  // namespace velmora
