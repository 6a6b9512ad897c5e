#pragma once

#include <map>
#include <set>

#include "corvex/download.h"
#include "pagewright/pagewright.h"

namespace velmora {

// Which pages of a download have arrived, and who waits for the others. It hears the downloader's callbacks.
class DocumentRecord : public std::enable_shared_from_this<DocumentRecord> {
 public:
  explicit DocumentRecord(PagewrightInstance& instance) : m_instance(instance) {}

  // Null for a document that is not being downloaded.
  static std::shared_ptr<DocumentRecord> Find(VLM_PDFDoc doc);

  VLM_DownloaderCallbacks Callbacks();
  // Between these two it can be found, and sends events under the holder's id.
  void Enter(const DocHolder& holder, VLM_Downloader downloader);
  void Leave();

  VLM_Downloader downloader() const { return m_downloader; }
  // Fetches what the page entries need, once the document can be read.
  void FetchPageTree();
  // Lets the pages come, once the client knows the document.
  void Start();

  // Asks for the page if it is not.
  bool IsPageReady(double page);
  // Answers the request when the page is there.
  void RequirePage(const CommandContext& request, uint32_t page);
  // Forgets a request of RequirePage that the client withdrew, so that it gets no answer.
  static void Withdraw(double callback_id);
  // Asks for these pages, and then for those that somebody waits for.
  void Hint(std::vector<int32_t> pages);

  // False while the document is locked.
  bool SendPagesDownloaded(const std::set<uint32_t>& pages);

 private:
  void OnPageDownloaded(uint32_t page);
  void OnDocumentComplete();
  void OnPageFailed(uint32_t page, const char* message);
  void SendEvent(const char* type, const WorkerDictionary& data = {});
  void RequestPages(const std::vector<int32_t>& pages);

  PagewrightInstance& m_instance;
  // Constant from Enter on.
  VLM_PDFDoc m_doc = nullptr;
  VLM_Downloader m_downloader = nullptr;
  std::atomic<int64_t> m_docId = 0;

  // The gate takes it under the queue's lock, so the queue is never called while it is held.
  std::mutex m_mutex;
  // By page number; empty until the document can be read.
  std::vector<bool> m_downloaded;
  // The callback ids of the requests that wait for each page.
  std::map<uint32_t, std::vector<WorkerVar>> m_waiters;
  bool m_complete = false, m_deleted = false;
};

}  // namespace velmora
