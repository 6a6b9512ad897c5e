#include "node.js/jslistener.h"

#include <node.h>

#include "node.js/workervarconvert.h"

namespace velmora {
namespace {

v8::Local<v8::Value> ToEvent(v8::Isolate* isolate, const WorkerVar& message) {
  try {
    return ToV8Value(isolate, WorkerDictionary{{"data", message}});
  } catch (const std::exception& error) {
    const WorkerDictionary refusal{
        {"isReply", true},
        {"callbackId", WorkerDictionary(message).get("callbackId")},
        {"error", WorkerDictionary{{"type", "PagewrightError"}, {"message", error.what()}}}};
    return ToV8Value(isolate, WorkerDictionary{{"data", refusal}});
  }
}

}  // namespace

void JsListener::AddListener(EventChannel& channel, v8::Isolate* isolate, v8::Local<v8::Function> function) {
  auto* listener =
      new JsListener{&channel, isolate, {isolate, isolate->GetCurrentContext()}, {isolate, function}};
  uv_async_init(uv_default_loop(), &listener->wake_up,
                [](uv_async_t* handle) { static_cast<JsListener*>(handle->data)->channel->Drain(); });
  listener->wake_up.data = listener;
  channel.SetListener(listener);
}

void JsListener::Deliver(const WorkerVar& message) const {
  const v8::HandleScope handles(isolate);
  const v8::Local<v8::Context> own_context = context.Get(isolate);
  const v8::Context::Scope in_context(own_context);
  v8::Local<v8::Value> event = ToEvent(isolate, message);
  // The scope runs microtasks as it ends, and reports a throw as the host's uncaught exception.
  const node::CallbackScope callback(isolate, own_context->Global(), {0, 0});
  std::ignore = function.Get(isolate)->Call(own_context, v8::Null(isolate), 1, &event);
}

void JsListener::Close() {
  uv_close(reinterpret_cast<uv_handle_t*>(&wake_up),
           [](uv_handle_t* handle) { delete static_cast<JsListener*>(handle->data); });
}

}  // namespace velmora
