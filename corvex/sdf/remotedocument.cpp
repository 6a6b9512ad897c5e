#include "sdf/remotedocument.h"

#include "base/mupdf.h"
#include "sdf/open.h"

namespace corvex {
namespace {

constexpr size_t kFirstWindow = 4 << 10, kLargestWindow = 4 << 20;
// MuPDF looks a little past the end of an object.
constexpr size_t kLookAhead = 64;

thread_local size_t t_failedReads = 0;

class RemoteSource final : public ByteSource {
 public:
  explicit RemoteSource(std::shared_ptr<RemoteFile> file) : m_file(std::move(file)) {}

  size_t size() const override { return m_file->size(); }

  ByteView Fetch(size_t offset, Bytes&) override {
    if (m_file->BytesAt(offset).empty()) AwaitFrom(offset);
    return m_file->BytesAt(offset);
  }

 private:
  // Whoever reads straight on gets more each time.
  void AwaitFrom(size_t offset) {
    const bool reads_on = offset >= m_window.end && offset - m_window.end < kFirstWindow;
    const size_t count = std::clamp(reads_on ? 2 * m_window.size() : 0, kFirstWindow, kLargestWindow);
    m_window = {offset, std::min(offset + count, size())};
    try {
      // A call that carries on after a failure must not wait again for each of its objects.
      Call::RequireUnspoiled();
      m_file->Await({m_window});
    } catch (const Error& error) {
      ++t_failedReads;
      Call::Spoil(error.what());
      // With any other code MuPDF would take the file to end here, or to need repair.
      throw MuError(error.what(), MuFault::kTryLater);
    }
  }

  std::shared_ptr<RemoteFile> m_file;
  Extent m_window;
};

// The dictionary that says so holds no strings, so it can be read before the password is known.
bool IsLinearized(Document& document) {
  const bool needs_password = document.NeedsPassword();
  document.SetNeedsPassword(false);
  const bool is_linearized = LinearizationDict(document).Exists();
  document.SetNeedsPassword(needs_password);
  return is_linearized;
}

}  // namespace

DocumentPtr OpenRemoteDocument(std::shared_ptr<RemoteFile> file) {
  const DocumentPtr document = OpenArrivingDocument(std::make_shared<RemoteSource>(file));
  RemoteOrigin& origin = document->Attached<RemoteOrigin>();
  origin.m_file = std::move(file);
  origin.m_isLinearized = IsLinearized(*document);
  for (int number = 1; number < document->XRefSize(); ++number) {
    const MuXrefRow row = MuXrefRowOf(document->raw(), number);
    if (row.kind == MuXrefRow::Kind::kInFile) origin.m_starts.push_back(row.offset);
  }
  std::ranges::sort(origin.m_starts);
  Call::RequireUnspoiled();
  return document;
}

size_t FailedRemoteReads() {
  return t_failedReads;
}

Extent RemoteOrigin::ExtentOf(int number) const {
  MuXrefRow row = MuXrefRowOf(m_document.raw(), number);
  if (row.kind == MuXrefRow::Kind::kInStream) row = MuXrefRowOf(m_document.raw(), row.offset);
  if (row.kind != MuXrefRow::Kind::kInFile || row.offset <= 0) return {};
  const size_t begin = row.offset;
  const auto next = std::ranges::upper_bound(m_starts, begin);
  return {begin, std::min(next == m_starts.end() ? SIZE_MAX : *next + kLookAhead, m_file->size())};
}

void RemoteOrigin::Complete() {
  m_file->Await({{0, m_file->size()}});
  if (std::exchange(m_mayRepair, false)) m_document.RepairNowOrNever();
}

// A repair would undo the change, and to look for damage now would take the whole file.
void RemoteOrigin::WillChange(int) {
  if (!std::exchange(m_mayRepair, false)) return;
  if (MuExchangeRepairAttempted(m_document.raw(), true)) m_document.RepairNowOrNever();
}

}  // namespace corvex
