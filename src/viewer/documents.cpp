// Opening and deleting the viewer's documents.
#include <algorithm>

#include "common/codec.h"
#include "common/doclock.h"
#include "corvex/security.h"
#include "viewer/pageentries.h"
#include "viewer/pictures.h"
#include "viewer/viewer.h"

namespace velmora {
namespace {

using namespace Common;

bool IsImageExtension(const WorkerVar& given) {
  if (given.is_undefined()) return false;
  std::string extension = given.as_string().substr(given.as_string().starts_with('.'));
  std::ranges::transform(extension, extension.begin(),
                         [](unsigned char letter) { return std::tolower(letter); });
  return extension != "pdf";
}

PDFDocHolder CreateDoc(const WorkerDictionary& data) {
  const WorkerVar& value = data.get("value");
  const bool is_image = IsImageExtension(data.get("extension"));
  if (value.is_dictionary()) {
    throw Exception("!value.is_dictionary()", is_image ? "CreateDoc: Only a PDF file can be downloaded."
                                                       : "CreateDoc: Downloading is not available.");
  }
  if (!value.is_array_buffer() && !value.is_string())
    throw Exception("false", "CreateDoc: Invalid data type with which to create a document.");
  if (is_image) return CreateImageDocument(data);
  return PDFDocHolder(value.is_string() ? Get(VLM_PDFDocCreateFromUFilePath, MakeUString(value.as_string()))
                                        : Get(VLM_PDFDocCreateFromBuffer, DecodeBytes(value)));
}

// The last step of opening, so that a failure leaves nothing behind under an id that the client never learns.
std::string Enter(const CommandContext& request, std::shared_ptr<DocHolder> document) {
  const std::string id = ToHexString(document->id());
  request.instance.documents().Add(std::move(document));
  return id;
}

// A failure leaves the library document with the client.
void WrapDocument(const CommandContext& request) {
  const WorkerVar& value = request.data.get("value");
  if (!IsHexString(value)) throw Exception("0", "value cannot be found in OpenFile.");
  const auto doc = Decode<VLM_PDFDoc>(value);
  const DocLock lock(doc, false);
  const WorkerDictionary pages = PageDimensions(doc);
  request.Reply(WorkerDictionary{{"docId", Enter(request, std::make_shared<OpenDocument>(doc))},
                                 {"pageDimensions", pages}});
}

void OpenFile(const CommandContext& request) {
  const WorkerVar& type = request.data.get("type");
  if (type.is_string() && type.as_string() == "id") return WrapDocument(request);
  if (request.data.has("customHandlerId"))
    VLM_CorvexAddVelmoraCustomHandler(Decode<uint32_t>(request.data.get("customHandlerId")));
  PDFDocHolder created = CreateDoc(request.data);
  const auto document = std::make_shared<OpenDocument>(created);
  created.release();
  if (!Get(VLM_PDFDocInitSecurityHandler, document->doc())) {
    WorkerDictionary error = MakeError("NeedsPassword", "This document requires a password");
    error.set("docId", Enter(request, document));
    return request.instance.SendError(error, request.callback_id);
  }
  const WorkerDictionary pages = PageDimensions(document->doc());
  request.Reply(WorkerDictionary{{"docId", Enter(request, document)}, {"pageDimensions", pages}});
}

void UpdatePassword(const CommandContext& request) {
  const VLM_PDFDoc doc = request.document().doc();
  const bool success = Get(VLM_PDFDocInitStdSecurityHandlerUString, doc,
                           MakeUString(request.data.get("password").as_string()));
  WorkerDictionary reply{{"success", success}};
  if (success) reply.set("pageDimensions", PageDimensions(doc));
  request.Reply(reply);
}

void UpdateCustomHeader(const CommandContext& request) {
  request.document();
  if (!request.data.get("customHeader").is_dictionary())
    return request.instance.SendError("Received a custom header with Unknown Type", request.callback_id);
  request.Reply();
}

void DeleteDocument(const CommandContext& request) {
  PagewrightInstance& instance = request.instance;
  const int64_t id = instance.documents().GetDocReference(request.data.get("docId"))->id();
  instance.CancelDocument(id);
  instance.documents().Remove(id);
  // For a request that slipped in between the two.
  instance.CancelDocument(id);
  request.Reply(WorkerDictionary());
}

}  // namespace

void RegisterOpeningCommands(PagewrightInstance& instance) {
  instance.AddDocWriteCommand("NewDoc", OpenFile);
  instance.AddDocWriteCommand("UpdatePassword", UpdatePassword);
  instance.AddDocWriteCommand("UpdateCustomHeader", UpdateCustomHeader);
  instance.AddDocDeleteCommand("DeleteDocument", DeleteDocument);
  instance.AddCommand("GetPDFDoc", [](const CommandContext& request) {
    request.Reply(Encode(request.instance.documents().GetDocReference(request.data.get("docId"))->doc()));
  });
  instance.AddDocReadCommand("IsLinearized", [](const CommandContext& request) {
    request.Reply(request.document().IsLinearizedDownload());
  });
}

}  // namespace velmora
