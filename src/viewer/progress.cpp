#include "viewer/progress.h"

namespace velmora {
namespace {

// What a document worker is drawing, or drew last.
struct Slot {
  std::mutex mutex;
  std::optional<double> callback_id;
  const CanvasPixels* canvas = nullptr;
};

std::array<Slot, kDocumentWorkers> g_slots;

// The rasterizer goes on drawing meanwhile, so the copy may mix two moments.
[[gnu::noinline]] WorkerArrayBuffer CopyWhileDrawn(const WorkerArrayBuffer& pixels) {
  return {pixels.data(), pixels.size()};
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
    if (!pending && slot.canvas)
      return request.Reply(slot.canvas->Describe(CopyWhileDrawn(slot.canvas->buffer)));
  }
  if (pending) return request.Refuse("Queued", "Rendering has not started yet.");
  request.Refuse("Unavailable", "Rendering is complete or was cancelled");
}

}  // namespace velmora
