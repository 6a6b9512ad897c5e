#include "base/files.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <deque>
#include <filesystem>
#include <mutex>
#include <random>
#include <thread>
#include <utility>
#include <vector>

#include "base/error.h"
#include "base/serve.h"

namespace corvex {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kDraftPrefix = ".pagewright-";
constexpr uint64_t kFlushPiece = 4 << 20;

int64_t ModifiedNanoseconds(const struct stat& status) {
  return static_cast<int64_t>(status.st_mtim.tv_sec * uint64_t{1'000'000'000} + status.st_mtim.tv_nsec);
}

// The mode that open() would give a new file. umask() cannot be read without being changed, which would race
// with the other threads.
mode_t NewFileMode() {
  mode_t mask = 022;
  if (FILE* status = std::fopen("/proc/self/status", "re")) {
    char line[256];
    while (std::fgets(line, sizeof line, status)) {
      if (std::sscanf(line, "Umask: %o", &mask) == 1) break;
    }
    std::fclose(status);
  }
  return 0666 & ~mask;
}

// The process that wrote a draft, from its name ".pagewright-<pid>-<number>"; 0 for any other name.
pid_t WriterOfDraft(std::string_view name) {
  if (!name.starts_with(kDraftPrefix)) return 0;
  name.remove_prefix(kDraftPrefix.size());
  const size_t dash = name.find('-');
  const std::string_view pid = name.substr(0, dash), number = name.substr(std::min(dash, name.size()) + 1);
  const auto is_number = [](std::string_view digits) {
    return !digits.empty() && digits.size() <= 10 && digits.find_first_not_of("0123456789") == digits.npos;
  };
  if (dash == name.npos || !is_number(pid) || !is_number(number)) return 0;
  const long long value = std::stoll(std::string(pid));
  return value > 0 && value <= INT32_MAX ? static_cast<pid_t>(value) : 0;
}

// Whether nobody writes the draft: its writer holds a lock on it, which ends with the writer however it ends.
// This also tells apart the drafts of a process in another pid namespace, whose pid means nothing here.
bool IsAbandoned(const fs::path& draft) {
  const int descriptor = open(draft.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (descriptor < 0) return false;
  struct stat status;
  const bool abandoned =
      fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode) && flock(descriptor, LOCK_EX | LOCK_NB) == 0;
  close(descriptor);
  return abandoned;
}

// Drafts of processes that died in the middle of a save. One whose pid lives on, even in another process,
// stays, as does one that this user cannot read.
void RemoveDeadDrafts(const fs::path& folder) {
  std::error_code failed;
  for (fs::directory_iterator entry(folder, failed), end; !failed && entry != end; entry.increment(failed)) {
    const pid_t writer = WriterOfDraft(entry->path().filename().native());
    if (!writer || kill(writer, 0) == 0 || errno != ESRCH) continue;
    if (IsAbandoned(entry->path())) unlink(entry->path().c_str());
  }
}

// "" for a bare name, which lies in the working folder.
fs::path FolderOf(const fs::path& path) {
  const fs::path parent = path.parent_path();
  return parent.empty() ? fs::path(".") : parent;
}

// A large buffer that is about to be filled faults in far fewer pages where they are huge ones.
void AskForHugePages(const char* start, size_t count) {
  constexpr uintptr_t kHugePage = uintptr_t{2} << 20;
  if (count < 2 * kHugePage) return;
  const uintptr_t first = (reinterpret_cast<uintptr_t>(start) + kHugePage - 1) & ~(kHugePage - 1);
  const uintptr_t end = (reinterpret_cast<uintptr_t>(start) + count) & ~(kHugePage - 1);
  if (end > first) madvise(reinterpret_cast<void*>(first), end - first, MADV_HUGEPAGE);
}

// Closes descriptors on a thread of its own, which lives as long as the process.
void CloseLater(int descriptor) {
  struct Closer {
    std::mutex mutex;
    std::condition_variable waiting;
    std::deque<int> descriptors;
  };
  static Closer* const closer = [] {
    Closer* const made = new Closer;
    std::thread([made] {
      std::unique_lock lock(made->mutex);
      for (;;) {
        made->waiting.wait(lock, [made] { return !made->descriptors.empty(); });
        const int next = made->descriptors.front();
        made->descriptors.pop_front();
        lock.unlock();
        close(next);
        lock.lock();
      }
    }).detach();
    return made;
  }();
  std::lock_guard lock(closer->mutex);
  closer->descriptors.push_back(descriptor);
  closer->waiting.notify_one();
}

// The drafts that saves in flight write, so that a process that ends in the middle of them can remove them.
struct Drafts {
  std::mutex mutex;
  std::vector<std::string> paths;
};

// It outlives the exit handlers, which may run while another thread saves.
Drafts& LiveDrafts() {
  static Drafts* const drafts = new Drafts;
  return *drafts;
}

void Forget(Drafts& drafts, const std::string& path) {
  if (const auto found = std::ranges::find(drafts.paths, path); found != drafts.paths.end()) {
    *found = std::move(drafts.paths.back());
    drafts.paths.pop_back();
  }
}

void SyncFolder(const fs::path& folder) {
  const int descriptor = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (descriptor < 0) return;
  fsync(descriptor);
  close(descriptor);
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
  Bytes bytes;
  bytes.reserve(count);
  AskForHugePages(bytes.data(), count);
  bytes.resize(count);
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
  // Set-ID bits are not carried over, since the new file may end up with another owner.
  m_mode = replaces ? old.st_mode & 0777 : NewFileMode();
  if (replaces) m_owner.emplace(old.st_uid, old.st_gid);
  const fs::path draft =
      fs::path(m_path).replace_filename(Concat(kDraftPrefix, getpid(), '-', std::random_device()()));
  RemoveDeadDrafts(FolderOf(draft));
  Drafts& drafts = LiveDrafts();
  const std::scoped_lock lock(drafts.mutex);
  RequireRunning();
  // Until it is whole, only this user can read it.
  m_descriptor = open(draft.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (m_descriptor < 0) FailWithErrno();
  m_draft = draft;
  drafts.paths.push_back(m_draft);
  // Nobody else can hold it yet, so this does not wait.
  flock(m_descriptor, LOCK_EX);
}

FileWriter::~FileWriter() {
  if (m_descriptor >= 0) close(m_descriptor);
  if (m_draft.empty()) return;
  Drafts& drafts = LiveDrafts();
  const std::scoped_lock lock(drafts.mutex);
  unlink(m_draft.c_str());
  Forget(drafts, m_draft);
}

void FileWriter::Write(ByteView bytes) {
  while (!bytes.empty()) {
    const ssize_t count = TEMP_FAILURE_RETRY(write(m_descriptor, bytes.data(), bytes.size()));
    if (count < 0) FailWithErrno();
    bytes.remove_prefix(count);
    m_written += count;
  }
  // The disk starts on what is written while the rest is made, so that the flush in Commit waits for little.
  if (m_written - m_flushing >= kFlushPiece) {
    sync_file_range(m_descriptor, m_flushing, m_written - m_flushing, SYNC_FILE_RANGE_WRITE);
    m_flushing = m_written;
  }
}

void FileWriter::Commit() {
  // Without the flush a crash soon after the rename could leave an empty file in place of the old one.
  if (fsync(m_descriptor) != 0) FailWithErrno();
  // Only now, so that a draft that is left behind stays private. Only the superuser may give a file away; a
  // member of the old file's group may still give it that group.
  if (m_owner && fchown(m_descriptor, m_owner->first, m_owner->second) != 0)
    std::ignore = fchown(m_descriptor, -1, m_owner->second);
  if (fchmod(m_descriptor, m_mode) != 0) FailWithErrno();
  // Held open, the old file is released on another thread: freeing a large file's blocks takes a while.
  if (close(std::exchange(m_descriptor, -1)) != 0) FailWithErrno();
  const int replaced = m_owner ? open(m_path.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC) : -1;
  {
    // A process that ends now keeps the old file rather than the new one: its draft is already gone.
    Drafts& drafts = LiveDrafts();
    const std::scoped_lock lock(drafts.mutex);
    try {
      RequireRunning();
      if (rename(m_draft.c_str(), m_path.c_str()) != 0) FailWithErrno();
    } catch (...) {
      if (replaced >= 0) close(replaced);
      throw;
    }
    Forget(drafts, m_draft);
  }
  if (replaced >= 0) CloseLater(replaced);
  m_draft.clear();
  // Makes the rename last, and the owner and mode with it.
  SyncFolder(FolderOf(m_path));
}

void FileWriter::FailWithErrno() const {
  Fail("Cannot write ", m_path, ": ", std::strerror(errno));
}

void WriteFile(const std::string& path, ByteView bytes) {
  FileWriter file(path);
  file.Write(bytes);
  file.Commit();
}

void AbandonDrafts() {
  Drafts& drafts = LiveDrafts();
  const std::scoped_lock lock(drafts.mutex);
  for (const std::string& draft : drafts.paths) unlink(draft.c_str());
  drafts.paths.clear();
}

TempFolder::TempFolder() : m_path(fs::absolute(fs::temp_directory_path()) / "pagewright-XXXXXX") {
  if (!mkdtemp(m_path.data())) Fail("Cannot make a temporary folder: ", std::strerror(errno));
}

TempFolder::~TempFolder() {
  std::error_code ignored;
  fs::remove_all(m_path, ignored);
}

}  // namespace corvex
