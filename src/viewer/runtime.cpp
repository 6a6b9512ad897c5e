// Starting and setting up the library, cancelling, and the commands that a viewer sends but that need no work
// here.
#include "common/codec.h"
#include "corvex/colorspace.h"
#include "corvex/library.h"
#include "corvex/webfonts.h"
#include "viewer/documentrecord.h"
#include "viewer/viewer.h"

namespace velmora {
namespace {

using namespace Common;

void StartLibrary(const WorkerDictionary& data) {
  const WorkerVar& configuration = data.get("json_str");
  Check(VLM_CorvexInitializeEx(configuration.is_string() ? DecodeCString(configuration) : ""));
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

// These two answer only a failure.
void SetColorManagement(const CommandContext& request) {
  constexpr int32_t kOn = 0, kOff = 2;
  Check(VLM_CorvexSetColorManagement(request.data.get("value").as_bool() ? kOn : kOff));
}

void SetCustomFontUrl(const CommandContext& request) {
  Check(VLM_WebFontDownloaderSetCustomWebFontURL(MakeUString(request.data.get("fontURL").as_string())));
}

}  // namespace

void RegisterRuntimeCommands(PagewrightInstance& instance) {
  instance.AddImmediateCommand("LoadRes", LoadRes);
  instance.AddImmediateCommand("LoadResFromPath", LoadResFromPath);
  instance.AddDocReadCommand("SetColorManagement", SetColorManagement);
  instance.AddDocReadCommand("SetCustomFontURL", SetCustomFontUrl);
  instance.AddImmediateCommand("actionCancel", [](const CommandContext& request) {
    // A callback id names one request: the library queue is asked only where the documents' queue has none.
    if (!request.instance.document_queue().CancelByCallbackId(request.data.get("callbackId")))
      request.instance.library_queue().CancelByCallbackId(request.data.get("callbackId"));
    DocumentRecord::Withdraw(request.data.get("callbackId").as_double());
  });
  for (const char* name : {"BeginOperation", "FinishOperation"}) {
    instance.AddCommand(name, [](const CommandContext& request) { request.Reply(); });
  }
  instance.AddDocWriteCommand("DocumentPreviewCacheGet", [](const CommandContext& request) {
    request.Refuse("InvalidCall", "GetDocumentPreviewCache command is not enabled.");
  });
}

}  // namespace velmora
