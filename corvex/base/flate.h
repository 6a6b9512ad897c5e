#pragma once

#include <functional>
#include <memory>

#include "base/strings.h"

struct z_stream_s;

namespace corvex {

// A zlib stream. A negative level stands for the library's setting.
Bytes Deflate(ByteView bytes, int level = -1);

// The same a piece at a time, so that neither the whole input nor the whole output need be held at once.
class Deflater {
 public:
  using Sink = std::function<void(ByteView)>;

  // `sink` is given the output as it comes, in pieces of up to 64 KiB.
  Deflater(int level, Sink sink);
  ~Deflater();
  Deflater(const Deflater&) = delete;

  void Write(ByteView bytes);
  void Finish();

 private:
  void Run(ByteView bytes, int flush);

  std::unique_ptr<z_stream_s> m_stream;
  Sink m_sink;
};

}  // namespace corvex
