#pragma once

#include "node.js/napi.h"
#include "workervar/workervar.h"

namespace velmora {

// Throws std::length_error for a value that is cyclic, too deep or too large, and PendingJsException when
// JavaScript threw while it was read (a getter, a proxy).
WorkerVar ToWorkerVar(napi_env env, napi_value value);
// Throws std::length_error for a string that JavaScript cannot hold. It keeps the environment's instance data
// for itself.
napi_value ToJsValue(napi_env env, const WorkerVar& value);

std::string ToUtf8(napi_env env, napi_value value);

}  // namespace velmora
