#pragma once

#include <v8.h>

#include "workervar/workervar.h"

namespace velmora {

// JavaScript threw during a conversion, and its exception is pending.
struct PendingJsException {};

// Throws std::length_error for a value that is cyclic, too deep or too large.
WorkerVar ToWorkerVar(v8::Isolate* isolate, v8::Local<v8::Value> value);
// Throws std::length_error for a string that JavaScript cannot hold.
v8::Local<v8::Value> ToV8Value(v8::Isolate* isolate, const WorkerVar& value);

std::string ToUtf8(v8::Isolate* isolate, v8::Local<v8::Value> value);

}  // namespace velmora
