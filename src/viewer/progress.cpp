#include "viewer/progress.h"

#include <atomic>
#include <cstring>
#include <unordered_map>

namespace velmora {
namespace {

// What a document worker is drawing, or drew last.
struct Slot {
  std::mutex mutex;
  std::optional<double> callback_id;
  const CanvasPixels* canvas = nullptr;
};

std::array<Slot, kDocumentWorkers> g_slots;

// The canvases of drawings that no worker runs any more, by their requests' callbackId.
std::mutex g_detachedMutex;
std::unordered_map<double, const CanvasPixels*> g_detached;

// The rasterizer goes on drawing meanwhile, so the copy may mix two moments. A row whose ground has not been
// laid yet is shown as the ground that it becomes: white paper on an opaque canvas, nothing on another.
[[gnu::noinline]] WorkerArrayBuffer CopyWhileDrawn(const CanvasPixels& canvas) {
  if (!canvas.laid_rows) return {canvas.buffer.data(), canvas.buffer.size()};
  const WorkerArrayBuffer copy = WorkerArrayBuffer::Uninitialized(canvas.buffer.size());
  const size_t row = size_t{4} * canvas.width;
  for (int32_t y = 0; y < canvas.height; ++y) {
    uint8_t* const to = copy.data() + y * row;
    if (std::atomic_ref(canvas.laid_rows[y]).load(std::memory_order_acquire))
      std::memcpy(to, canvas.buffer.data() + y * row, row);
    else
      std::memset(to, canvas.transparent ? 0 : 0xFF, row);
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

PublishedCanvas::PublishedCanvas(double callback_id, const CanvasPixels& canvas) : m_callbackId(callback_id) {
  std::lock_guard lock(g_detachedMutex);
  g_detached.insert_or_assign(callback_id, &canvas);
}

PublishedCanvas::~PublishedCanvas() {
  if (m_worker < 0) {
    std::lock_guard lock(g_detachedMutex);
    g_detached.erase(m_callbackId);
    return;
  }
  std::lock_guard lock(g_slots[m_worker].mutex);
  g_slots[m_worker].canvas = nullptr;
}

void GetCanvasProgressive(const CommandContext& request) {
  const double target = request.data.get("callbackId").as_double();
  {
    std::lock_guard lock(g_detachedMutex);
    if (const auto found = g_detached.find(target); found != g_detached.end())
      return request.Reply(found->second->Describe(CopyWhileDrawn(*found->second)));
  }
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
