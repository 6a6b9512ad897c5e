#include "base/mupdf.h"

#include <pthread.h>

#include <charconv>
#include <vector>

#include "base/log.h"

namespace corvex {
namespace {

constexpr size_t kStoreBytes = 256 << 20;
constexpr size_t kMaxStreamBytes = 1 << 30;

void SendMessagesToLog(fz_context* context) {
  fz_set_error_callback(
      context, [](void*, const char* text) noexcept { Log(LogLevel::kError, text); }, nullptr);
  fz_set_warning_callback(
      context, [](void*, const char* text) noexcept { Log(LogLevel::kWarning, text); }, nullptr);
}

std::vector<void (*)(fz_context*)>& Setups() {
  static std::vector<void (*)(fz_context*)> setups;
  return setups;
}

// MuPDF holds its locks for a few instructions, as when the threads that draw the bands of a page look up
// each glyph; a mutex that spins a little before it sleeps spares them a trip to the kernel.
pthread_mutex_t* NewLocks() {
  pthread_mutexattr_t adaptive;
  pthread_mutexattr_init(&adaptive);
  pthread_mutexattr_settype(&adaptive, PTHREAD_MUTEX_ADAPTIVE_NP);
  auto* const locks = new pthread_mutex_t[FZ_LOCK_MAX];
  for (int index = 0; index < FZ_LOCK_MAX; ++index) pthread_mutex_init(&locks[index], &adaptive);
  pthread_mutexattr_destroy(&adaptive);
  return locks;
}

fz_context* NewRootContext() {
  const fz_locks_context locks{
      .user = NewLocks(),
      .lock = [](void* mutexes,
                 int index) { pthread_mutex_lock(&static_cast<pthread_mutex_t*>(mutexes)[index]); },
      .unlock = [](void* mutexes,
                   int index) { pthread_mutex_unlock(&static_cast<pthread_mutex_t*>(mutexes)[index]); },
  };
  fz_context* root = fz_new_context(nullptr, &locks, kStoreBytes);
  if (!root) throw std::bad_alloc();
  SendMessagesToLog(root);
  MuTry(
      root, [](void* context) { fz_register_document_handlers(static_cast<fz_context*>(context)); }, root);
  for (const auto install : Setups()) install(root);
  return root;
}

struct ThreadContext {
  ThreadContext() {
    static fz_context* const root = NewRootContext();
    context = fz_clone_context(root);
    if (!context) throw std::bad_alloc();
    SendMessagesToLog(context);
  }
  ~ThreadContext() { fz_drop_context(context); }

  fz_context* context;
};

}  // namespace

MuSetup::MuSetup(void (*install)(fz_context*)) {
  Setups().push_back(install);
}

fz_context* MuContext() {
  thread_local ThreadContext t_own;
  return t_own.context;
}

void MuTry(fz_context* context, void (*body)(void*), void* data) {
  fz_try(context) {
    body(data);
  }
  fz_catch(context) {
    throw MuError(fz_caught_message(context), fz_caught(context));
  }
}

MuBuffer CopyToBuffer(ByteView bytes) {
  MuBuffer buffer(Mu(fz_new_buffer, bytes.size()));
  if (!bytes.empty()) Mu(fz_append_data, buffer.get(), bytes.data(), bytes.size());
  return buffer;
}

ByteView ViewOf(const fz_buffer* buffer) {
  return {reinterpret_cast<const char*>(buffer->data), buffer->len};
}

Bytes ReadAll(fz_stream* stream) {
  Bytes bytes;
  // fz_available reports damage as the end of the data.
  while (const size_t count = Mu(fz_available, stream, 1 << 16)) {
    Require(bytes.size() + count <= kMaxStreamBytes, "The stream is too large");
    bytes.append(reinterpret_cast<const char*>(stream->rp), count);
    stream->rp += count;
  }
  return bytes;
}

fz_matrix ToMu(const Matrix& m) {
  return fz_make_matrix(m.a, m.b, m.c, m.d, m.h, m.v);
}

fz_rect ToMu(const Rect& r) {
  return fz_make_rect(r.x1, r.y1, r.x2, r.y2);
}

Matrix FromMu(fz_matrix m) {
  return {m.a, m.b, m.c, m.d, m.e, m.f};
}

Rect FromMu(fz_rect r) {
  return {r.x0, r.y0, r.x1, r.y1};
}

}  // namespace corvex

// MuPDF's cache, which all documents share, compares keys that are direct objects by their content. It would
// take a font of one document for that of another, and reads both documents while it holds the allocator's
// lock, which can deadlock. So a container is equal only to itself.
extern "C" int __real_pdf_objcmp(fz_context* context, pdf_obj* a, pdf_obj* b);
extern "C" int __wrap_pdf_objcmp(fz_context* context, pdf_obj* a, pdf_obj* b) {
  const bool is_container = !pdf_is_indirect(context, a) && pdf_get_bound_document(context, a);
  return is_container ? a != b : __real_pdf_objcmp(context, a, b);
}

// MuPDF's lexer cuts integers to 32 bits, although its objects and file offsets have 64.
extern "C" pdf_token __real_pdf_lex(fz_context* context, fz_stream* stream, pdf_lexbuf* token);
extern "C" pdf_token __wrap_pdf_lex(fz_context* context, fz_stream* stream, pdf_lexbuf* token) {
  const pdf_token kind = __real_pdf_lex(context, stream, token);
  if (kind != PDF_TOK_INT) return kind;
  const std::string_view digits = token->scratch;
  if (digits.size() >= 10 && digits.size() <= 18) std::from_chars(digits.begin(), digits.end(), token->i);
  return kind;
}
