#include "node.js/jslistener.h"

#include <memory>

#include "node.js/workervarconvert.h"

namespace velmora {
namespace {

napi_value ToEvent(napi_env env, const WorkerVar& message) {
  try {
    return ToJsValue(env, WorkerDictionary{{"data", message}});
  } catch (const std::exception& error) {
    const WorkerDictionary refusal{
        {"isReply", true},
        {"callbackId", WorkerDictionary(message).get("callbackId")},
        {"error", WorkerDictionary{{"type", "PagewrightError"}, {"message", error.what()}}}};
    return ToJsValue(env, WorkerDictionary{{"data", refusal}});
  }
}

// Closing it runs the microtasks and the process.nextTick queue, as after any callback of Node's own.
class CallbackScope {
 public:
  CallbackScope(napi_env env, napi_value resource, napi_async_context context) : m_env(env) {
    Check(env, napi_open_callback_scope(env, resource, context, &m_scope));
  }
  ~CallbackScope() { napi_close_callback_scope(m_env, m_scope); }
  CallbackScope(const CallbackScope&) = delete;
  CallbackScope& operator=(const CallbackScope&) = delete;

 private:
  napi_env m_env;
  napi_callback_scope m_scope = nullptr;
};

}  // namespace

void JsListener::AddListener(EventChannel& channel, napi_env env, napi_value function) {
  auto listener = std::make_unique<JsListener>(&channel, env);
  uv_loop_t* loop = nullptr;
  napi_value name = nullptr;
  Check(env, napi_get_uv_event_loop(env, &loop));
  Check(env, napi_create_string_utf8(env, "Pagewright", NAPI_AUTO_LENGTH, &name));
  Check(env, napi_create_reference(env, function, 1, &listener->function));
  if (const napi_status status = napi_async_init(env, function, name, &listener->async_context)) {
    napi_delete_reference(env, listener->function);
    Check(env, status);
  }
  uv_async_init(loop, &listener->wake_up,
                [](uv_async_t* handle) { static_cast<JsListener*>(handle->data)->channel->Drain(); });
  listener->wake_up.data = listener.get();
  channel.SetListener(listener.release());
}

// Nothing may throw out of here into libuv, so failures of Node-API end the delivery quietly, as a failed
// call of the listener would.
void JsListener::Deliver(const WorkerVar& message) const try {
  if (s_ended) return;
  const HandleScope handles(env);
  napi_value callee = nullptr;
  napi_value receiver = nullptr;
  Check(env, napi_get_reference_value(env, function, &callee));
  Check(env, napi_get_null(env, &receiver));
  napi_value event = ToEvent(env, message);
  const CallbackScope callback(env, callee, async_context);
  bool pending = false;
  if (napi_call_function(env, receiver, callee, 1, &event, nullptr) != napi_ok &&
      napi_is_exception_pending(env, &pending) == napi_ok && pending) {
    // Left pending, some versions of Node would only print a warning: a throw of the listener is the
    // process's.
    napi_value error = nullptr;
    napi_get_and_clear_last_exception(env, &error);
    napi_fatal_exception(env, error);
  }
} catch (...) {
  napi_value ignored = nullptr;
  napi_get_and_clear_last_exception(env, &ignored);
}

void JsListener::Close() {
  uv_close(reinterpret_cast<uv_handle_t*>(&wake_up), [](uv_handle_t* handle) {
    const std::unique_ptr<JsListener> listener(static_cast<JsListener*>(handle->data));
    if (s_ended) return;
    napi_handle_scope scope = nullptr;
    napi_open_handle_scope(listener->env, &scope);
    napi_async_destroy(listener->env, listener->async_context);
    napi_delete_reference(listener->env, listener->function);
    napi_close_handle_scope(listener->env, scope);
  });
}

}  // namespace velmora
