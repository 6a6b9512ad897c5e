#include "viewer/progress.h"

#include <bit>
#include <cstring>

namespace velmora {
namespace {

// What a document worker is drawing, or drew last.
struct Slot {
  std::mutex mutex;
  std::optional<double> callback_id;
  const CanvasPixels* canvas = nullptr;
};

std::array<Slot, kDocumentWorkers> g_slots;

// The rasterizer goes on drawing meanwhile, so the copy may mix two moments. Until a band of an opaque
// canvas has been given its paper its pixels are transparent, and are shown as the white that they become.
[[gnu::noinline]] WorkerArrayBuffer CopyWhileDrawn(const CanvasPixels& canvas) {
  const WorkerArrayBuffer copy(canvas.buffer.data(), canvas.buffer.size());
  if (canvas.transparent) return copy;
  constexpr uint32_t kAlpha = std::endian::native == std::endian::little ? 0xFF000000 : 0xFF;
  for (size_t at = 0; at + 4 <= copy.size(); at += 4) {
    uint32_t pixel;
    std::memcpy(&pixel, copy.data() + at, 4);
    if (!(pixel & kAlpha)) std::memset(copy.data() + at, 0xFF, 4);
  }
  return copy;
}

}  // namespace

PublishedCanvas::PublishedCanvas(const CommandContext& request, const CanvasPixels& canvas)
    : m_worker(request.worker) {
  Slot& slot = g_slots[m_worker];
  std::lock_guard lock(slot.mutex);
  slot.callback_id = request.callback_id.as_double();
  slot.canvas = &canvas;
}

PublishedCanvas::~PublishedCanvas() {
  std::lock_guard lock(g_slots[m_worker].mutex);
  g_slots[m_worker].canvas = nullptr;
}

void GetCanvasProgressive(const CommandContext& request) {
  const double target = request.data.get("callbackId").as_double();
  const MsgQueue::Place place = request.instance.document_queue().Find(target);
  bool pending = place.waiting;
  if (place.worker) {
    Slot& slot = g_slots[*place.worker];
    std::lock_guard lock(slot.mutex);
    pending = slot.callback_id != target;
    if (!pending && slot.canvas) return request.Reply(slot.canvas->Describe(CopyWhileDrawn(*slot.canvas)));
  }
  if (pending) return request.Refuse("Queued", "Rendering has not started yet.");
  request.Refuse("Unavailable", "Rendering is complete or was cancelled");
}

}  // namespace velmora
