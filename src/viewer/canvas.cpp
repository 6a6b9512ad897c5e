// Drawing a page, or a part of one, for the viewer.
#include <algorithm>
#include <cstring>

#include "common/codec.h"
#include "corvex/matrix.h"
#include "corvex/page.h"
#include "corvex/pagetree.h"
#include "corvex/rasterizer.h"
#include "viewer/layertree.h"
#include "viewer/pageentries.h"
#include "viewer/progress.h"
#include "viewer/viewer.h"

namespace velmora {
namespace {

using namespace Common;
using RasterizerHolder = Holder<VLM_PDFRasterizer, VLM_PDFRasterizerDestroy>;

constexpr int32_t kSeparations = 10;  // As "overprintMode".
constexpr int32_t kCropBox = 1;

void ApplyRenderOptions(VLM_PDFRasterizer rasterizer, const WorkerDictionary& options) {
  const auto set = [&]<class Value>(const char* key, VLM_Exception (*setter)(VLM_PDFRasterizer, Value)) {
    if (options.has(key)) Check(setter(rasterizer, Decode<Value>(options.get(key))));
  };
  const auto flag = [&](const char* key, bool fallback) {
    return options.has(key) ? options.get(key).as_bool() : fallback;
  };
  Check(VLM_PDFRasterizerSetDrawAnnotations(rasterizer, flag("renderAnnots", false)));
  set("highlightFields", VLM_PDFRasterizerSetHighlightFields);
  set("antiAliasing", VLM_PDFRasterizerSetAntiAliasing);
  set("pathHinting", VLM_PDFRasterizerSetPathHinting);
  Check(VLM_PDFRasterizerSetThinLineAdjustment(rasterizer, flag("thinLinePixelGridFit", false),
                                               flag("thinLineStrokeAdjust", true)));
  if (options.has("imageSmoothing") || options.has("hqImageResampling"))
    Check(VLM_PDFRasterizerSetImageSmoothing(rasterizer, flag("imageSmoothing", true),
                                             flag("hqImageResampling", false)));
  set("caching", VLM_PDFRasterizerSetCaching);
  set("expGamma", VLM_PDFRasterizerSetGamma);
  set("isPrinting", VLM_PDFRasterizerSetPrintMode);
  set("colorPostProcessMode", VLM_PDFRasterizerSetColorPostProcessMode);
  if (options.get("overprintMode").as_int() != kSeparations)
    set("overprintMode", VLM_PDFRasterizerSetOverprint);
}

// From the coordinates of the page as it is shown to its own.
VLM_Rect RegionOf(VLM_Page page, const WorkerArray& bbox) {
  const VLM_Matrix2D shown = Get(VLM_PageGetDefaultMatrix, page, true, kCropBox, 0);
  const VLM_Matrix2D inverse = Get(VLM_Matrix2DInverse, &shown);
  const auto corner = [&](uint32_t index) {
    return Transformed({bbox.get(index).as_double(), bbox.get(index + 1).as_double()}, inverse);
  };
  const VLM_Point a = corner(0), b = corner(2);
  return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y), nullptr};
}

// Puts the box, turned, at the canvas's upper left corner. The box's width decides the scale.
VLM_Matrix2D DeviceMatrix(const VLM_Rect& box, int turns, int32_t width, int32_t height) {
  if (box.x1 == box.x2)
    throw Exception("crop_box.Width()", "Invalid rectangle. The box width must be greater than zero.");
  const double s = (turns % 2 ? height : width) / (box.x2 - box.x1);
  switch (turns % 4) {
    case 0: return {s, 0, 0, -s, -s * box.x1, s * box.y2};
    case 1: return {0, s, s, 0, -s * box.y1, -s * box.x1};
    case 2: return {-s, 0, 0, s, s * box.x2, -s * box.y1};
    default: return {0, -s, -s, 0, s * box.y2, s * box.x2};
  }
}

VLM_Matrix2D DeviceMatrix(VLM_Page page, const VLM_Rect& crop_box, const WorkerDictionary& data,
                          int32_t width, int32_t height) {
  const bool is_tile = data.has("bbox");
  const int32_t asked = data.get("rotation").as_int();
  const int turns = is_tile && (asked < 0 || asked > 3) ? 0 : asked & 3;
  const VLM_Rect box = is_tile ? RegionOf(page, WorkerArray(data.get("bbox"))) : crop_box;
  return DeviceMatrix(box, Get(VLM_PageGetRotation, page) + turns, width, height);
}

// Memory that is not cleared, often that of a canvas that JavaScript has dropped, on which the rasterizer
// lays white paper or nothing band by band, on the threads that draw the bands. Separations are drawn
// elsewhere, and leave the ground to this.
CanvasPixels BlankCanvas(int32_t width, int32_t height, bool transparent, bool separations) {
  Check(VLM_PDFRasterizerCheckSize(width, height));
  const size_t size = size_t{4} * width * height;
  if (separations) {
    const WorkerArrayBuffer buffer(size);
    if (!transparent) std::memset(buffer.data(), 0xFF, buffer.size());
    return {width, height, buffer, transparent};
  }
  return {width, height, WorkerArrayBuffer::Uninitialized(size), transparent,
          std::make_shared<uint8_t[]>(height)};
}

WorkerArray EncodeSeparations(VLM_SeparationList plates) {
  const VectorHolder owner(plates.owner);
  WorkerArray entries;
  for (const VLM_Separation& plate : std::span(plates.items, plates.count)) {
    WorkerArray color;
    for (const int32_t tint : {plate.c, plate.m, plate.y, plate.k}) color.push_back(tint);
    const WorkerArrayBuffer ink(plate.data.items, plate.data.count);
    entries.push_back(WorkerDictionary{{"name", plate.separation_name}, {"color", color}, {"data", ink}});
  }
  return entries;
}

// Returns what goes under "pageBuf".
WorkerVar Draw(const CommandContext& request, VLM_PDFRasterizer rasterizer, VLM_Page page,
               const CanvasPixels& canvas, const VLM_Matrix2D& matrix, const VLM_Rect& crop_box) {
  const WorkerDictionary options(request.data.get("renderOptions"));
  const PublishedCanvas published(request, canvas);
  if (options.get("useProgress").as_bool()) {
    const WorkerDictionary event{{"pageNum", request.data.get("pageIndex").as_int() + 1}};
    request.instance.SendEvent(event, "progressiveRenderingStart", request.document().id());
  }
  const auto& [width, height, buffer, transparent, laid_rows] = canvas;
  if (options.get("overprintMode").as_int() == kSeparations) {
    return EncodeSeparations(Get(VLM_PDFRasterizerRasterizeSeparations, rasterizer, page, width, height,
                                 &matrix, nullptr, request.cancel_flag()));
  }
  // An opaque canvas has nothing to demultiply.
  const VLM_Canvas target{buffer.data(),
                          buffer.size(),
                          width,
                          height,
                          4 * width,
                          VLM_PIXELS_RGBA,
                          transparent ? VLM_GROUND_TRANSPARENT : VLM_GROUND_PAPER,
                          laid_rows.get()};
  // The whole page, whose box the engine would otherwise look up again.
  Check(VLM_PDFRasterizerRasterizeToMemory(rasterizer, page, &target, transparent, &matrix, &crop_box,
                                           request.cancel_flag()));
  return buffer;
}

void GetCanvas(const CommandContext& request) {
  const WorkerDictionary& data = request.data;
  const VLM_PDFDoc doc = request.document().doc();
  const WorkerDictionary options(data.get("renderOptions"));
  const int32_t width = data.get("width").as_int(), height = data.get("height").as_int();
  const VLM_Page page = PageOfIndex(request);
  if (!page) return request.Refuse("InvalidPDF", "Page does not exist");
  const VLM_Rect crop_box = Get(VLM_PageGetCropBox, page);
  const VLM_Matrix2D matrix = DeviceMatrix(page, crop_box, data, width, height);

  const RasterizerHolder rasterizer(Get(VLM_PDFRasterizerCreate, 0));
  const LayerContextHolder layers = CreateLayerContext(doc, data.get("layers"));
  Check(VLM_PDFRasterizerSetOCGContext(rasterizer, layers));
  ApplyRenderOptions(rasterizer, options);
  const CanvasPixels canvas = BlankCanvas(width, height, options.get("pageTransparent").as_bool(),
                                          options.get("overprintMode").as_int() == kSeparations);
  const WorkerVar drawn = Draw(request, rasterizer, page, canvas, matrix, crop_box);

  if (request.IsCancelled()) return request.AnswerCancelled();
  WorkerDictionary reply{{"isFinished", true}};
  if (data.get("filePath").is_undefined()) {
    const WorkerDictionary described = canvas.Describe(drawn);
    for (const auto& [key, value] : described.entries()) reply.set(key, value);
  }
  request.Reply(reply);
}

}  // namespace

void RegisterCanvasCommands(PagewrightInstance& instance) {
  instance.AddDrawingCommand("GetCanvas", GetCanvas);
  instance.AddDocReadCommand("GetCanvasPartial", GetCanvas);
  instance.AddImmediateCommand("GetCanvasProgressive", GetCanvasProgressive);
}

}  // namespace velmora
