// The module's entry: its four methods, and the worker that they put together.
#include <node.h>

#include "customcommands/customcommands.h"
#include "node.js/jslistener.h"
#include "node.js/workervarconvert.h"
#include "sharedcommands/sharedcommands.h"
#include "viewer/viewer.h"

namespace velmora {
namespace {

using Arguments = v8::FunctionCallbackInfo<v8::Value>;

struct TypeError : std::invalid_argument {
  using invalid_argument::invalid_argument;
};

// The engine knows nothing of the viewer's ids, so where one was sent as a handle the error says what to do.
std::string WithDocIdHint(const std::exception& error, const WorkerDictionary& data) {
  for (const auto& [key, value] : data.entries()) {
    if (IsHexString(value) && ParseHexPointer(value.as_string()) >= kFirstDocumentId &&
        ParseHexPointer(value.as_string()) < kFirstColorId)
      return std::string(error.what()) + "; \"" + key +
             "\" holds a viewer docId, and \"GetPDFDoc\" leads from a docId to its library handle";
  }
  return error.what();
}

void RegisterAllCommands(PagewrightInstance& instance) {
  CommandTable table;
  RegisterSharedCommands(table);
  RegisterCustomCommands(table);
  for (const CommandTable::Row& row : table.rows()) {
    instance.AddCommand(row.name, [row](const CommandContext& request) {
      try {
        request.Reply(row.Run(request.data));
      } catch (const Common::Exception& error) {
        throw std::runtime_error(WithDocIdHint(error, request.data));
      }
    });
  }
  RegisterViewerCommands(instance);
}

void RequireCount(const Arguments& arguments, int count) {
  if (arguments.Length() < count) throw std::invalid_argument("Wrong number of arguments");
}

// The process has one worker, and its answers go to the main event loop.
void RequireMainThread(v8::Isolate* isolate) {
  if (node::GetCurrentEventLoop(isolate) != uv_default_loop())
    throw std::logic_error("Pagewright can be used only from the main thread");
}

PagewrightInstance& Instance(v8::Isolate* isolate) {
  if (!g_instance) {
    g_instance = new PagewrightInstance(RegisterAllCommands);
    node::AtExit(
        node::GetCurrentEnvironment(isolate->GetCurrentContext()),
        [](void*) { g_instance->PrepareForExit(); }, nullptr);
  }
  return *g_instance;
}

void AddEventListener(const Arguments& arguments) {
  v8::Isolate* isolate = arguments.GetIsolate();
  RequireCount(arguments, 2);
  if (!arguments[0]->IsString() || !arguments[1]->IsFunction()) throw TypeError("Invalid arguments");
  EventChannel* channel = Instance(isolate).FindChannel(ToUtf8(isolate, arguments[0]));
  if (!channel) throw TypeError("AddEventListener: Unknown event type");
  JsListener::AddListener(*channel, isolate, arguments[1].As<v8::Function>());
}

void RemoveEventListener(const Arguments& arguments) {
  RequireCount(arguments, 1);
  if (!arguments[0]->IsString()) throw TypeError("Invalid arguments");
  if (!g_instance) return;
  if (EventChannel* channel = g_instance->FindChannel(ToUtf8(arguments.GetIsolate(), arguments[0])))
    channel->SetListener(nullptr);
}

// Without a worker nobody would ever answer, so the request is refused rather than lost.
void PostMessage(const Arguments& arguments) {
  RequireCount(arguments, 1);
  if (!g_instance) throw std::logic_error("Add a \"message\" listener before posting: nothing would answer");
  g_instance->HandleMessage(ToWorkerVar(arguments.GetIsolate(), arguments[0]));
}

void Shutdown(const Arguments&) {
  if (g_instance) g_instance->CloseAllListeners();
}

// Turns the method's C++ exceptions into JavaScript's.
template <void (*Method)(const Arguments&)>
void Guarded(const Arguments& arguments) {
  try {
    RequireMainThread(arguments.GetIsolate());
    Method(arguments);
  } catch (const PendingJsException&) {
  } catch (const std::exception& error) {
    const auto text = ToV8Value(arguments.GetIsolate(), error.what()).As<v8::String>();
    const bool mistyped = dynamic_cast<const TypeError*>(&error);
    arguments.GetIsolate()->ThrowException(mistyped ? v8::Exception::TypeError(text)
                                                    : v8::Exception::Error(text));
  }
}

void InitModule(v8::Local<v8::Object> exports, v8::Local<v8::Value>, void*) {
  NODE_SET_METHOD(exports, "addEventListener", Guarded<AddEventListener>);
  NODE_SET_METHOD(exports, "removeEventListener", Guarded<RemoveEventListener>);
  NODE_SET_METHOD(exports, "postMessage", Guarded<PostMessage>);
  NODE_SET_METHOD(exports, "shutdown", Guarded<Shutdown>);
}

}  // namespace
}  // namespace velmora

NODE_MODULE(addon, velmora::InitModule)

// The descriptor serves only the first load. Node looks for this when the file is loaded again, as test
// runners do.
extern "C" NODE_MODULE_EXPORT void NODE_MODULE_INITIALIZER(v8::Local<v8::Object> exports,
                                                           v8::Local<v8::Value> module,
                                                           v8::Local<v8::Context>) {
  velmora::InitModule(exports, module, nullptr);
}
