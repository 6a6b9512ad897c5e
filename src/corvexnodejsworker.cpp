// The module's entry: its four methods, and the worker that they put together.
#include <uv.h>

#include "customcommands/customcommands.h"
#include "node.js/jslistener.h"
#include "node.js/workervarconvert.h"
#include "sharedcommands/sharedcommands.h"
#include "viewer/viewer.h"

namespace velmora {
namespace {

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
      ForgetWordlessHandles();
      try {
        request.Reply(row.Run(request.data));
      } catch (const Common::Exception& error) {
        // A handle's text without digits is the null handle; where the library refuses that, the text is
        // named.
        if (std::optional<ArgumentError> wordless = WordlessRefusal(error.what())) throw *wordless;
        throw std::runtime_error(WithDocIdHint(error, request.data));
      }
    });
  }
  RegisterViewerCommands(instance);
}

// The arguments of a call of one of the methods; those beyond the second are ignored.
struct Arguments {
  Arguments(napi_env env, napi_callback_info info) : env(env) {
    Check(env, napi_get_cb_info(env, info, &count, values, nullptr, nullptr));
  }

  void RequireCount(size_t least) const {
    if (count < least) throw std::invalid_argument("Wrong number of arguments");
  }
  bool Is(size_t index, napi_valuetype type) const {
    napi_valuetype actual = napi_undefined;
    Check(env, napi_typeof(env, values[index], &actual));
    return actual == type;
  }
  std::string Text(size_t index) const { return ToUtf8(env, values[index]); }

  napi_env env;
  size_t count = 2;
  napi_value values[2] = {};
};

// The process has one worker, and its answers go to the main event loop.
void RequireMainThread(napi_env env) {
  uv_loop_t* loop = nullptr;
  Check(env, napi_get_uv_event_loop(env, &loop));
  if (loop != uv_default_loop()) throw std::logic_error("Pagewright can be used only from the main thread");
}

// On process.exit() and on an uncaught exception Node runs no cleanup hook of the environment: it goes from
// the process's "exit" event straight to the C library's exit handlers, which destroy what busy workers still
// use.
void PrepareForExitOnExitEvent(napi_env env) {
  napi_value global = nullptr, process = nullptr, on = nullptr, event = nullptr, listener = nullptr;
  Check(env, napi_get_global(env, &global));
  Check(env, napi_get_named_property(env, global, "process", &process));
  Check(env, napi_get_named_property(env, process, "on", &on));
  Check(env, napi_create_string_utf8(env, "exit", NAPI_AUTO_LENGTH, &event));
  const auto prepare = [](napi_env, napi_callback_info) -> napi_value {
    g_instance->PrepareForExit();
    return nullptr;
  };
  Check(env, napi_create_function(env, "prepareForExit", NAPI_AUTO_LENGTH, prepare, nullptr, &listener));
  napi_value arguments[] = {event, listener};
  Check(env, napi_call_function(env, process, on, 2, arguments, nullptr));
}

PagewrightInstance& Instance(napi_env env) {
  if (!g_instance) {
    g_instance = new PagewrightInstance(RegisterAllCommands);
    const auto at_exit = [](void*) {
      JsListener::EnvironmentEnds();
      g_instance->PrepareForExit();
    };
    Check(env, napi_add_env_cleanup_hook(env, at_exit, nullptr));
    PrepareForExitOnExitEvent(env);
  }
  return *g_instance;
}

void AddEventListener(const Arguments& arguments) {
  arguments.RequireCount(2);
  if (!arguments.Is(0, napi_string) || !arguments.Is(1, napi_function)) throw TypeError("Invalid arguments");
  EventChannel* channel = Instance(arguments.env).FindChannel(arguments.Text(0));
  if (!channel) throw TypeError("AddEventListener: Unknown event type");
  JsListener::AddListener(*channel, arguments.env, arguments.values[1]);
}

void RemoveEventListener(const Arguments& arguments) {
  arguments.RequireCount(1);
  if (!arguments.Is(0, napi_string)) throw TypeError("Invalid arguments");
  if (!g_instance) return;
  if (EventChannel* channel = g_instance->FindChannel(arguments.Text(0))) channel->SetListener(nullptr);
}

// Without a worker nobody would ever answer, so the request is refused rather than lost.
void PostMessage(const Arguments& arguments) {
  arguments.RequireCount(1);
  if (!g_instance) throw std::logic_error("Add a \"message\" listener before posting: nothing would answer");
  const WorkerVar message = ToWorkerVar(arguments.env, arguments.values[0]);
  g_instance->HandleMessage(message);
  if (!message.is_dictionary()) return;
  // A request that names a callback is answered under it; the handshake, which is not, only keeps the next
  // request from polling.
  const WorkerDictionary request(message);
  const WorkerVar& callback_id = request.get("callbackId");
  if (callback_id.is_number()) g_instance->FindChannel("message")->AwaitAnswer(callback_id.as_double());
}

void Shutdown(const Arguments&) {
  if (g_instance) g_instance->CloseAllListeners();
}

// Turns the method's C++ exceptions into JavaScript's.
template <void (*Method)(const Arguments&)>
napi_value Guarded(napi_env env, napi_callback_info info) {
  try {
    RequireMainThread(env);
    Method(Arguments(env, info));
  } catch (const PendingJsException&) {
  } catch (const std::exception& error) {
    if (dynamic_cast<const TypeError*>(&error))
      napi_throw_type_error(env, nullptr, error.what());
    else
      napi_throw_error(env, nullptr, error.what());
  }
  return nullptr;
}

napi_value InitModule(napi_env env, napi_value exports) {
  const std::pair<const char*, napi_callback> methods[] = {
      {"addEventListener", Guarded<AddEventListener>},
      {"removeEventListener", Guarded<RemoveEventListener>},
      {"postMessage", Guarded<PostMessage>},
      {"shutdown", Guarded<Shutdown>},
  };
  for (const auto& [name, method] : methods) {
    napi_value function = nullptr;
    if (napi_create_function(env, name, NAPI_AUTO_LENGTH, method, nullptr, &function) != napi_ok ||
        napi_set_named_property(env, exports, name, function) != napi_ok)
      return nullptr;
  }
  return exports;
}

}  // namespace
}  // namespace velmora

// Node calls this at each load of the file, also at a second one in the same process, as test runners do.
NAPI_MODULE_INIT() {
  return velmora::InitModule(env, exports);
}
