/*
 * Gives one way to read a file's bytes whether they are in one block, in several, on disk or the
 * front part of another source. Fetch returns a view of whatever is at hand from an offset, and
 * Read, StreamData and the MuPDF stream are built on it. Views point into the source or into the
 * caller's scratch buffer, so they last only as long as those stay unchanged.
 */
#include "sdf/bytesource.h"

#include <algorithm>
#include <optional>

#include "base/files.h"
#include "base/mufields.h"
#include "base/mupdf.h"

namespace corvex {
namespace {

constexpr size_t kPiece = 32 << 10;

class MemorySource final : public ByteSource {
 public:
  explicit MemorySource(Bytes bytes) : m_bytes(std::move(bytes)) {}

  size_t size() const override { return m_bytes.size(); }
  ByteView Fetch(size_t offset, Bytes&) override { return ByteView(m_bytes).substr(offset); }

 private:
  const Bytes m_bytes;
};

// m_ends holds the running total after each piece. Pieces of 3, 0 and 5 bytes give 3, 3, 8; offset
// 3 finds the first end above it, index 2, and reads that piece from 0. Empty pieces are thus
// skipped.
class PiecesSource final : public ByteSource {
 public:
  explicit PiecesSource(std::vector<Bytes> pieces) : m_pieces(std::move(pieces)) {
    for (const Bytes& piece : m_pieces) m_ends.push_back(m_size += piece.size());
  }

  size_t size() const override { return m_size; }
  ByteView Fetch(size_t offset, Bytes&) override {
    const size_t index = std::ranges::upper_bound(m_ends, offset) - m_ends.begin();
    return ByteView(m_pieces[index]).substr(offset - (m_ends[index] - m_pieces[index].size()));
  }

 private:
  const std::vector<Bytes> m_pieces;
  std::vector<size_t> m_ends;
  size_t m_size = 0;
};

class FileSource final : public ByteSource {
 public:
  // m_file must be declared before m_size, which is read from it.
  explicit FileSource(const std::string& path) : m_file(path), m_size(m_file->size()) {}

  size_t size() const override { return m_size; }

  ByteView Fetch(size_t offset, Bytes& scratch) override {
    if (!m_file) return ByteView(m_bytes).substr(offset);
    // At most 32768 bytes at a time: in a file of 40000, offset 32768 yields the last 7232.
    return scratch = ReadUnchanged(offset, std::min(kPiece, m_size - offset));
  }

  void ReleaseFile() override {
    if (!m_file) return;
    // Read before the file is closed, so a failure here leaves the source reading from disk as
    // before.
    m_bytes = ReadUnchanged(0, m_size);
    m_file.reset();
  }

 private:
  Bytes ReadUnchanged(size_t offset, size_t count) const {
    Bytes bytes = m_file->Read(offset, count);
    // Checked after the read, so that a change made during it counts too.
    Require(bytes.size() == count && !m_file->HasChanged(), "The file has changed since it was opened");
    return bytes;
  }

  std::optional<FileReader> m_file;
  size_t m_size;
  Bytes m_bytes;
};

class PrefixSource final : public ByteSource {
 public:
  PrefixSource(ByteSourcePtr whole, size_t size) : m_whole(std::move(whole)), m_size(size) {}

  size_t size() const override { return m_size; }
  ByteView Fetch(size_t offset, Bytes& scratch) override {
    // The offset must be below m_size, or the subtraction wraps around.
    return m_whole->Fetch(offset, scratch).substr(0, m_size - offset);
  }

 private:
  ByteSourcePtr m_whole;
  size_t m_size;
};

// The state of a MuPDF stream over a source.
struct Cursor {
  int Next(fz_stream* stream) {
    const auto offset = static_cast<size_t>(MuPositionOf(stream));
    if (offset >= source->size()) return EOF;
    // A seek that stays within the held piece costs no new read.
    if (offset < start || offset - start >= piece.size()) {
      // Emptied first because Fetch may throw after touching scratch; an empty piece makes the
      // next call fetch again.
      piece = {};
      piece = source->Fetch(start = offset, scratch);
    }
    return MuServePiece(stream, piece.substr(offset - start));
  }

  ByteSourcePtr source;
  Bytes scratch;
  ByteView piece;
  size_t start = 0;
};

int NextOfCursor(fz_context* context, fz_stream* stream, size_t) {
  return MuCallback(context, [&] { return static_cast<Cursor*>(MuStateOf(stream))->Next(stream); });
}

// MuPDF has already made a relative position absolute.
void SeekCursor(fz_context*, fz_stream* stream, int64_t offset, int whence) {
  const auto size = static_cast<int64_t>(static_cast<Cursor*>(MuStateOf(stream))->source->size());
  // With 100 bytes, -10 from the end gives 90, and an absolute 250 gives 100, where the next read
  // meets the end.
  MuSetPosition(stream, std::clamp<int64_t>(whence == SEEK_END ? size + offset : offset, 0, size));
}

}  // namespace

ByteSourcePtr ByteSource::OfBytes(Bytes bytes) {
  return std::make_shared<MemorySource>(std::move(bytes));
}

ByteSourcePtr ByteSource::OfPieces(std::vector<Bytes> pieces) {
  return std::make_shared<PiecesSource>(std::move(pieces));
}

ByteSourcePtr ByteSource::OfFile(const std::string& path) {
  const auto source = std::make_shared<FileSource>(path);
  if (source->size() <= kMostRead) source->ReleaseFile();
  return source;
}

Bytes ByteSource::Read(size_t offset, size_t count) {
  Bytes bytes;
  ForEachPiece(offset, count, [&](ByteView piece) { bytes += piece; });
  return bytes;
}

// NextOfCursor's address is what identifies our streams. The pointer is borrowed and lasts while
// the stream does.
ByteSource* ByteSource::Behind(const fz_stream* stream) {
  return MuIsServedBy(stream, NextOfCursor) ? static_cast<Cursor*>(MuStateOf(stream))->source.get() : nullptr;
}

std::optional<ByteView> ByteSource::StreamData(size_t offset, size_t length, Bytes& scratch) {
  constexpr ByteView kKeyword = "endstream";
  // Comparing with the remainder avoids overflow in offset + length.
  if (offset > size() || length > size() - offset) return std::nullopt;
  // The end of line before the keyword is not data.
  const Bytes tail = Read(offset + length, kKeyword.size() + 2);
  ByteView end = tail;
  // Accepts CR, LF, CR LF or nothing; LF CR fails.
  if (end.starts_with('\r')) end.remove_prefix(1);
  if (end.starts_with('\n')) end.remove_prefix(1);
  if (!end.starts_with(kKeyword)) return std::nullopt;
  if (length == 0) return ByteView();
  const ByteView first = Fetch(offset, scratch);
  if (first.size() >= length) return first.substr(0, length);
  // Data longer than the first piece is copied whole, and `first` is no longer used.
  return scratch = Read(offset, length);
}

ByteSourcePtr ByteSource::Prefix(size_t count) {
  return std::make_shared<PrefixSource>(shared_from_this(), std::min(count, size()));
}

fz_stream* ByteSource::NewStream() {
  fz_stream* stream = Mu(fz_new_stream, new Cursor{shared_from_this()}, NextOfCursor,
                         [](fz_context*, void* cursor) { delete static_cast<Cursor*>(cursor); });
  MuSetSeek(stream, SeekCursor);
  return stream;
}

}  // namespace corvex
