#include "base/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <random>
#include <utility>

#include "base/error.h"

namespace corvex {

namespace fs = std::filesystem;

namespace {

int64_t ModifiedNanoseconds(const struct stat& status) {
  return static_cast<int64_t>(status.st_mtim.tv_sec * uint64_t{1'000'000'000} + status.st_mtim.tv_nsec);
}

}  // namespace

FileReader::FileReader(const std::string& path)
    : m_path(RequireNoNul(path, "The path")),
      m_descriptor(open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK)) {
  if (m_descriptor < 0) Fail("Cannot open ", path, ": ", std::strerror(errno));
  struct stat status;
  if (fstat(m_descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
    close(m_descriptor);
    Fail(path, " is not a regular file");
  }
  m_size = status.st_size;
  m_modified = ModifiedNanoseconds(status);
}

FileReader::~FileReader() {
  close(m_descriptor);
}

Bytes FileReader::Read(size_t offset, size_t count) const {
  Bytes bytes(count, '\0');
  size_t size = 0;
  while (size < count) {
    const ssize_t got =
        TEMP_FAILURE_RETRY(pread(m_descriptor, bytes.data() + size, count - size, offset + size));
    if (got < 0) Fail("Cannot read ", m_path, ": ", std::strerror(errno));
    if (got == 0) break;
    size += got;
  }
  bytes.resize(size);
  return bytes;
}

bool FileReader::HasChanged() const {
  struct stat status;
  return fstat(m_descriptor, &status) != 0 || ModifiedNanoseconds(status) != m_modified;
}

Bytes ReadFile(const std::string& path) {
  const FileReader file(path);
  return file.Read(0, file.size());
}

FileWriter::FileWriter(const std::string& path) : m_path(path) {
  Require(!path.empty(), "The path is empty");
  RequireNoNul(path, "The path");
  struct stat old;
  const bool replaces = stat(path.c_str(), &old) == 0;
  if (replaces) {
    Require(S_ISREG(old.st_mode), path, " is not a regular file");
    m_path = fs::canonical(path);  // A symbolic link stays one.
  }
  m_draft = fs::path(m_path).replace_filename(Concat(".pagewright-", getpid(), '-', std::random_device()()));
  m_descriptor = open(m_draft.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (m_descriptor < 0) FailWithErrno();
  if (replaces) fchmod(m_descriptor, old.st_mode & 0777);
}

FileWriter::~FileWriter() {
  if (m_descriptor >= 0) close(m_descriptor);
  if (!m_draft.empty()) unlink(m_draft.c_str());
}

void FileWriter::Write(ByteView bytes) {
  while (!bytes.empty()) {
    const ssize_t count = TEMP_FAILURE_RETRY(write(m_descriptor, bytes.data(), bytes.size()));
    if (count < 0) FailWithErrno();
    bytes.remove_prefix(count);
  }
}

void FileWriter::Commit() {
  if (close(std::exchange(m_descriptor, -1)) != 0 || rename(m_draft.c_str(), m_path.c_str()) != 0)
    FailWithErrno();
  m_draft.clear();
}

void FileWriter::FailWithErrno() const {
  Fail("Cannot write ", m_path, ": ", std::strerror(errno));
}

void WriteFile(const std::string& path, ByteView bytes) {
  FileWriter file(path);
  file.Write(bytes);
  file.Commit();
}

TempFolder::TempFolder() : m_path(fs::absolute(fs::temp_directory_path()) / "pagewright-XXXXXX") {
  if (!mkdtemp(m_path.data())) Fail("Cannot make a temporary folder: ", std::strerror(errno));
}

TempFolder::~TempFolder() {
  std::error_code ignored;
  fs::remove_all(m_path, ignored);
}

}  // namespace corvex
