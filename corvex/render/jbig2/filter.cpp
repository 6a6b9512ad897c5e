// Installs the handlers of MuPDF's hooks (base/muhooks.h): open_jbig2.
// The filter that MuPDF opens for a JBIG2 image, in place of its own (base/muhooks.h).
#include <optional>

#include "base/mufields.h"
#include "base/muhooks.h"
#include "render/jbig2/segments.h"

namespace corvex {
namespace {

struct Jbig2Stream {
  static int Next(fz_context* context, fz_stream* stream, size_t) {
    auto& self = *static_cast<Jbig2Stream*>(MuStateOf(stream));
    if (self.page) return EOF;
    MuCallback(context, [&] {
      const ByteView globals = self.globals ? ViewOf(self.globals.get()) : ByteView();
      self.page = jbig2::DecodePage(globals, ReadAll(self.source.get()), self.is_embedded);
    });
    return MuServePiece(stream, *self.page);
  }

  static void Drop(fz_context*, void* state) { delete static_cast<Jbig2Stream*>(state); }

  MuStream source;
  MuBuffer globals;
  bool is_embedded;
  std::optional<Bytes> page;
};

fz_stream* OpenJbig2(fz_context* context, fz_stream* source, fz_buffer* globals, bool is_embedded) {
  auto* state = MuCallback(context, [&] {
    return new Jbig2Stream{MuStream(fz_keep_stream(context, source)),
                           MuBuffer(fz_keep_buffer(context, globals)), is_embedded};
  });
  return fz_new_stream(context, state, Jbig2Stream::Next, Jbig2Stream::Drop);
}

const MuInstall kOpenJbig2(mu::open_jbig2, OpenJbig2);

}  // namespace
}  // namespace corvex
