// Drawing a page, or a part of one, for the viewer.
#include <algorithm>
#include <cstring>
#include <memory>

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

// A drawing that goes on while its worker serves the next request, and that the thread which ends it answers.
struct Drawing {
  PagewrightInstance& instance;
  MsgQueue::Detached* request;
  CanvasPixels canvas;
  // Whether the reply holds the pixels.
  bool described;
  std::optional<PublishedCanvas> published;
};

// Answers as GetCanvas would have once the drawing ended.
void AnswerDrawn(void* data, VLM_Exception error) {
  const std::unique_ptr<Drawing> drawing(static_cast<Drawing*>(data));
  PagewrightInstance& instance = drawing->instance;
  const MsgQueue::Detached& detached = *drawing->request;
  const WorkerVar& callback_id = detached.request.callback_id;
  drawing->published.reset();
  try {
    Check(error);
    if (detached.cancel) {
      if (!detached.withdrawn) instance.SendCancelled(callback_id);
    } else {
      WorkerDictionary reply{{"isFinished", true}};
      if (drawing->described) {
        const WorkerDictionary described = drawing->canvas.Describe(drawing->canvas.buffer);
        for (const auto& [key, value] : described.entries()) reply.set(key, value);
      }
      instance.SendReply(reply, callback_id);
    }
  } catch (...) {
    instance.SendCurrentException(callback_id);
  }
  // Only now may the document's deletion, which waits for its drawings, be answered.
  instance.document_queue().Finish(*drawing->request);
}

// The bands of the page are painted while its worker turns to the next request, so that the pages of several
// requests keep the band threads busy; their canvases are drawn on straight.
void StartDrawing(const CommandContext& request, VLM_PDFRasterizer rasterizer, VLM_Page page,
                  const VLM_Matrix2D& matrix, const VLM_Rect& crop_box, bool transparent) {
  const int32_t width = request.data.get("width").as_int(), height = request.data.get("height").as_int();
  MsgQueue& queue = request.instance.document_queue();
  // Allocated first, so that its progress can be seen while the worker waits to hand it on.
  auto drawing =
      std::make_unique<Drawing>(request.instance, nullptr, BlankCanvas(width, height, transparent, false),
                                request.data.get("filePath").is_undefined());
  const CanvasPixels& canvas = drawing->canvas;
  drawing->published.emplace(request.callback_id.as_double(), canvas);
  MsgQueue::Detached& detached = *(drawing->request = &queue.Detach(request.worker, canvas.buffer.size()));
  try {
    const VLM_Canvas target{canvas.buffer.data(),
                            canvas.buffer.size(),
                            width,
                            height,
                            4 * width,
                            VLM_PIXELS_RGBA,
                            transparent ? VLM_GROUND_TRANSPARENT : VLM_GROUND_PAPER,
                            canvas.laid_rows.get()};
    Check(VLM_PDFRasterizerStartRasterizeToMemory(rasterizer, page, &target, transparent, &matrix, &crop_box,
                                                  AsFlatFlag(detached.cancel), AnswerDrawn, drawing.get()));
  } catch (...) {
    // Nothing was drawn, and the worker answers.
    drawing->published.reset();
    queue.Finish(detached);
    throw;
  }
  // AnswerDrawn has it, or has already deleted it.
  static_cast<void>(drawing.release());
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
  // Progress is shown, and separations are drawn, by the worker itself.
  if (!options.get("useProgress").as_bool() && options.get("overprintMode").as_int() != kSeparations)
    return StartDrawing(request, rasterizer, page, matrix, crop_box,
                        options.get("pageTransparent").as_bool());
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
