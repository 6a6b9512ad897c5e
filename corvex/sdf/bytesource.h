#pragma once

#include <memory>

#include "base/strings.h"

struct fz_stream;

namespace corvex {

class ByteSource;
using ByteSourcePtr = std::shared_ptr<ByteSource>;

// The bytes of a file, wherever they are. It is used under the mutex of the document that has it.
class ByteSource : public std::enable_shared_from_this<ByteSource> {
 public:
  static ByteSourcePtr OfBytes(Bytes bytes);
  // A small file is read at once. A large one stays open and is read as needed.
  static ByteSourcePtr OfFile(const std::string& path);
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
};

}  // namespace corvex
