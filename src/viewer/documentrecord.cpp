/*
 * Tracks which pages of a downloaded document have arrived and answers the requests that wait for
 * the others. A process-wide table leads from a library document to its record, from Enter until
 * Leave. The downloader's callbacks update the page state, reply to waiters and give the queue's
 * parked requests another try, while IsPageReady, RequirePage and Hint read that state and ask for
 * pages. FetchPageTree must run before Start, which takes the page count from it.
 */
#include "viewer/documentrecord.h"

#include "common/holders.h"
#include "corvex/lock.h"
#include "corvex/pagetree.h"
#include "viewer/pageentries.h"
#include "viewer/pagesnotifier.h"

namespace velmora {
namespace {

using namespace Common;

struct Records {
  std::mutex mutex;
  std::unordered_map<VLM_PDFDoc, std::shared_ptr<DocumentRecord>> by_document;
};

Records& TheRecords() {
  static auto* records = new Records;  // The workers outlive the statics.
  return *records;
}

DocumentRecord& RecordOf(void* user_data) {
  return *static_cast<DocumentRecord*>(user_data);
}

}  // namespace

// The shared_ptr is copied under the lock, so the record stays alive for the caller even if Leave
// takes it out of the table right after.
std::shared_ptr<DocumentRecord> DocumentRecord::Find(VLM_PDFDoc doc) {
  std::lock_guard lock(TheRecords().mutex);
  const auto found = TheRecords().by_document.find(doc);
  return found == TheRecords().by_document.end() ? nullptr : found->second;
}

// The callbacks get a bare pointer, so the record must outlive the downloader; DownloadDocument
// sees to that.
VLM_DownloaderCallbacks DocumentRecord::Callbacks() {
  return {.page_downloaded = [](uint32_t page, void* self) { RecordOf(self).OnPageDownloaded(page); },
          .bookmarks_updated = [](void* self) { RecordOf(self).SendEvent("bookmarksUpdated"); },
          .document_complete = [](void* self) { RecordOf(self).OnDocumentComplete(); },
          .error = [](const char* text, void* self) { RecordOf(self).m_instance.SendConsoleError(text); },
          .page_failed = [](uint32_t page, const char* text,
                            void* self) { RecordOf(self).OnPageFailed(page, text); },
          .user_data = this};
}

void DocumentRecord::Enter(const DocHolder& holder, VLM_Downloader downloader) {
  m_doc = holder.doc();
  m_docId = holder.id();
  m_downloader = downloader;
  std::lock_guard lock(TheRecords().mutex);
  // Comes last, so that whoever finds the record sees its document, id and downloader already set.
  TheRecords().by_document[m_doc] = shared_from_this();
}

void DocumentRecord::Leave() {
  // Taking both in one step cannot deadlock with Withdraw, which locks a record while it holds the
  // table's mutex.
  std::scoped_lock lock(TheRecords().mutex, m_mutex);
  TheRecords().by_document.erase(m_doc);
  // The downloader still exists at this point; from here on its callbacks send no more events.
  m_deleted = true;
  for (const auto& [page, waiters] : std::exchange(m_waiters, {})) {
    for (const WorkerVar& callback_id : waiters) m_instance.SendCancelled(callback_id);
  }
}

void DocumentRecord::FetchPageTree() {
  const int32_t page_count = Get(VLM_DownloaderFetchPageTree, m_downloader);
  std::lock_guard lock(m_mutex);
  // Page numbers start at 1, so slot 0 stays unused: 10 pages need 11 slots. A second call keeps
  // the marks already made.
  if (m_downloaded.empty()) m_downloaded.resize(page_count + 1);
}

void DocumentRecord::Start() {
  std::unique_lock lock(m_mutex);
  const auto page_count = static_cast<int32_t>(m_downloaded.size() - 1);
  // Released here because RequeueParked must not be called under m_mutex.
  lock.unlock();
  Check(VLM_DownloaderStart(m_downloader, page_count));
  m_instance.document_queue().RequeueParked(m_docId);
}

void DocumentRecord::RequestPages(const std::vector<int32_t>& pages) {
  Check(VLM_DownloaderRequestPages(m_downloader, {pages.data(), pages.size()}));
}

bool DocumentRecord::IsPageReady(double page) {
  std::lock_guard lock(m_mutex);
  if (m_complete) return true;
  // The range is tested while the number is still a double, so NaN or a negative value never
  // becomes an index. With 10 pages, 10 is looked up and requested, while 11 takes the other
  // branch. Before FetchPageTree neither applies, and the answer is just false.
  if (page >= 1 && page < m_downloaded.size()) {
    if (m_downloaded[page]) return true;
    RequestPages({static_cast<int32_t>(page)});
  } else if (!m_downloaded.empty()) {
    // A page that the file does not have waits for the end of the download, so there must be one.
    Check(VLM_DownloaderTriggerFullDownload(m_downloader));
  }
  return false;
}

void DocumentRecord::RequirePage(const CommandContext& request, uint32_t page) {
  std::lock_guard lock(m_mutex);
  // After Leave nobody would answer a new waiter, so a request that found the record just before
  // gets its reply now.
  if (m_complete || m_deleted) return request.Reply(WorkerDictionary());
  if (page == 0 || page >= m_downloaded.size()) {
    WorkerDictionary error = MakeError(
        "ArgumentsError", "Invalid page number passed to PDFDoc.RequirePage: " + std::to_string(page));
    error.set("docId", request.data.get("docId"));
    return m_instance.SendError(error, request.callback_id);
  }
  if (m_downloaded[page]) return request.Reply(WorkerDictionary());
  RequestPages({static_cast<int32_t>(page)});
  // Still under the lock that covered the check, so the page cannot arrive unnoticed in between.
  m_waiters[page].push_back(request.callback_id);
}

void DocumentRecord::Withdraw(double callback_id) {
  std::lock_guard lock(TheRecords().mutex);
  for (const auto& [doc, record] : TheRecords().by_document) {
    std::lock_guard record_lock(record->m_mutex);
    for (auto& [page, waiters] : record->m_waiters)
      std::erase_if(waiters, [&](const WorkerVar& waiting) { return waiting.as_double() == callback_id; });
    // Hint asks for each page that has an entry here, so an empty list must not stay behind.
    std::erase_if(record->m_waiters, [](const auto& entry) { return entry.second.empty(); });
  }
}

void DocumentRecord::Hint(std::vector<int32_t> pages) {
  std::lock_guard lock(m_mutex);
  for (const auto& [page, waiters] : m_waiters) pages.push_back(page);
  RequestPages(pages);
}

void DocumentRecord::OnPageDownloaded(uint32_t page) {
  {
    std::lock_guard lock(m_mutex);
    if (page >= m_downloaded.size()) return;
    m_downloaded[page] = true;
    // Taking the entry out of the map means that a waiter is answered once, even if the page is
    // reported again.
    if (const auto waiters = m_waiters.extract(page)) {
      for (const WorkerVar& callback_id : waiters.mapped())
        m_instance.SendReply(WorkerDictionary(), callback_id);
    }
  }
  AddDownloadedPage(shared_from_this(), page);
  m_instance.document_queue().RequeueParked(m_docId);
}

void DocumentRecord::OnDocumentComplete() {
  {
    std::lock_guard lock(m_mutex);
    // Set before the requeue, so that the parked requests find their pages ready when they are
    // tried again.
    m_complete = true;
  }
  SendEvent("documentComplete");
  m_instance.document_queue().RequeueParked(m_docId);
}

void DocumentRecord::OnPageFailed(uint32_t page, const char* message) {
  const WorkerDictionary error = MakeError("PagewrightError", message);
  // Done before m_mutex is taken, as the queue demands. The callback sends the error itself and
  // returns true for a request that is to go.
  m_instance.document_queue().DropParked(m_docId, [&](const Request& request) {
    if (request.DrawnPage() != page) return false;
    m_instance.SendError(error, request.callback_id);
    return true;
  });
  std::lock_guard lock(m_mutex);
  if (const auto waiters = m_waiters.extract(page)) {
    for (const WorkerVar& callback_id : waiters.mapped()) m_instance.SendError(error, callback_id);
  }
}

void DocumentRecord::SendEvent(const char* type, const WorkerDictionary& data) {
  std::lock_guard lock(m_mutex);
  if (!m_deleted) m_instance.SendEvent(data, type, m_docId);
}

bool DocumentRecord::SendPagesDownloaded(const std::set<uint32_t>& pages) {
  if (!Get(VLM_PDFDocTryLockRead, m_doc)) return false;
  const Holder<VLM_PDFDoc, VLM_PDFDocUnlockRead> lock(m_doc);
  WorkerDictionary entries;
  for (const uint32_t number : pages) {
    const VLM_Page page = Get(VLM_PDFDocGetPage, m_doc, number);
    // The numbers rise, so the first one without a page ends the loop; the entries collected so
    // far are still sent.
    if (!page) break;
    WorkerDictionary entry = PageEntry(page);
    entry.set("contentChanged", true);
    entries.set(std::to_string(number), entry);
  }
  SendEvent("pagesDownloaded", {{"pageDimensions", entries}});
  return true;
}

}  // namespace velmora
