/*
 * Hands out document ids and keeps the open documents under them, with one mutex over the map. A
 * lookup returns a shared holder, so its user keeps the document alive even after the entry is
 * gone. Removal drops only the table's own reference.
 */
#include "pagewright/documenttable.h"

#include <algorithm>
#include <atomic>

#include "common/exception.h"
#include "common/handlestring.h"

namespace velmora {
namespace {

// Atomic, since holders take their ids outside the table's lock. The first holder gets
// kFirstDocumentId itself, the next one more.
std::atomic<int64_t> g_nextId = kFirstDocumentId;

[[noreturn]] void FailNotFound() {
  throw Common::Exception("count", "GetDocReference: Document id could not be found");
}

}  // namespace

DocHolder::DocHolder(VLM_PDFDoc doc) : m_id(g_nextId++), m_doc(doc) {}

bool IsHexString(const WorkerVar& value) {
  // Accepts "1aF", but refuses an empty string, a sign and a "0x" prefix, whose x is no digit.
  return value.is_string() && !value.as_string().empty() &&
         value.as_string().find_first_not_of("0123456789abcdefABCDEF") == std::string::npos;
}

void DocumentTable::Add(std::shared_ptr<DocHolder> holder) {
  std::lock_guard lock(m_liveDocsMutex);
  m_liveDocs[holder->id()] = holder;
}

std::shared_ptr<DocHolder> DocumentTable::GetDocReference(const WorkerVar& doc_id) const {
  if (!IsHexString(doc_id)) {
    throw Common::Exception("false",
                            "GetDocReference: Invalid data type with which to get a document reference.");
  }
  std::lock_guard lock(m_liveDocsMutex);
  const auto found = m_liveDocs.find(ParseHexPointer(doc_id.as_string()));
  if (found == m_liveDocs.end()) FailNotFound();
  return found->second;
}

void DocumentTable::Remove(int64_t id) {
  // Outlives the lock, since the holder may close its document.
  decltype(m_liveDocs)::node_type removed;
  std::lock_guard lock(m_liveDocsMutex);
  removed = m_liveDocs.extract(id);
  if (!removed) FailNotFound();
}

void DocumentTable::StopDownload(int64_t id) {
  std::lock_guard lock(m_liveDocsMutex);
  // Runs under the lock, so an override must not call back into the table, whose mutex is not
  // recursive.
  if (const auto found = m_liveDocs.find(id); found != m_liveDocs.end()) found->second->StopDownload();
}

bool DocumentTable::HasDownloads() const {
  std::lock_guard lock(m_liveDocsMutex);
  return std::ranges::any_of(m_liveDocs, [](const auto& entry) { return entry.second->IsDownload(); });
}

}  // namespace velmora
