// A document whose file is still on a server. Whatever reads bytes that are missing waits for them, and fails
// if they do not come.
#pragma once

#include "base/remotefile.h"
#include "sdf/document.h"

namespace corvex {

// Fetches only the cross-reference sections, unless the file needs repair.
DocumentPtr OpenRemoteDocument(std::shared_ptr<RemoteFile> file);

// How often this thread has read bytes that did not come.
size_t FailedRemoteReads();

// What such a document has attached.
class RemoteOrigin final : public Attachment {
 public:
  explicit RemoteOrigin(Document& document) : m_document(document) {}

  const RemoteFile& file() const { return *m_file; }
  // Whether the file on the server is linearized, and has no update.
  bool is_linearized() const { return m_isLinearized; }
  // The bytes that reading an object and its stream takes; empty for one that is not in the file.
  Extent ExtentOf(int number) const;
  // Waits for the whole file, and then checks it as one from a disk is checked when it is opened.
  void Complete();

  void WillChange(int number) override;
  void BeforeSave() override { Complete(); }

 private:
  friend DocumentPtr OpenRemoteDocument(std::shared_ptr<RemoteFile> file);

  Document& m_document;
  std::shared_ptr<RemoteFile> m_file;
  // Where objects begin, in ascending order.
  std::vector<size_t> m_starts;
  bool m_isLinearized = false;
  bool m_mayRepair = true;
};

}  // namespace corvex
