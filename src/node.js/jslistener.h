#pragma once

#include <uv.h>
#include <v8.h>

#include "node.js/workerinstance.h"

namespace velmora {

// A listener function and the handle that wakes the event loop for it, and keeps that loop alive.
struct JsListener {
  // Replaces the channel's listener.
  static void AddListener(EventChannel& channel, v8::Isolate* isolate, v8::Local<v8::Function> function);

  void Wake() { uv_async_send(&wake_up); }
  void Deliver(const WorkerVar& message) const;
  // The listener is freed on a later turn of the loop.
  void Close();

  EventChannel* channel;
  v8::Isolate* isolate;
  v8::Global<v8::Context> context;
  v8::Global<v8::Function> function;
  uv_async_t wake_up;
};

}  // namespace velmora
