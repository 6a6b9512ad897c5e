#pragma once

#include <uv.h>

#include "node.js/napi.h"
#include "node.js/workerinstance.h"

namespace velmora {

// A listener function and the handle that wakes the event loop for it, and keeps that loop alive. libuv's
// interface is as stable as Node-API's across the Node versions served.
struct JsListener {
  // Waking a sleeping event loop for an answer took 10 to 15 us, as long as drawing a small page. Beyond half
  // a millisecond that gains little, and polling would take a core from the threads that paint. In
  // uv_hrtime()'s nanoseconds.
  static constexpr uint64_t kLeastPolling = 20'000, kMostPolling = 500'000;

  // Replaces the channel's listener.
  static void AddListener(EventChannel& channel, napi_env env, napi_value function);
  // Once the host cleans up, Node-API's environments go, even while worker threads still answer: from then on
  // listeners neither deliver nor release anything of Node's.
  static void EnvironmentEnds() { s_ended = true; }

  JsListener(EventChannel* channel, napi_env env) : channel(channel), env(env) {}

  void Wake() { uv_async_send(&wake_up); }
  void Deliver(const WorkerVar& message);
  // For a request sent with `callback_id`. If the one before was answered, the event loop polls instead of
  // sleeping until this one is, for as long as answers came in of late: an answer that comes then wakes
  // nobody. With more in flight, answers come often, and polling would only take a core.
  void AwaitAnswer(double callback_id);
  // The listener is freed on a later turn of the loop, since it may be the one that is being called.
  void Close();

  static inline bool s_ended = false;
  EventChannel* channel;
  napi_env env;
  napi_ref function = nullptr;
  // Its calls are those of one asynchronous resource, as with Node's own callbacks.
  napi_async_context async_context = nullptr;
  uv_async_t wake_up;
  uv_idle_t polling;
  // The last request sent, and when, in uv_hrtime()'s nanoseconds.
  double awaited = 0;
  bool awaited_answered = true;
  uint64_t sent_at = 0;
  uint64_t polling_for = kMostPolling;
  int open_handles = 2;

 private:
  void NoteAnswer(const WorkerVar& callback_id);
};

}  // namespace velmora
