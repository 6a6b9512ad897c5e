// Documents that are opened from a URL, and the commands that steer their download.
#include "viewer/download.h"

#include "common/codec.h"
#include "viewer/viewer.h"

namespace velmora {
namespace {

using namespace Common;
using DownloaderHolder = Holder<VLM_Downloader, VLM_DownloaderDestroy>;

// Ties the record and the downloader to the life of the document, so that dropping the last
// reference also ends the download.
class DownloadDocument final : public OpenDocument {
 public:
  DownloadDocument(VLM_PDFDoc doc, std::shared_ptr<DocumentRecord> record, DownloaderHolder&& downloader)
      : OpenDocument(doc), m_record(std::move(record)), m_downloader(std::move(downloader)) {
    m_record->Enter(*this, m_downloader);
  }
  // The end runs in a fixed order: Leave cancels the waiters and silences the record, then the
  // downloader is destroyed, then the record is let go, and last the base class gives up the
  // library document.
  ~DownloadDocument() override { m_record->Leave(); }

  bool IsPageReady(double page) const override { return m_record->IsPageReady(page); }
  bool IsDownload() const override { return true; }
  void StopDownload() override { VLM_DownloaderStop(m_downloader); }

 private:
  std::shared_ptr<DocumentRecord> m_record;
  // It ends first, since it calls the record.
  DownloaderHolder m_downloader;
};

void SetCustomHeaders(VLM_Downloader downloader, const WorkerDictionary& headers) {
  std::vector<const char*> names, values;
  // Both lists grow in step, so a name and its value share an index.
  for (const auto& [name, value] : headers.entries()) {
    names.push_back(DecodeCString(name));
    values.push_back(DecodeCString(value));
  }
  Check(VLM_DownloaderSetHeaders(downloader, {names.data(), names.size()}, {values.data(), values.size()}));
}

// A document that is not a download ignores the hint but still gets its reply.
void DownloaderHint(const CommandContext& request) {
  const auto record = DocumentRecord::Find(request.document().doc());
  const WorkerDictionary hint(request.data.get("hint"));
  const int32_t current_page = hint.get("currentPage").as_int();
  std::vector<int32_t> pages;
  if (hint.has("visiblePages")) {
    // The client counts visible pages from 0 and the downloader from 1, so index 0 asks for page
    // 1. currentPage is passed on without such a shift.
    for (const WorkerVar& index : WorkerArray(hint.get("visiblePages")))
      pages.push_back(WorkerVar(index.as_double() + 1).as_int());
  }
  if (record && hint.has("currentPage"))
    Check(VLM_DownloaderSetCurrentPage(record->downloader(), current_page));
  if (record && hint.has("visiblePages")) record->Hint(pages);
  request.Reply(WorkerDictionary());
}

void RequirePage(const CommandContext& request, VLM_PDFDoc doc) {
  const auto page = Decode<uint32_t>(request.data.get("pageNum"));
  // The record replies itself, at once or when the page arrives, so there must be no second reply
  // here. Without a record there is nothing to wait for.
  if (const auto record = DocumentRecord::Find(doc)) return record->RequirePage(request, page);
  Get(VLM_PDFDocIsModified, doc);  // Refuses what is no document.
  request.Reply(WorkerDictionary());
}

void TriggerFullDownload(const CommandContext& request) {
  // The reply only confirms the request; the end of the download is told by the documentComplete
  // event.
  if (const auto record = DocumentRecord::Find(request.document().doc()))
    Check(VLM_DownloaderTriggerFullDownload(record->downloader()));
  request.Reply(WorkerDictionary());
}

void IsLinearized(const CommandContext& request) {
  const auto record = DocumentRecord::Find(request.document().doc());
  // The test of `record` comes first, so a document that is not a download gives false.
  request.Reply(record && Get(VLM_DownloaderIsLinearizationValid, record->downloader()));
}

void UpdateCustomHeader(const CommandContext& request) {
  const auto record = DocumentRecord::Find(request.document().doc());
  const WorkerVar& headers = request.data.get("customHeader");
  // Tested before the record, so a wrong type is an error even for a document that has no
  // download.
  if (!headers.is_dictionary())
    return request.instance.SendError("Received a custom header with Unknown Type", request.callback_id);
  if (record) SetCustomHeaders(record->downloader(), WorkerDictionary(headers));
  request.Reply();
}

}  // namespace

std::shared_ptr<DocHolder> OpenDownload(PagewrightInstance& instance, const WorkerDictionary& source,
                                        bool minimum) {
  const UStringHolder url = MakeUString(source.get("url").as_string());
  // Written as a negation so that NaN is refused along with 0 and fractions below 1.
  if (!(source.get("size").as_double() >= 1))
    throw Exception("file_size > 0", "Downloader cannot be used with file size of zero.");
  source.get("withCredentials").as_bool();  // Only checked, since there are no cookies to send.

  // Made first, since the downloader needs the callbacks at its creation. It enters the table only
  // when DownloadDocument is built.
  const auto record = std::make_shared<DocumentRecord>(instance);
  const VLM_DownloaderCallbacks callbacks = record->Callbacks();
  DownloaderHolder downloader(
      Get(VLM_DownloaderCreate, url, Decode<size_t>(source.get("size")), minimum, &callbacks));
  // The headers are in place before the document is created from the downloader.
  if (source.has("customHeaders"))
    SetCustomHeaders(downloader, WorkerDictionary(source.get("customHeaders")));
  PDFDocHolder doc(Get(VLM_PDFDocCreateFromDownloader, downloader));
  auto holder = std::make_shared<DownloadDocument>(doc, record, std::move(downloader));
  // The OpenDocument base owns the document now, so the local holder must not destroy it.
  doc.release();
  return holder;
}

void RegisterDownloadCommands(PagewrightInstance& instance) {
  instance.AddDocReadCommand("DownloaderHint", DownloaderHint);
  instance.AddDocReadCommand(
      "RequirePage", [](const CommandContext& request) { RequirePage(request, request.document().doc()); });
  // Here "docId" carries the library document itself and not an id from the table, so it is
  // decoded instead of looked up.
  instance.AddCommand("PDFDoc.RequirePage", [](const CommandContext& request) {
    RequirePage(request, Decode<VLM_PDFDoc>(request.data.get("docId")));
  });
  instance.AddDocReadCommand("TriggerFullDownload", TriggerFullDownload);
  instance.AddDocReadCommand("IsLinearized", IsLinearized);
  instance.AddDocWriteCommand("UpdateCustomHeader", UpdateCustomHeader);
}

}  // namespace velmora
