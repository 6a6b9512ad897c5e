#pragma once

#include <uv.h>

#include "node.js/napi.h"
#include "node.js/workerinstance.h"

namespace velmora {

// A listener function and the handle that wakes the event loop for it, and keeps that loop alive. libuv's
// interface is as stable as Node-API's across the Node versions served.
struct JsListener {
  // Replaces the channel's listener.
  static void AddListener(EventChannel& channel, napi_env env, napi_value function);
  // Once the host cleans up, Node-API's environments go, even while worker threads still answer: from then on
  // listeners neither deliver nor release anything of Node's.
  static void EnvironmentEnds() { s_ended = true; }

  JsListener(EventChannel* channel, napi_env env) : channel(channel), env(env) {}

  void Wake() { uv_async_send(&wake_up); }
  void Deliver(const WorkerVar& message) const;
  // The listener is freed on a later turn of the loop, since it may be the one that is being called.
  void Close();

  static inline bool s_ended = false;
  EventChannel* channel;
  napi_env env;
  napi_ref function = nullptr;
  // Its calls are those of one asynchronous resource, as with Node's own callbacks.
  napi_async_context async_context = nullptr;
  uv_async_t wake_up;
};

}  // namespace velmora
