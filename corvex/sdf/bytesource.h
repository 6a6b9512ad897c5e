#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "base/strings.h"

struct fz_stream;

namespace corvex {

class ByteSource;
using ByteSourcePtr = std::shared_ptr<ByteSource>;

// The bytes of a file, wherever they are. It is used under the mutex of the document that has it.
class ByteSource : public std::enable_shared_from_this<ByteSource> {
 public:
  static ByteSourcePtr OfBytes(Bytes bytes);
  // The bytes of the pieces one after the other.
  static ByteSourcePtr OfPieces(std::vector<Bytes> pieces);
  // A small file is read at once. A large one stays open and is read as needed.
  static ByteSourcePtr OfFile(const std::string& path);
  // The size of a file that OfFile reads at once.
  static constexpr size_t kMostRead = (64 << 20) - 1;
  virtual ~ByteSource() = default;

  virtual size_t size() const = 0;
  // At least one byte from an `offset` below the size; `scratch` may be used to hold them.
  virtual ByteView Fetch(size_t offset, Bytes& scratch) = 0;
  // Stops depending on the file system.
  virtual void ReleaseFile() {}

  // Calls `take` with the pieces of a range, which is cut at the end of the bytes.
  template <class Take>
  void ForEachPiece(size_t offset, size_t count, Take take) {
    Bytes scratch;
    while (count > 0 && offset < size()) {
      const ByteView piece = Fetch(offset, scratch).substr(0, count);
      take(piece);
      offset += piece.size();
      count -= piece.size();
    }
  }
  Bytes Read(size_t offset, size_t count);
  // The first `count` bytes: an earlier revision of the file.
  ByteSourcePtr Prefix(size_t count);
  // A new reference to a stream over the bytes, which keeps them alive.
  fz_stream* NewStream();
  // The source that a stream made by NewStream reads; null for any other stream.
  static ByteSource* Behind(const fz_stream* stream);

  // The `length` bytes of a stream's data from `offset`, where the file ends them with the keyword
  // `endstream` (7.3.8.1) as its length says; a view of them where they are in memory, else of `scratch`.
  // Null where they end otherwise, and only a reader that looks for the keyword knows where.
  std::optional<ByteView> StreamData(size_t offset, size_t length, Bytes& scratch);
};

}  // namespace corvex
