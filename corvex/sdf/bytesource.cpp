#include "sdf/bytesource.h"

#include <optional>

#include "base/files.h"
#include "base/mufields.h"
#include "base/mupdf.h"

namespace corvex {
namespace {

constexpr size_t kLargeFile = 64 << 20;
constexpr size_t kPiece = 32 << 10;

class MemorySource final : public ByteSource {
 public:
  explicit MemorySource(Bytes bytes) : m_bytes(std::move(bytes)) {}

  size_t size() const override { return m_bytes.size(); }
  ByteView Fetch(size_t offset, Bytes&) override { return ByteView(m_bytes).substr(offset); }

 private:
  const Bytes m_bytes;
};

class FileSource final : public ByteSource {
 public:
  explicit FileSource(const std::string& path) : m_file(path), m_size(m_file->size()) {}

  size_t size() const override { return m_size; }

  ByteView Fetch(size_t offset, Bytes& scratch) override {
    if (!m_file) return ByteView(m_bytes).substr(offset);
    return scratch = ReadUnchanged(offset, std::min(kPiece, m_size - offset));
  }

  void ReleaseFile() override {
    if (!m_file) return;
    m_bytes = ReadUnchanged(0, m_size);
    m_file.reset();
  }

 private:
  Bytes ReadUnchanged(size_t offset, size_t count) const {
    Bytes bytes = m_file->Read(offset, count);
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
    if (offset < start || offset - start >= piece.size()) {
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
  MuSetPosition(stream, std::clamp<int64_t>(whence == SEEK_END ? size + offset : offset, 0, size));
}

}  // namespace

ByteSourcePtr ByteSource::OfBytes(Bytes bytes) {
  return std::make_shared<MemorySource>(std::move(bytes));
}

ByteSourcePtr ByteSource::OfFile(const std::string& path) {
  const auto source = std::make_shared<FileSource>(path);
  if (source->size() < kLargeFile) source->ReleaseFile();
  return source;
}

Bytes ByteSource::Read(size_t offset, size_t count) {
  Bytes bytes;
  ForEachPiece(offset, count, [&](ByteView piece) { bytes += piece; });
  return bytes;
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
