/*
 * Compresses bytes by passing them through one zlib stream and handing each piece of output to a
 * callback. Write may be called repeatedly, then Finish once, which brings out what zlib still
 * holds. Deflate wraps that sequence and gathers the pieces in one buffer.
 */
#include "base/flate.h"

#include <zlib.h>

#include <algorithm>

#include "base/error.h"
#include "base/settings.h"

namespace corvex {

Bytes Deflate(ByteView bytes, int level) {
  Bytes packed;
  // What is reserved and never written costs no memory, and the output never moves as it grows.
  packed.reserve(compressBound(bytes.size()));
  Deflater deflater(level, [&](ByteView piece) { packed += piece; });
  deflater.Write(bytes);
  deflater.Finish();
  if (packed.capacity() / 2 > packed.size()) packed.shrink_to_fit();
  return packed;
}

Deflater::Deflater(int level, Sink sink) : m_stream(std::make_unique<z_stream>()), m_sink(std::move(sink)) {
  const int status = deflateInit(m_stream.get(), level < 0 ? settings::flate_level.Get() : level);
  Require(status == Z_OK, "Cannot compress the data: ", zError(status));
}

Deflater::~Deflater() {
  deflateEnd(m_stream.get());
}

void Deflater::Write(ByteView bytes) {
  // zlib counts in 32 bits.
  for (size_t at = 0; at < bytes.size(); at += 1 << 30) Run(bytes.substr(at, 1 << 30), Z_NO_FLUSH);
}

void Deflater::Finish() {
  Run({}, Z_FINISH);
}

void Deflater::Run(ByteView bytes, int flush) {
  z_stream& stream = *m_stream;
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
  stream.avail_in = bytes.size();
  char piece[1 << 16];
  int status;
  // A full output buffer may mean that more is pending, so the loop goes on even when the input is
  // used up. If nothing was pending after all, zlib answers Z_BUF_ERROR, which is therefore no
  // failure here.
  do {
    stream.next_out = reinterpret_cast<Bytef*>(piece);
    stream.avail_out = sizeof piece;
    status = deflate(&stream, flush);
    Require(status == Z_OK || status == Z_STREAM_END || status == Z_BUF_ERROR,
            "Cannot compress the data: ", zError(status));
    if (stream.avail_out < sizeof piece) m_sink(ByteView(piece, sizeof piece - stream.avail_out));
  } while (flush == Z_FINISH ? status != Z_STREAM_END : stream.avail_in > 0 || stream.avail_out == 0);
}

}  // namespace corvex
