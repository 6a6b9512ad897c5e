/*
 * Turns a failed Node-API status into a C++ exception.
 */
#include "node.js/napi.h"

#include <stdexcept>
#include <string>

namespace velmora {

void Check(napi_env env, napi_status status) {
  if (status == napi_ok) return;
  const napi_extended_error_info* info = nullptr;
  napi_get_last_error_info(env, &info);
  // Copied before the next Node-API call, which may overwrite the error information.
  const std::string text = info && info->error_message ? info->error_message : "Node-API failed";
  bool pending = status == napi_pending_exception;
  if (pending || (napi_is_exception_pending(env, &pending) == napi_ok && pending)) throw PendingJsException{};
  throw std::runtime_error(text);
}

}  // namespace velmora
