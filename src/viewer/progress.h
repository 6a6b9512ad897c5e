#pragma once

#include "pagewright/pagewright.h"

namespace velmora {

// RGBA pixels, which become the reply's own. Until the rasterizer has laid a row's ground, set in `laid_rows`
// (when there is one), the row holds what the memory held before.
struct CanvasPixels {
  // {"pageWidth", "pageHeight", "pageBuf"}
  WorkerDictionary Describe(WorkerVar content) const {
    return {{"pageWidth", width}, {"pageHeight", height}, {"pageBuf", std::move(content)}};
  }

  int32_t width, height;
  WorkerArrayBuffer buffer;
  bool transparent = false;
  std::shared_ptr<uint8_t[]> laid_rows;
};

// While it lives, "GetCanvasProgressive" can look at the request's canvas.
class PublishedCanvas {
 public:
  PublishedCanvas(const CommandContext& request, const CanvasPixels& canvas);
  // For a drawing that goes on once its worker has turned to another request.
  PublishedCanvas(double callback_id, const CanvasPixels& canvas);
  ~PublishedCanvas();
  PublishedCanvas(const PublishedCanvas&) = delete;

 private:
  int m_worker = -1;
  double m_callbackId = 0;
};

void GetCanvasProgressive(const CommandContext& request);

}  // namespace velmora
