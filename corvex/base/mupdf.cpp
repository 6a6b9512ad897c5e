// Installs the handlers of MuPDF's hooks (base/muhooks.h): pdf_objcmp, pdf_lex, pdf_lex_no_string,
// pdf_new_name.
#include "base/mupdf.h"

#include <malloc.h>
#include <pthread.h>

#include <array>
#include <bit>
#include <charconv>
#include <cstdarg>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/log.h"
#include "base/muhooks.h"

extern "C" {
fz_document* xps_open_document_with_stream(fz_context* context, fz_stream* file);
int ucdn_compat_decompose(uint32_t code, uint32_t* decomposed);
void fz_convert_pixmap_samples(fz_context* context, const fz_pixmap* from, fz_pixmap* to,
                               fz_colorspace* proof, const fz_default_colorspaces* defaults,
                               fz_color_params params, int copy_spots);
}

namespace corvex {
namespace {

constexpr size_t kStoreBytes = 256 << 20;
constexpr size_t kMaxStreamBytes = 1 << 30;
constexpr size_t kMaxReservedBytes = 1 << 26;

constexpr struct {
  MuFault fault;
  int code;
} kFaultCodes[] = {
    {MuFault::kGeneric, FZ_ERROR_GENERIC},   {MuFault::kMemory, FZ_ERROR_MEMORY},
    {MuFault::kSyntax, FZ_ERROR_SYNTAX},     {MuFault::kMinor, FZ_ERROR_MINOR},
    {MuFault::kTryLater, FZ_ERROR_TRYLATER}, {MuFault::kAbort, FZ_ERROR_ABORT},
};

MuFault FaultOf(int code) {
  for (const auto& [fault, its_code] : kFaultCodes)
    if (its_code == code) return fault;
  return MuFault::kGeneric;
}

int CodeOf(MuFault fault) {
  for (const auto& [its_fault, code] : kFaultCodes)
    if (its_fault == fault) return code;
  return FZ_ERROR_GENERIC;
}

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

// MuPDF draws a page into pixmaps that it takes from malloc and frees again: groups, masks, shadings. glibc
// raises the size up to which it keeps freed memory to the largest block freed so far, so after a small page
// it gives that memory back to the kernel at every draw, and the next draw faults it in again, cleared: on a
// 346 x 114 page with a blend group and shadings, 72 page faults and a third of the time of each draw. Its
// thresholds are set where it would raise them at most.
void KeepFreedMemory() {
#ifdef __GLIBC__
  constexpr int kMapped = 32 << 20, kKept = 64 << 20;
  mallopt(M_MMAP_THRESHOLD, kMapped);
  mallopt(M_TRIM_THRESHOLD, kKept);
#endif
}

fz_context* NewRootContext() {
  KeepFreedMemory();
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

// Asked for around every call into MuPDF, so it is a plain pointer that needs no guard of its initialization;
// the clone behind it is made on a thread's first call and dropped as the thread ends.
thread_local fz_context* t_context = nullptr;

struct ThreadContext {
  ThreadContext() {
    static fz_context* const root = NewRootContext();
    context = fz_clone_context(root);
    if (!context) throw std::bad_alloc();
    SendMessagesToLog(context);
  }
  ~ThreadContext() {
    t_context = nullptr;
    fz_drop_context(context);
  }

  fz_context* context;
};

[[gnu::noinline]] fz_context* NewThreadContext() {
  thread_local ThreadContext t_own;
  return t_context = t_own.context;
}

}  // namespace

MuSetup::MuSetup(void (*install)(fz_context*)) {
  Setups().push_back(install);
}

fz_context* MuContext() {
  if (fz_context* const context = t_context) [[likely]]
    return context;
  return NewThreadContext();
}

void MuTry(fz_context* context, void (*body)(void*), void* data) {
  fz_try(context) {
    body(data);
  }
  fz_catch(context) {
    throw MuError(fz_caught_message(context), FaultOf(fz_caught(context)));
  }
}

void MuThrow(fz_context* context, MuFault fault, const char* format, ...) {
  char message[256];
  va_list arguments;
  va_start(arguments, format);
  std::vsnprintf(message, sizeof message, format, arguments);
  va_end(arguments);
  fz_throw(context, CodeOf(fault), "%s", message);
}

MuBuffer CopyToBuffer(ByteView bytes) {
  MuBuffer buffer(Mu(fz_new_buffer, bytes.size()));
  if (!bytes.empty()) Mu(fz_append_data, buffer.get(), bytes.data(), bytes.size());
  return buffer;
}

ByteView ViewOf(const fz_buffer* buffer) {
  return {reinterpret_cast<const char*>(buffer->data), buffer->len};
}

void ReadPieces(fz_stream* stream, size_t limit, const std::function<void(ByteView)>& take) {
  // fz_available reports damage as the end of the data.
  for (size_t done = 0; done < limit;) {
    const size_t count = std::min(Mu(fz_available, stream, 1 << 16), limit - done);
    if (count == 0) break;
    Require(done + count <= kMaxStreamBytes, "The stream is too large");
    take(ByteView(reinterpret_cast<const char*>(stream->rp), count));
    stream->rp += count;
    done += count;
  }
}

Bytes ReadAll(fz_stream* stream, size_t limit, size_t expected) {
  Bytes bytes;
  // A bound that the caller knows is reserved, so that growing never holds the old and the new copy at once;
  // pages that are reserved and never written cost nothing. A length that the stream claims is trusted only
  // as far as a modest reservation goes.
  if (limit <= kMaxStreamBytes)
    bytes.reserve(limit);
  else
    bytes.reserve(std::min(expected, kMaxReservedBytes));
  ReadPieces(stream, limit, [&](ByteView piece) { bytes += piece; });
  return bytes;
}

pdf_crypt* MuCryptOf(const pdf_document* document) {
  return document->crypt;
}

fz_stream* MuFileOf(const pdf_document* document) {
  return document->file;
}

int64_t MuStartXref(const pdf_document* document) {
  return document->startxref;
}

bool MuRepairAttempted(const pdf_document* document) {
  return document->repair_attempted;
}

bool MuExchangeRepairAttempted(pdf_document* document, bool attempted) {
  return std::exchange(document->repair_attempted, attempted);
}

void MuConvertSamples(const fz_pixmap* from, fz_pixmap* to, fz_colorspace* proof,
                      const fz_default_colorspaces* defaults, fz_color_params params) {
  Mu(fz_convert_pixmap_samples, from, to, proof, defaults, params, 1);
}

void MuDropLayers(pdf_document* document) {
  Mu(pdf_drop_ocg, document);
  document->ocg = nullptr;
}

namespace {

MuXrefRow RowOf(const pdf_xref_entry* entry) {
  if (!entry) return {};
  using Kind = MuXrefRow::Kind;
  const Kind kind = entry->type == 'f'   ? Kind::kFree
                    : entry->type == 'n' ? Kind::kInFile
                    : entry->type == 'o' ? Kind::kInStream
                    : entry->type == 'O' ? Kind::kSought
                                         : Kind::kNone;
  return {kind, entry->ofs, entry->gen, entry->stm_ofs, entry->stm_buf, entry->obj};
}

// The row of the first section that defines object `number`, as pdf_get_xref_entry finds it and notes where,
// without what that does for a row that no section defines; null where only it can tell.
pdf_xref_entry* DefinedRow(pdf_document* document, int number) {
  if (!document || number <= 0 || number >= document->max_xref_len || document->xref_base != 0 ||
      (document->local_xref && document->local_xref_nesting > 0))
    return nullptr;
  for (int section = 0; section < document->num_xref_sections; ++section) {
    const pdf_xref& xref = document->xref_sections[section];
    if (number >= xref.num_objects) continue;
    for (pdf_xref_subsec* sub = xref.subsec; sub; sub = sub->next) {
      if (number < sub->start || number >= sub->start + sub->len || !sub->table[number - sub->start].type)
        continue;
      document->xref_index[number] = section;
      return &sub->table[number - sub->start];
    }
  }
  return nullptr;
}

}  // namespace

MuXrefRow MuXrefRowOf(fz_context* context, pdf_document* document, int64_t number) {
  if (number <= 0 || number >= pdf_xref_len(context, document)) return {};
  if (const pdf_xref_entry* row = DefinedRow(document, static_cast<int>(number))) return RowOf(row);
  return RowOf(pdf_get_xref_entry(context, document, static_cast<int>(number)));
}

MuXrefRow MuXrefRowOf(pdf_document* document, int64_t number) {
  fz_context* context = MuContext();
  // Most rows are found without the frame that a row no section defines needs.
  if (const pdf_xref_entry* row = number > 0 && number < pdf_xref_len(context, document)
                                      ? DefinedRow(document, static_cast<int>(number))
                                      : nullptr)
    return RowOf(row);
  return MuBatch(context, [&] { return MuXrefRowOf(context, document, number); });
}

int MuUnloadedStreamOf(fz_context* context, pdf_document* document, int number) {
  if (!document || number <= 0 || number >= pdf_xref_len(context, document)) return 0;
  const pdf_xref_entry* entry = pdf_get_xref_entry(context, document, number);
  return entry && !entry->obj && entry->type == 'o' ? static_cast<int>(entry->ofs) : 0;
}

MuXrefRow MuLoadedRow(pdf_document* document, int number) {
  return RowOf(Mu(pdf_cache_object, document, number));
}

namespace {

// As often as pdf_resolve_indirect_chain follows a reference before it gives up.
constexpr int kMostIndirections = 9;

}  // namespace

pdf_obj* MuLoadedTarget(fz_context* context, pdf_obj* reference) {
  for (int step = 0; pdf_is_indirect(context, reference); ++step) {
    const pdf_xref_entry* row =
        step < kMostIndirections
            ? DefinedRow(pdf_get_indirect_document(context, reference), pdf_to_num(context, reference))
            : nullptr;
    if (!row || !row->obj) return nullptr;
    reference = row->obj;
  }
  return reference;
}

std::optional<bool> MuLoadedIsStream(fz_context* context, pdf_obj* reference) {
  if (!pdf_is_indirect(context, reference)) return false;
  const pdf_xref_entry* row =
      DefinedRow(pdf_get_indirect_document(context, reference), pdf_to_num(context, reference));
  if (!row || !row->obj) return std::nullopt;
  return row->stm_ofs != 0 || row->stm_buf;
}

pdf_obj* MuAddObject(pdf_document* document, pdf_obj* content) {
  fz_context* context = MuContext();
  pdf_obj* reference = nullptr;
  auto add = [&] {
    const int number = pdf_create_object(context, document);
    pdf_update_object(context, document, number, content);
    // Storing null raises it.
    pdf_get_xref_entry(context, document, number)->gen = 0;
    reference = pdf_new_indirect(context, document, number, 0);
  };
  MuBatch(context, add);
  return reference;
}

void MuSetGeneration(pdf_document* document, int number, int generation) {
  Mu(pdf_get_xref_entry, document, number)->gen = generation;
}

namespace {

// Row `number`, unloaded, in the file at `offset` or, for type 'o', in object stream `offset`.
pdf_xref_entry* ResetRow(pdf_document* document, int number, char type, int64_t offset, int generation) {
  pdf_xref_entry* entry = Mu(pdf_get_populating_xref_entry, document, number);
  pdf_drop_obj(MuContext(), std::exchange(entry->obj, nullptr));
  fz_drop_buffer(MuContext(), std::exchange(entry->stm_buf, nullptr));
  entry->type = type;
  entry->ofs = offset;
  entry->gen = static_cast<unsigned short>(generation);
  entry->num = number;
  entry->stm_ofs = 0;
  return entry;
}

}  // namespace

void MuRestoreRow(pdf_document* document, int number, const MuXrefRow& row) {
  if (row.kind == MuXrefRow::Kind::kInFile || row.kind == MuXrefRow::Kind::kInStream)
    ResetRow(document, number, row.kind == MuXrefRow::Kind::kInFile ? 'n' : 'o', row.offset, row.generation);
}

void MuAdoptObjectAt(pdf_document* document, int number, int64_t offset, int generation) {
  int header_number = 0, header_generation = 0;
  int64_t stream_offset = 0;
  Mu(fz_seek, document->file, offset, SEEK_SET);
  pdf_obj* obj = Mu(pdf_parse_ind_obj, document, document->file, &header_number, &header_generation,
                    &stream_offset, nullptr);
  pdf_xref_entry* entry = ResetRow(document, number, 'n', offset, generation);
  entry->obj = obj;
  entry->stm_ofs = stream_offset;
  Mu(pdf_set_obj_parent, obj, number);
}

void MuKeepStreamData(pdf_document* document, int number, MuBuffer data) {
  pdf_xref_entry* entry = Mu(pdf_cache_object, document, number);
  if (!entry->stm_buf) entry->stm_buf = data.release();
}

fz_document* MuOpenXps(fz_stream* file) {
  return Mu(xps_open_document_with_stream, file);
}

std::u32string MuCompatibilityDecomposition(char32_t character) {
  uint32_t parts[18];
  const int count = ucdn_compat_decompose(character, parts);
  return std::u32string(parts, parts + count);
}

bool MuHasXrefStreams(const pdf_document* document) {
  return document->has_xref_streams;
}

MuBuffer MuCompressFaxG4(ByteView rows, int width, int height) {
  return MuBuffer(
      Mu(fz_compress_ccitt_fax_g4, reinterpret_cast<const unsigned char*>(rows.data()), width, height));
}

// Later versions of MuPDF ask for the document too.
MuProcessor MuNewRunProcessor(pdf_document*, fz_device* device, fz_matrix matrix, const char* usage,
                              fz_default_colorspaces* defaults, fz_cookie* cookie) {
  return MuProcessor(Mu(pdf_new_run_processor, device, matrix, usage, nullptr, defaults, cookie));
}

void MuProcessContents(pdf_processor* processor, pdf_document* document, pdf_obj* resources,
                       pdf_obj* contents, fz_cookie* cookie) {
  Mu(pdf_process_contents, processor, document, resources, contents, cookie);
}

void MuProcessForm(pdf_processor* processor, pdf_obj* form, pdf_obj* resources) {
  Mu(processor->op_Do_form, processor, nullptr, form, resources);
}

bool MuShadeSamples::Has(const fz_shade& shade) {
  return shade.use_function;
}

const float* MuShadeSamples::Of(const fz_shade& shade, int index) {
  return shade.function[index];
}

MuShadeCopy::MuShadeCopy(const fz_shade& shade) : m_shade(shade) {}

float* MuShadeCopy::sample(int index) {
  return m_shade.function[index];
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

namespace {

// MuPDF's cache, which all documents share, compares keys that are direct objects by their content. It would
// take a font of one document for that of another, and reads both documents while it holds the allocator's
// lock, which can deadlock. So a container is equal only to itself.
int CompareObjects(fz_context* context, pdf_obj* a, pdf_obj* b) {
  const bool is_container = !pdf_is_indirect(context, a) && pdf_get_bound_document(context, a);
  return is_container ? a != b : mu::pdf_objcmp.own(context, a, b);
}

const MuInstall kCompareObjects(mu::pdf_objcmp, CompareObjects);

// The kinds of byte (7.2.3), looked up for each byte of a file's objects.
enum ByteKind : uint8_t { kRegular, kWhiteSpace, kDelimiter };

constexpr std::array<ByteKind, 256> kByteKinds = [] {
  std::array<ByteKind, 256> kinds{};
  for (const unsigned char c : std::string_view("\0\t\n\f\r ", 6)) kinds[c] = kWhiteSpace;
  for (const unsigned char c : std::string_view("()<>[]{}/%")) kinds[c] = kDelimiter;
  return kinds;
}();

bool IsWhiteSpace(int c) {
  return c != EOF && kByteKinds[static_cast<unsigned char>(c)] == kWhiteSpace;
}

bool EndsName(int c) {
  return c == EOF || kByteKinds[static_cast<unsigned char>(c)] != kRegular;
}

int HexDigit(int c) {
  if (c >= '0' && c <= '9') return c - '0';
  c |= 0x20;
  return c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
}

// MuPDF's own byte readers hold a fz_try, which keeps them from being inlined; this is their quick path.
int PeekByte(fz_context* context, fz_stream* stream) {
  return stream->rp < stream->wp ? *stream->rp : fz_peek_byte(context, stream);
}

// Only after PeekByte has found one.
void SkipByte(fz_stream* stream) {
  ++stream->rp;
}

// Steps over white space and comments, and answers the byte that follows.
int PeekToken(fz_context* context, fz_stream* stream) {
  for (bool in_comment = false;;) {
    const int c = PeekByte(context, stream);
    if (c == EOF) return c;
    if (c == '%') {
      in_comment = true;
    } else if (c == '\r' || c == '\n') {
      in_comment = false;
    } else if (!in_comment && !IsWhiteSpace(c)) {
      return c;
    }
    SkipByte(stream);
  }
}

void Append(fz_context* context, pdf_lexbuf* token, char c) {
  if (token->len + 1 >= token->size) pdf_lexbuf_grow(context, token);
  token->scratch[token->len++] = c;
}

// After the slash (7.3.5). A "#" that two hex digits do not follow stands for itself, as does "#00", which
// would end the name's C string.
void LexName(fz_context* context, fz_stream* stream, pdf_lexbuf* token) {
  token->len = 0;
  for (int c = PeekByte(context, stream); !EndsName(c); c = PeekByte(context, stream)) {
    SkipByte(stream);
    const int first = c == '#' ? PeekByte(context, stream) : EOF;
    if (HexDigit(first) >= 0) {
      SkipByte(stream);
      const int second = PeekByte(context, stream);
      const int high = HexDigit(first), low = HexDigit(second);
      if (low >= 0 && (high || low)) {
        SkipByte(stream);
        c = high * 16 + low;
      } else {
        Append(context, token, '#');
        c = first;
      }
    }
    Append(context, token, static_cast<char>(c));
  }
  token->scratch[token->len] = '\0';
}

// The tokens of most bytes in objects and contents, where the stream's buffer holds the byte that ends them:
// integers, references' "R", and the brackets of arrays and dictionaries, read as MuPDF's lexer reads them
// but without a call for each byte. PDF_TOK_ERROR for any other, which MuPDF's lexer then reads.
pdf_token LexPlain(fz_stream* stream, pdf_lexbuf* token) {
  // Up to here an integer's digits are exact in 64 bits.
  constexpr ptrdiff_t kMostDigits = 18;
  const unsigned char* const start = stream->rp;
  const ptrdiff_t available = stream->wp - start;
  const auto ends_token = [&](ptrdiff_t at) { return at < available && kByteKinds[start[at]] != kRegular; };
  switch (start[0]) {
    case '[': ++stream->rp; return PDF_TOK_OPEN_ARRAY;
    case ']': ++stream->rp; return PDF_TOK_CLOSE_ARRAY;
    case '<':
    case '>':
      if (available < 2 || start[1] != start[0]) return PDF_TOK_ERROR;
      stream->rp += 2;
      return start[0] == '<' ? PDF_TOK_OPEN_DICT : PDF_TOK_CLOSE_DICT;
    case 'R':
      if (!ends_token(1) || token->size < 2) return PDF_TOK_ERROR;
      ++stream->rp;
      std::memcpy(token->scratch, "R", 2);
      token->len = 1;
      return PDF_TOK_R;
    default: break;
  }
  ptrdiff_t digits = 0;
  while (digits < available && digits <= kMostDigits && start[digits] >= '0' && start[digits] <= '9')
    ++digits;
  if (digits == 0 || digits > kMostDigits || !ends_token(digits) ||
      token->size <= static_cast<size_t>(digits))
    return PDF_TOK_ERROR;
  std::memcpy(token->scratch, start, digits);
  token->scratch[digits] = '\0';
  std::from_chars(token->scratch, token->scratch + digits, token->i);
  stream->rp += digits;
  return PDF_TOK_INT;
}

// Names go to our own reader, since MuPDF's cuts them at 127 bytes and the standard sets no limit; a
// dictionary's key would then differ from the name in the content that looks it up. MuPDF's lexer also cuts
// integers to 32 bits, although its objects and file offsets have 64. It may throw, and so this holds nothing
// that needs destroying.
template <auto& kHook>
pdf_token LexWhole(fz_context* context, fz_stream* stream, pdf_lexbuf* token) {
  const int c = PeekToken(context, stream);
  if (c == '/') {
    SkipByte(stream);
    LexName(context, stream, token);
    return PDF_TOK_NAME;
  }
  if (c != EOF) {
    if (const pdf_token plain = LexPlain(stream, token); plain != PDF_TOK_ERROR) return plain;
  }
  const pdf_token kind = kHook.own(context, stream, token);
  if (kind != PDF_TOK_INT) return kind;
  const std::string_view digits = token->scratch;
  if (digits.size() >= 10 && digits.size() <= 18) std::from_chars(digits.begin(), digits.end(), token->i);
  return kind;
}

const MuInstall kLex(mu::pdf_lex, LexWhole<mu::pdf_lex>);
const MuInstall kLexNoString(mu::pdf_lex_no_string, LexWhole<mu::pdf_lex_no_string>);

// The names that MuPDF knows, each of which it has one object for, by their texts' hashes. MuPDF finds them
// by a binary search of the texts, a dozen string comparisons for every name of every object that it reads:
// a tenth of the time to open a file of 20,000 pages.
class KnownNames {
 public:
  KnownNames() {
    for (int known = PDF_ENUM_FALSE + 1; known < PDF_ENUM_LIMIT; ++known) {
      const char* text = pdf_to_name(nullptr, Of(known));
      size_t slot = Hash(text);
      while (m_slots[slot & kMask]) ++slot;
      m_slots[slot & kMask] = static_cast<uint16_t>(known);
    }
  }

  // Null for a name that MuPDF does not know.
  pdf_obj* Find(const char* text) const {
    for (size_t slot = Hash(text);; ++slot) {
      const int known = m_slots[slot & kMask];
      if (known == 0) return nullptr;
      if (std::strcmp(pdf_to_name(nullptr, Of(known)), text) == 0) return Of(known);
    }
  }

 private:
  // Twice as many slots as MuPDF has names, or more.
  static constexpr size_t kSlots = std::bit_ceil(size_t{PDF_ENUM_LIMIT} * 2), kMask = kSlots - 1;

  static pdf_obj* Of(int known) { return reinterpret_cast<pdf_obj*>(static_cast<intptr_t>(known)); }

  static size_t Hash(const char* text) {
    uint32_t hash = 2166136261u;
    for (; *text; ++text) hash = (hash ^ static_cast<unsigned char>(*text)) * 16777619u;
    return hash;
  }

  std::array<uint16_t, kSlots> m_slots{};
};

pdf_obj* NewName(fz_context* context, const char* text) {
  static const KnownNames known;
  if (pdf_obj* const found = known.Find(text)) return found;
  return mu::pdf_new_name.own(context, text);
}

const MuInstall kNewName(mu::pdf_new_name, NewName);

}  // namespace
}  // namespace corvex
