#pragma once

// Node-API alone, of a version that every Node from 20 on offers, so that one build loads in all of them.
#include <node_api.h>

namespace velmora {

// JavaScript threw, and its exception is pending.
struct PendingJsException {};

// Throws PendingJsException when JavaScript threw, and std::runtime_error with Node's text for any other
// failure.
void Check(napi_env env, napi_status status);

class HandleScope {
 public:
  explicit HandleScope(napi_env env) : m_env(env) { Check(env, napi_open_handle_scope(env, &m_scope)); }
  ~HandleScope() { napi_close_handle_scope(m_env, m_scope); }
  HandleScope(const HandleScope&) = delete;
  HandleScope& operator=(const HandleScope&) = delete;

 private:
  napi_env m_env;
  napi_handle_scope m_scope = nullptr;
};

}  // namespace velmora
