#pragma once

#include "workervar/workervar.h"

namespace velmora {

// A file name in a private folder, for a library function that wants a path where the client has bytes.
// The folder goes, with all in it, when the object does.
class ScopedTempFile {
 public:
  // The file does not exist yet. An extension that could name another folder is refused.
  explicit ScopedTempFile(std::string_view name, std::string_view extension = {});
  ~ScopedTempFile();
  ScopedTempFile(const ScopedTempFile&) = delete;

  const std::string& path() const { return m_path; }
  void Write(const WorkerArrayBuffer& bytes) const;
  WorkerArrayBuffer Read() const;

 private:
  std::string m_folder, m_path;
};

}  // namespace velmora
