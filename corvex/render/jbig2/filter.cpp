// Every function of MuPDF's own JBIG2 filter is defined here, so that the linker leaves that filter out.
#include <optional>

#include "base/mupdf.h"
#include "render/jbig2/segments.h"

struct fz_jbig2_globals {
  fz_storable storable;
  fz_buffer* data;
};

namespace corvex {
namespace {

struct Jbig2Stream {
  static int Next(fz_context* context, fz_stream* stream, size_t) {
    auto& self = *static_cast<Jbig2Stream*>(stream->state);
    if (self.page) return EOF;
    MuCallback(context, [&] {
      const ByteView globals = self.globals ? ViewOf(self.globals.get()) : ByteView();
      self.page = jbig2::DecodePage(globals, ReadAll(self.source.get()), self.is_embedded);
    });
    stream->rp = reinterpret_cast<uint8_t*>(self.page->data());
    stream->wp = stream->rp + self.page->size();
    stream->pos += self.page->size();
    return self.page->empty() ? EOF : *stream->rp++;
  }

  static void Drop(fz_context*, void* state) { delete static_cast<Jbig2Stream*>(state); }

  MuStream source;
  MuBuffer globals;
  bool is_embedded;
  std::optional<Bytes> page;
};

}  // namespace

extern "C" {

fz_stream* fz_open_jbig2d(fz_context* context, fz_stream* source, fz_jbig2_globals* globals,
                          int is_embedded) {
  static const corvex::MuHook hook(__func__);
  auto* state = MuCallback(context, [&] {
    return new Jbig2Stream{MuStream(fz_keep_stream(context, source)),
                           MuBuffer(fz_keep_buffer(context, fz_jbig2_globals_data(context, globals))),
                           is_embedded != 0};
  });
  return fz_new_stream(context, state, Jbig2Stream::Next, Jbig2Stream::Drop);
}

fz_jbig2_globals* fz_load_jbig2_globals(fz_context* context, fz_buffer* data) {
  auto* globals = fz_malloc_struct(context, fz_jbig2_globals);
  FZ_INIT_STORABLE(globals, 1, fz_drop_jbig2_globals_imp);
  globals->data = fz_keep_buffer(context, data);
  return globals;
}

fz_buffer* fz_jbig2_globals_data(fz_context*, fz_jbig2_globals* globals) {
  return globals ? globals->data : nullptr;
}

fz_jbig2_globals* fz_keep_jbig2_globals(fz_context* context, fz_jbig2_globals* globals) {
  return static_cast<fz_jbig2_globals*>(fz_keep_storable(context, reinterpret_cast<fz_storable*>(globals)));
}

void fz_drop_jbig2_globals(fz_context* context, fz_jbig2_globals* globals) {
  fz_drop_storable(context, reinterpret_cast<fz_storable*>(globals));
}

void fz_drop_jbig2_globals_imp(fz_context* context, fz_storable* storable) {
  fz_drop_buffer(context, reinterpret_cast<fz_jbig2_globals*>(storable)->data);
  fz_free(context, storable);
}

}  // extern "C"

}  // namespace corvex
