#pragma once

#include <memory>
#include <mutex>
#include <unordered_map>

#include "corvex/types.h"
#include "workervar/workervar.h"

namespace velmora {

// A document that the viewer has open. It is shared, so the document lives until its last user is done.
class DocHolder {
 public:
  virtual ~DocHolder() = default;

  // The number behind "docId"; it never names a second document.
  int64_t id() const { return m_id; }
  VLM_PDFDoc doc() const { return m_doc; }
  // False while the page, counted from 1, is still being downloaded.
  virtual bool IsPageReady(double /*page*/) const { return true; }
  virtual bool IsDownload() const { return false; }
  // Ends the waits for its bytes, and does not wait itself.
  virtual void StopDownload() {}

 protected:
  explicit DocHolder(VLM_PDFDoc doc);

 private:
  int64_t m_id;
  VLM_PDFDoc m_doc;
};

bool IsHexString(const WorkerVar& value);

class DocumentTable {
 public:
  void Add(std::shared_ptr<DocHolder> holder);
  // Throws for an id that is malformed or names no live document.
  std::shared_ptr<DocHolder> GetDocReference(const WorkerVar& doc_id) const;
  // Throws as GetDocReference does, so that of two deletions exactly one succeeds.
  void Remove(int64_t id);
  // Does nothing for an id that names no download.
  void StopDownload(int64_t id);
  bool HasDownloads() const;

 private:
  mutable std::mutex m_liveDocsMutex;
  std::unordered_map<int64_t, std::shared_ptr<DocHolder>> m_liveDocs;
};

}  // namespace velmora
