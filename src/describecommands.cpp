// A module for the project's own scripts and tests: it exports the signature of every library command.
#include <node.h>

#include "customcommands/customcommands.h"
#include "node.js/workervarconvert.h"
#include "sharedcommands/sharedcommands.h"

namespace velmora {
namespace {

WorkerArray Describe(const std::vector<std::pair<std::string, std::string>>& parts) {
  WorkerArray list;
  for (const auto& [key, kind] : parts) list.push_back(WorkerDictionary{{"key", key}, {"kind", kind}});
  return list;
}

void InitModule(v8::Local<v8::Object> exports, v8::Local<v8::Value>, void*) {
  CommandTable table;
  RegisterSharedCommands(table);
  RegisterCustomCommands(table);
  WorkerArray commands;
  for (const CommandTable::Row& row : table.rows()) {
    const Signature signature = row.Describe();
    commands.push_back(WorkerDictionary{{"name", row.name},
                                        {"arguments", Describe(signature.arguments)},
                                        {"results", Describe(signature.results)},
                                        {"result", signature.result}});
  }
  v8::Isolate* isolate = v8::Isolate::GetCurrent();
  exports->Set(isolate->GetCurrentContext(), ToV8Value(isolate, "commands"), ToV8Value(isolate, commands))
      .Check();
}

}  // namespace
}  // namespace velmora

NODE_MODULE(describe, velmora::InitModule)
