// Starting the library, cancelling, and the commands that a viewer sends but that need no work here.
#include "common/codec.h"
#include "corvex/library.h"
#include "viewer/viewer.h"

namespace velmora {
namespace {

using namespace Common;

void StartLibrary(const WorkerDictionary& data) {
  const WorkerVar& configuration = data.get("json_str");
  Check(VLM_CorvexInitializeEx(configuration.is_string() ? configuration.as_string().c_str() : ""));
}

// Fonts, character maps and colour profiles are compiled into the engine, so "array" is only checked.
void LoadRes(const CommandContext& request) {
  if (request.data.has("array")) Decode<VLM_Bytes>(request.data.get("array"));
  StartLibrary(request.data);
  request.Reply(WorkerDictionary());
}

void LoadResFromPath(const CommandContext& request) {
  if (request.data.has("path"))
    Get(VLM_CorvexSetResourcesPath, MakeUString(request.data.get("path").as_string()));
  if (const WorkerVar& given = request.data.get("options"); given.is_dictionary()) {
    const WorkerDictionary options(given);
    if (options.has("persistentCachePath")) {
      Check(VLM_CorvexSetPersistentCachePath(MakeUString(options.get("persistentCachePath").as_string())));
    }
  }
  StartLibrary(request.data);
  request.Reply(WorkerDictionary());
}

}  // namespace

void RegisterRuntimeCommands(PagewrightInstance& instance) {
  instance.AddImmediateCommand("LoadRes", LoadRes);
  instance.AddImmediateCommand("LoadResFromPath", LoadResFromPath);
  instance.AddImmediateCommand("actionCancel", [](const CommandContext& request) {
    request.instance.document_queue().CancelByCallbackId(request.data.get("callbackId"));
  });
  for (const char* name : {"BeginOperation", "FinishOperation"}) {
    instance.AddCommand(name, [](const CommandContext& request) { request.Reply(); });
  }
  instance.AddDocWriteCommand("DocumentPreviewCacheGet", [](const CommandContext& request) {
    request.Refuse("InvalidCall", "GetDocumentPreviewCache command is not enabled.");
  });
}

}  // namespace velmora
