#include "node.js/jslistener.h"

#include <algorithm>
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
  uv_idle_init(loop, &listener->polling);
  // Only while a command runs, which holds the process alive by itself.
  uv_unref(reinterpret_cast<uv_handle_t*>(&listener->polling));
  listener->polling.data = listener.get();
  channel.SetListener(listener.release());
}

// Nothing may throw out of here into libuv, so failures of Node-API end the delivery quietly, as a failed
// call of the listener would.
void JsListener::Deliver(const WorkerVar& message) try {
  if (s_ended) return;
  // Before the listener runs, which may send the next request.
  if (message.is_dictionary() && WorkerDictionary(message).get("isReply").as_bool()) {
    NoteAnswer(WorkerDictionary(message).get("callbackId"));
  }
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

void JsListener::AwaitAnswer(double callback_id) {
  const bool alone = awaited_answered;
  awaited = callback_id;
  awaited_answered = false;
  sent_at = uv_hrtime();
  if (!alone) {
    uv_idle_stop(&polling);
    return;
  }
  uv_idle_start(&polling, [](uv_idle_t* handle) {
    const auto* listener = static_cast<const JsListener*>(handle->data);
    if (uv_hrtime() - listener->sent_at > listener->polling_for) uv_idle_stop(handle);
  });
}

void JsListener::NoteAnswer(const WorkerVar& callback_id) {
  if (awaited_answered || !callback_id.is_number() || callback_id.as_double() != awaited) return;
  awaited_answered = true;
  uv_idle_stop(&polling);
  // Twice as long after an answer that a longer polling would have caught, half as long after one in vain.
  const bool near = uv_hrtime() - sent_at < kMostPolling;
  polling_for = std::clamp(near ? 2 * polling_for : polling_for / 2, kLeastPolling, kMostPolling);
}

void JsListener::Close() {
  const auto closed = [](uv_handle_t* handle) {
    auto* closing = static_cast<JsListener*>(handle->data);
    if (--closing->open_handles > 0) return;
    const std::unique_ptr<JsListener> listener(closing);
    if (s_ended) return;
    napi_handle_scope scope = nullptr;
    napi_open_handle_scope(listener->env, &scope);
    napi_async_destroy(listener->env, listener->async_context);
    napi_delete_reference(listener->env, listener->function);
    napi_close_handle_scope(listener->env, scope);
  };
  uv_close(reinterpret_cast<uv_handle_t*>(&polling), closed);
  uv_close(reinterpret_cast<uv_handle_t*>(&wake_up), closed);
}

}  // namespace velmora
