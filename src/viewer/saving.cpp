// Bringing a document up to date with what the viewer holds, and saving it.
#include "viewer/saving.h"

#include "common/codec.h"
#include "viewer/opendocument.h"
#include "viewer/pageentries.h"
#include "viewer/viewer.h"

namespace velmora {
namespace {

using namespace Common;

void SaveDocAs(const CommandContext& request) {
  const VLM_PDFDoc doc = request.document().doc();
  const UStringHolder path = MakeUString(request.data.get("filePath").as_string());
  Check(VLM_PDFDocSave(doc, path, VLM_SAVE_DROP_UNUSED));
  request.Reply(WorkerDictionary{{"status", "OK"}});
}

}  // namespace

void SaveDocument(const CommandContext& request, VLM_PDFDoc doc, const WorkerDictionary& options) {
  const WorkerVar& path = options.get("filePath");
  if (!path.is_undefined() && !path.is_string()) throw CheckFailure("filePath.is_string()");
  const WorkerVar& given_flags = options.get("flags");
  const uint32_t flags =
      given_flags.is_undefined() ? uint32_t{VLM_SAVE_DROP_UNUSED} : Decode<uint32_t>(given_flags);

  WorkerDictionary reply;
  if (path.is_string()) {
    Check(VLM_PDFDocSave(doc, MakeUString(path.as_string()), flags));
  } else {
    reply.set("fileData", EncodeBytes(Get(VLM_PDFDocSaveMemoryBuffer, doc, flags)));
  }
  if ((flags & VLM_SAVE_LINEARIZE) && request.holder && request.holder->doc() == doc)
    SendPagesRenamed(request.instance, *request.holder);
  request.Reply(reply);
}

void RegisterSavingCommands(PagewrightInstance& instance) {
  instance.AddDocWriteCommand("SaveDoc", [](const CommandContext& request) {
    SaveDocument(request, request.document().doc(), request.data);
  });
  instance.AddDocWriteCommand("SaveDocAs", SaveDocAs);
}

}  // namespace velmora
