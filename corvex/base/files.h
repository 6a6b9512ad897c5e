#pragma once

#include <sys/types.h>

#include <cstdint>

#include <optional>
#include <string>
#include <utility>

#include "base/strings.h"

namespace corvex {

// Only regular files are read, since a device or a pipe might never end.
class FileReader {
 public:
  explicit FileReader(const std::string& path);
  ~FileReader();
  FileReader(const FileReader&) = delete;

  size_t size() const { return m_size; }
  // Fewer bytes only at the end of the file.
  Bytes Read(size_t offset, size_t count) const;
  // Whether something has written to it since it was opened.
  bool HasChanged() const;

 private:
  std::string m_path;
  int m_descriptor;
  size_t m_size;
  int64_t m_modified;
};

Bytes ReadFile(const std::string& path);

// Writes beside the target and renames over it, so that the path holds the old file or the whole new one,
// even after a crash. The new file keeps the old one's mode, and its owner where the process may set that;
// other hard links to the old file keep the old content. A draft that only its user can read is all that a
// process that dies leaves behind, and the next save into that folder removes it.
class FileWriter {
 public:
  explicit FileWriter(const std::string& path);
  // Removes what was written unless it was committed.
  ~FileWriter();
  FileWriter(const FileWriter&) = delete;

  void Write(ByteView bytes);
  void Commit();

 private:
  [[noreturn]] void FailWithErrno() const;

  std::string m_path;
  std::string m_draft;
  int m_descriptor = -1;
  // Bytes written, and those of them handed to the disk already.
  uint64_t m_written = 0, m_flushing = 0;
  // What the new file is to have.
  mode_t m_mode;
  std::optional<std::pair<uid_t, gid_t>> m_owner;
};

void WriteFile(const std::string& path, ByteView bytes);

// Removes the drafts of the saves in flight, once the library is terminated: they then fail, and their
// targets keep the old files. For a process that ends while other threads save.
void AbandonDrafts();

// A folder that only this user can enter; it goes, with all in it, when the object does.
class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;

  const std::string& path() const { return m_path; }
  std::string operator/(std::string_view name) const { return Concat(m_path, '/', name); }

 private:
  std::string m_path;
};

}  // namespace corvex
