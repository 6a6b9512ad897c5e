// A module for the project's own scripts and tests: it exports the signature of every library command.
#include "customcommands/customcommands.h"
#include "node.js/workervarconvert.h"
#include "sharedcommands/sharedcommands.h"

namespace velmora {
namespace {

// Keeps the order of the parts and makes each pair a dictionary of its own, so equal keys would
// both stay in the list.
WorkerArray Describe(const std::vector<std::pair<std::string, std::string>>& parts) {
  WorkerArray list;
  for (const auto& [key, kind] : parts) list.push_back(WorkerDictionary{{"key", key}, {"kind", kind}});
  return list;
}

napi_value InitModule(napi_env env, napi_value exports) {
  CommandTable table;
  RegisterSharedCommands(table);
  RegisterCustomCommands(table);
  // The whole list is built as worker values first and converted to JavaScript in one step below.
  WorkerArray commands;
  for (const CommandTable::Row& row : table.rows()) {
    const Signature signature = row.Describe();
    commands.push_back(WorkerDictionary{{"name", row.name},
                                        {"arguments", Describe(signature.arguments)},
                                        {"results", Describe(signature.results)},
                                        {"result", signature.result}});
  }
  try {
    // PendingJsException does not derive from std::exception and so has its own handler, which
    // leaves JavaScript's exception pending for Node to throw. Other failures have none pending
    // yet, so one is made from their text.
    Check(env, napi_set_named_property(env, exports, "commands", ToJsValue(env, commands)));
  } catch (const PendingJsException&) {
  } catch (const std::exception& error) {
    napi_throw_error(env, nullptr, error.what());
  }
  return exports;
}

}  // namespace
}  // namespace velmora

NAPI_MODULE_INIT() {
  return velmora::InitModule(env, exports);
}
