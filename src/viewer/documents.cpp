// Opening and deleting the viewer's documents.
#include <algorithm>

#include "common/codec.h"
#include "common/doclock.h"
#include "corvex/security.h"
#include "viewer/download.h"
#include "viewer/pageentries.h"
#include "viewer/pictures.h"
#include "viewer/viewer.h"

namespace velmora {
namespace {

using namespace Common;

// No extension at all counts as PDF; any other than "pdf" counts as an image.
bool IsImageExtension(const WorkerVar& given) {
  if (given.is_undefined()) return false;
  // starts_with gives 1 or 0, which is where substr begins, so ".PDF" and "PDF" both end up as
  // "pdf" below.
  std::string extension = given.as_string().substr(given.as_string().starts_with('.'));
  std::ranges::transform(extension, extension.begin(),
                         [](unsigned char letter) { return std::tolower(letter); });
  return extension != "pdf";
}

// A string is taken as a file path and an array buffer as the file's bytes. The type is tested
// before the image branch, so it holds for images too.
PDFDocHolder CreateLocalDoc(const WorkerDictionary& data, bool is_image) {
  const WorkerVar& value = data.get("value");
  if (!value.is_array_buffer() && !value.is_string())
    throw Exception("false", "CreateDoc: Invalid data type with which to create a document.");
  if (is_image) return CreateImageDocument(data);
  return PDFDocHolder(value.is_string() ? Get(VLM_PDFDocCreateFromUFilePath, MakeUString(value.as_string()))
                                        : Get(VLM_PDFDocCreateFromBuffer, DecodeBytes(value)));
}

std::shared_ptr<DocHolder> CreateDoc(const CommandContext& request) {
  const WorkerDictionary& data = request.data;
  const bool is_image = IsImageExtension(data.get("extension"));
  const bool minimum = data.get("shouldUseMinimumDownloads").as_bool();
  // A dictionary describes a download, with its URL and size; other values are opened on the spot
  // by CreateLocalDoc.
  if (data.get("value").is_dictionary()) {
    if (is_image) throw Exception("!is_image", "CreateDoc: Only a PDF file can be downloaded.");
    return OpenDownload(request.instance, WorkerDictionary(data.get("value")), minimum);
  }
  PDFDocHolder created = CreateLocalDoc(data, is_image);
  const auto document = std::make_shared<OpenDocument>(created);
  // Until OpenDocument is built, `created` destroys the document on a throw. Afterwards it must
  // let go, or the document would be destroyed twice.
  created.release();
  return document;
}

// Calls `reply` with the page entries of a document that has just become readable. The pages of a download
// start to come after that, so that the client knows the id in their events.
void AnnouncePages(VLM_PDFDoc doc, const std::function<void(const WorkerVar&)>& reply) {
  const auto download = DocumentRecord::Find(doc);
  // Must precede Start, which needs the page count. A document without a record just gets its
  // reply.
  if (download) download->FetchPageTree();
  reply(PageDimensions(doc));
  if (download) download->Start();
}

// The last step of opening, so that a failure leaves nothing behind under an id that the client never learns.
std::string Enter(const CommandContext& request, std::shared_ptr<DocHolder> document) {
  // Read first, since the document is moved away in the next step.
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
  // Read before an OpenDocument exists: if this throws, nothing has taken ownership yet, and
  // nothing gets destroyed.
  const WorkerVar pages = PageDimensions(doc);
  request.Reply(WorkerDictionary{{"docId", Enter(request, std::make_shared<OpenDocument>(doc))},
                                 {"pageDimensions", pages}});
}

void OpenFile(const CommandContext& request) {
  const WorkerVar& type = request.data.get("type");
  if (type.is_string() && type.as_string() == "id") return WrapDocument(request);
  if (request.data.has("customHandlerId"))
    VLM_CorvexAddVelmoraCustomHandler(Decode<uint32_t>(request.data.get("customHandlerId")));
  const auto document = CreateDoc(request);
  // A document that needs a password is still entered, and its id travels in the error, so that
  // the client can name it in UpdatePassword. Its pages are announced there instead of here.
  if (!Get(VLM_PDFDocInitSecurityHandler, document->doc())) {
    WorkerDictionary error = MakeError("NeedsPassword", "This document requires a password");
    error.set("docId", Enter(request, document));
    return request.instance.SendError(error, request.callback_id);
  }
  AnnouncePages(document->doc(), [&](const WorkerVar& pages) {
    // Enter runs inside the callback, after the page entries were read. If reading them throws,
    // the last reference goes away here and the table stays unchanged.
    request.Reply(WorkerDictionary{{"docId", Enter(request, document)}, {"pageDimensions", pages}});
  });
}

void UpdatePassword(const CommandContext& request) {
  const VLM_PDFDoc doc = request.document().doc();
  const bool success = Get(VLM_PDFDocInitStdSecurityHandlerUString, doc,
                           MakeUString(request.data.get("password").as_string()));
  // A wrong password is a normal reply and not an error; the document stays in the table, and the
  // client may try again under the same id.
  if (!success) return request.Reply(WorkerDictionary{{"success", false}});
  AnnouncePages(doc, [&](const WorkerVar& pages) {
    request.Reply(WorkerDictionary{{"success", true}, {"pageDimensions", pages}});
  });
}

void DeleteDocument(const CommandContext& request) {
  PagewrightInstance& instance = request.instance;
  // Keeps the number and drops the reference at the end of the statement, so that this function
  // does not hold the document open past Remove.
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
  instance.AddDocDeleteCommand("DeleteDocument", DeleteDocument);
  // Replies with the library's own handle. If it comes back to OpenFile with type "id",
  // WrapDocument makes a second OpenDocument for the same document, and the two share ownership.
  instance.AddCommand("GetPDFDoc", [](const CommandContext& request) {
    request.Reply(Encode(request.instance.documents().GetDocReference(request.data.get("docId"))->doc()));
  });
}

}  // namespace velmora
