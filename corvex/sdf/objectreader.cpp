// Installs the handlers of MuPDF's hooks (base/muhooks.h): pdf_parse_ind_obj, pdf_deep_copy_obj,
// pdf_parse_stm_obj, pdf_parse_dict, array_push, pdf_dict_put, pdf_open_stream_number, pdf_cache_object,
// pdf_load_object, pdf_resolve_indirect, pdf_resolve_indirect_chain, pdf_set_obj_parent.
// How MuPDF reads and copies objects, mended where its calls are hooked here (base/muhooks.h).
// - MuPDF spends a level of its exception stack on each level of nesting, and that stack has 256. Other
//   readers take objects nested deeper, so this reads them itself: an indirect object again from its start
//   when MuPDF has run out, and one in an object stream, which cannot go back, where its first bytes nest
//   deeply. MuPDF's deep copy, which it makes of an object before the first change, would fail half way for
//   the same reason and leave the object owned twice, so that copy is ours too.
// - MuPDF refuses a whole object where a dictionary holds a key that is not a name, and a repair that meets
//   such a catalog last gives up on the file. Other readers pass over the stray token, and so does this;
//   and a keyword that ends an object's value closes what is still open.
// - An array holds at most 2^20 elements, far more than any reader is required to take (ISO 32000-1, C.2), so
//   that a few bytes of a file ("0 " each) cannot each become an object and a pointer to it, and be copied
//   again by every deep copy, graft and save. Past that the object is damaged.
// - A dictionary holds at most 2^20 keys, for the same reason. MuPDF keeps a large dictionary sorted and
//   moves what follows on each insertion, so that keys in no order took time n^2; the keys that a parse
//   reads go in at its end, in order.
// - A stream whose /Length runs past its "endstream" would be read with what follows, up to the next
//   stream's end. Its data ends before the keyword (7.3.8.1), and the length is set to that.
// - MuPDF does not keep what it failed to read, and reads it again at each use: a colour space of a damaged
//   object, used for each mark of a page, for every mark. The document remembers where it failed, and what
//   it said, so that later uses fail at once in the same way, and a save that needs the object still refuses.
//   An object stream is read past a damaged object (ParseDirect).
// - MuPDF reads a whole object stream again for each object that the table places in it and that it did not
//   put in place: one that the stream does not hold, one that it holds as null, each object of a stream whose
//   index cannot be read. What the first read of each stream found is kept, and what MuPDF looks for is
//   noted where it asks for an object by its number, so that such a search ends at once (OpenStream). An
//   object that is not there is null (ISO 32000-1, 7.3.10), and saves write it so.
#include "sdf/objectreader.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "base/mufields.h"
#include "base/muhooks.h"
#include "base/strings.h"
#include "sdf/document.h"

namespace corvex {
namespace {

// As deep as other readers go; the limit keeps the recursion of both libraries in bounds.
constexpr int kMaxDepth = 500;
// Well below where MuPDF runs out, with what calls it.
constexpr int kDeepForMuPDF = 200;
constexpr std::string_view kEndStream = "endstream";
constexpr int kMaxElements = 1 << 20;
constexpr size_t kMaxKeys = 1 << 20;
// Below the 100 at which MuPDF starts to keep a dictionary sorted.
constexpr int kKeysPutAtOnce = 64;

// A failure that the same bytes meet again: not one of memory, of data still to come, of a stop that was
// asked for, or of reading the file itself.
bool IsLasting(const Error& error, const fz_stream* file) {
  const auto* inner = dynamic_cast<const MuError*>(&error);
  return !(inner && (inner->IsInterruption() || inner->fault() == MuFault::kMemory)) && !MuHasFailed(file);
}

// What a document's file was found to hold where it was read, so that nothing is read twice for the same
// answer: where an indirect object could not be read, and what MuPDF said of it, by its offset, which holds
// however the table is repaired; and for each object stream what its first read found, until the table is
// repaired or the stream is replaced.
class KnownObjects : public Attachment {
 public:
  struct Failure {
    std::string message;
    MuFault fault;
    bool asks_repair;
  };

  explicit KnownObjects(Document& document) : m_document(document) {}

  // Null while MuPDF opens the document, and once it is closed.
  static KnownObjects* Of(const pdf_document* raw) {
    Document* document = Document::Of(raw);
    return document && !document->IsClosed() ? &document->Attached<KnownObjects>() : nullptr;
  }

  const Failure* AtOffset(int64_t offset) const {
    const auto found = m_atOffset.find(offset);
    return found == m_atOffset.end() ? nullptr : &found->second;
  }
  void RememberAtOffset(int64_t offset, const Error& error, bool asks_repair) {
    Remember([&] { m_atOffset.insert_or_assign(offset, FailureOf(error, asks_repair)); });
  }

  // The stream as a whole could not be read, so that none of its objects can.
  void RememberStreamFailure(int stream, const Error& error) {
    Remember([&] { m_streams[stream].failure = FailureOf(error, false); });
  }
  // The object that the stream holds as `number` is there, and could not be parsed.
  void RememberDamaged(int stream, int number, const Failure& failure) {
    Remember([&] { m_streams[stream].damaged.insert_or_assign(number, failure); });
  }
  // The stream holds null as `number`, which leaves its entry empty.
  void RememberNull(int stream, int number) {
    Remember([&] { m_streams[stream].nulls.insert(number); });
  }
  bool IsIndexed(int stream) const {
    const auto found = m_streams.find(stream);
    return found != m_streams.end() && found->second.indexed;
  }
  // The numbers of the objects that the stream's index lists.
  void RememberIndex(int stream, std::vector<int> listed) {
    std::ranges::sort(listed);
    Remember([&] {
      Record& record = m_streams[stream];
      record.listed = std::move(listed);
      record.indexed = true;
    });
  }

  // Throws what reading `stream` for object `sought` (0 where that is not known) would end in, if that is
  // known already.
  void Refuse(int stream, int sought) const {
    const auto found = m_streams.find(stream);
    if (found == m_streams.end()) return;
    const Record& record = found->second;
    if (record.failure) Throw(*record.failure);
    if (!sought) {
      if (const Failure* failure = SoughtIn(record, stream)) Throw(*failure);
      return;
    }
    if (const auto damaged = record.damaged.find(sought); damaged != record.damaged.end())
      Throw(damaged->second);
    if (IsAbsent(record, sought)) {
      const std::string message = Concat("object (", sought, " 0 R) was not found in its object stream");
      throw MuError(message.c_str(), MuFault::kGeneric);
    }
  }

  bool IsDamaged(int stream, int number) const {
    const auto found = m_streams.find(stream);
    return found != m_streams.end() && (found->second.failure || found->second.damaged.contains(number));
  }
  bool IsAbsent(int stream, int number) const {
    const auto found = m_streams.find(stream);
    return found != m_streams.end() && !found->second.failure && IsAbsent(found->second, number);
  }

  // The table was rebuilt, and each object of an object stream is read again.
  void ForgetStreams() { m_streams.clear(); }

  void WillChange(int number) override {
    m_streams.erase(number);
    for (auto& [stream, record] : m_streams) {
      record.damaged.erase(number);
      record.nulls.erase(number);
    }
    if (m_atOffset.empty()) return;
    const MuXrefRow row = MuXrefRowOf(m_document.raw(), number);
    if (row.kind == MuXrefRow::Kind::kInFile) m_atOffset.erase(row.offset);
  }

  [[noreturn]] static void Throw(const Failure& failure) {
    throw MuError(failure.message.c_str(), failure.fault);
  }
  static Failure FailureOf(const Error& error, bool asks_repair) {
    const auto* inner = dynamic_cast<const MuError*>(&error);
    return {error.what(), inner ? inner->fault() : MuFault::kGeneric, asks_repair};
  }

 private:
  struct Record {
    std::optional<Failure> failure;
    bool indexed = false;
    std::vector<int> listed;  // Sorted.
    std::unordered_map<int, Failure> damaged;
    std::unordered_set<int> nulls;
  };

  // An object that the stream does not list, or lists as null, is null (ISO 32000-1, 7.3.10).
  static bool IsAbsent(const Record& record, int number) {
    return record.nulls.contains(number) ||
           (record.indexed && !std::ranges::binary_search(record.listed, number));
  }

  // What MuPDF would read `stream` for, if it is to find an object that could not be read in it: MuPDF marks
  // the entry of the object that it looks for while it reads the stream.
  const Failure* SoughtIn(const Record& record, int stream) const {
    for (const auto& [number, failure] : record.damaged) {
      const MuXrefRow row = MuXrefRowOf(m_document.raw(), number);
      if (row.kind == MuXrefRow::Kind::kSought && row.offset == stream) return &failure;
    }
    return nullptr;
  }

  template <class Store>
  static void Remember(const Store& store) {
    try {
      store();
    } catch (const std::bad_alloc&) {
      // It is then read again at its next use.
    }
  }

  Document& m_document;
  std::unordered_map<int64_t, Failure> m_atOffset;
  std::unordered_map<int, Record> m_streams;
};

// The object stream that this thread opened last, which MuPDF then reads object by object.
struct OpenedStream {
  const pdf_document* document = nullptr;
  int number = 0;
};
thread_local OpenedStream t_openedStream;

// The object of that stream that was just parsed, whose number MuPDF gives next, and why it could not be.
struct ParsedInStream {
  KnownObjects* where = nullptr;
  int stream = 0;
  std::optional<KnownObjects::Failure> failure;
};
thread_local ParsedInStream t_parsedInStream;

// The number of the object that this thread is loading through one of MuPDF's ways to an object, if any.
thread_local int t_sought = 0;

// While a parse runs on this thread, it collects the keys put into each of its dictionaries past the first
// few, and puts them in at its end sorted by name, so that each goes in at the end. Of those of one name the
// last one read wins, as it did.
class DictBuilder {
 public:
  DictBuilder() : m_outer(std::exchange(t_current, this)) {}
  ~DictBuilder() {
    t_current = m_outer;
    fz_context* context = MuContext();
    for (Pending& pending : m_pending) {
      pdf_drop_obj(context, pending.dict);
      for (const auto& [key, value] : pending.entries) {
        pdf_drop_obj(context, key);
        pdf_drop_obj(context, value);
      }
    }
  }
  DictBuilder(const DictBuilder&) = delete;

  // Puts the keys collected into their dictionaries.
  void Finish() {
    t_current = m_outer;
    fz_context* context = MuContext();
    for (Pending& pending : m_pending) {
      const auto name = [&](const std::pair<pdf_obj*, pdf_obj*>& entry) {
        return std::string_view(pdf_to_name(context, entry.first));
      };
      std::ranges::stable_sort(pending.entries, {}, name);
      MuBatch(context, [&] {
        for (size_t i = 0; i < pending.entries.size(); ++i) {
          const auto& [key, value] = pending.entries[i];
          if (i + 1 == pending.entries.size() || name(pending.entries[i + 1]) != name(pending.entries[i]))
            mu::pdf_dict_put.own(context, pending.dict, key, value);
        }
      });
    }
  }

  // Runs inside MuPDF.
  static void Put(fz_context* context, pdf_obj* dict, pdf_obj* key, pdf_obj* value) {
    if (!t_current || !pdf_is_dict(context, dict) || pdf_is_indirect(context, dict) ||
        pdf_dict_len(context, dict) < kKeysPutAtOnce || !pdf_is_name(context, key)) {
      mu::pdf_dict_put.own(context, dict, key, value);
      return;
    }
    MuCallback(context, [&] { t_current->Collect(dict, key, value); });
  }

 private:
  struct Pending {
    pdf_obj* dict;
    std::vector<std::pair<pdf_obj*, pdf_obj*>> entries;
  };

  void Collect(pdf_obj* dict, pdf_obj* key, pdf_obj* value) {
    auto found = m_index.find(dict);
    if (found == m_index.end()) {
      Reserve(m_pending);
      found = m_index.emplace(dict, m_pending.size()).first;
      m_pending.push_back({pdf_keep_obj(MuContext(), dict), {}});
    }
    auto& entries = m_pending[found->second].entries;
    Require(entries.size() + kKeysPutAtOnce < kMaxKeys, "A dictionary holds more than ", kMaxKeys, " keys");
    Reserve(entries);
    entries.emplace_back(pdf_keep_obj(MuContext(), key), pdf_keep_obj(MuContext(), value));
  }

  // Room for one more, so that what is kept for it is not lost where growing fails.
  template <class Vector>
  static void Reserve(Vector& items) {
    if (items.size() == items.capacity()) items.reserve(2 * items.size() + 16);
  }

  static inline thread_local DictBuilder* t_current = nullptr;
  DictBuilder* m_outer;
  // Each dictionary is kept, so that its place is not taken by another while the parse runs.
  std::unordered_map<pdf_obj*, size_t> m_index;
  std::vector<Pending> m_pending;
};

// Runs `parse` with the dictionaries it reads built as DictBuilder does.
template <class Parse>
pdf_obj* WithDicts(const Parse& parse) {
  DictBuilder builder;
  MuObj value(parse());
  builder.Finish();
  return value.release();
}

class LexBuffer {
 public:
  LexBuffer() { Mu(pdf_lexbuf_init, &m_buffer.base, PDF_LEXBUF_LARGE); }
  ~LexBuffer() { pdf_lexbuf_fin(MuContext(), &m_buffer.base); }
  LexBuffer(const LexBuffer&) = delete;
  pdf_lexbuf* get() { return &m_buffer.base; }

 private:
  pdf_lexbuf_large m_buffer;
};

// Objects in PDF syntax, without MuPDF's own nested parsers. An object may hold millions of elements, so it
// is read in runs of tokens, each inside one frame of MuPDF's (MuBatch) with the raw calls: a run is plain
// code, and what it has built so far lives in the parser, which drops what an error leaves behind. It lexes
// exactly as far as a reader of one token at a time, which looks ahead only past an integer, for "n g R":
// callers go on from where it stopped.
class DeepParser {
 public:
  DeepParser(pdf_document* document, fz_stream* file)
      : m_context(MuContext()), m_document(document), m_file(file), m_levels(kMaxDepth + 1) {}
  ~DeepParser() {
    for (int i = 0; i < m_depth; ++i) {
      pdf_drop_obj(m_context, m_levels[i].container);
      pdf_drop_obj(m_context, m_levels[i].key);
    }
    pdf_drop_obj(m_context, m_made);
  }
  DeepParser(const DeepParser&) = delete;

  pdf_obj* ReadIndirect(int* number, int* generation, int64_t* stream_offset) {
    Lexed first{}, second{};
    pdf_token third = PDF_TOK_EOF;
    MuBatch(m_context, [&] {
      first = Next();
      second = Next();
      if (first.kind == PDF_TOK_INT && second.kind == PDF_TOK_INT) third = Next().kind;
    });
    Require(first.kind == PDF_TOK_INT && second.kind == PDF_TOK_INT && third == PDF_TOK_OBJ,
            "An object does not start with its number");
    MuObj value(Parse());
    const pdf_token end = MuBatch(m_context, [this] { return Next().kind; });
    *stream_offset = end == PDF_TOK_STREAM ? StreamStart() : 0;
    *number = static_cast<int>(first.integer);
    *generation = static_cast<int>(second.integer);
    return value.release();
  }

  pdf_obj* ReadDirect() { return Parse(); }
  // What follows the "<<" that was read already; the file is left behind it.
  pdf_obj* ReadDictRest() {
    Open(Mu(pdf_new_dict, m_document, 4), true);
    MuObj dict(Parse());
    if (m_count) Mu(fz_seek, m_file, m_ahead[0].start, SEEK_SET);
    return dict.release();
  }

 private:
  // A token as lexed. Only a name, a string or a keyword carries text, which the lexer's buffer holds: it is
  // always the last token lexed, since nothing is lexed past one until it is taken.
  struct Lexed {
    pdf_token kind;
    int64_t integer;
    float real;
    int64_t start;
  };
  // An array or a dictionary still being read, and the key whose value comes next.
  struct Level {
    pdf_obj* container;
    pdf_obj* key;
    bool is_dict;
  };
  enum class Status { kReading, kRead, kTooDeep, kSyntaxError, kNotClosed };
  static constexpr int kStepsPerRun = 1024;

  // Reads one value, into the dictionary opened already if there is one.
  pdf_obj* Parse() {
    for (Status status = Status::kReading; status != Status::kRead;) {
      status = MuBatch(m_context, [this] { return Run(); });
      Require(status != Status::kTooDeep, "An object is nested too deeply");
      Require(status != Status::kSyntaxError, "An object holds a syntax error");
      Require(status != Status::kNotClosed, "A dictionary is not closed");
    }
    return std::exchange(m_made, nullptr);
  }

  // From here on, inside a run.
  Status Run() {
    for (int step = 0; step < kStepsPerRun; ++step) {
      const Status status = Step();
      if (status != Status::kReading) return status;
    }
    return Status::kReading;
  }

  Status Step() {
    if (m_depth == 0) return ReadValue();
    Level& level = m_levels[m_depth - 1];
    if (level.key) return ReadValue();
    const pdf_token kind = Peek(0).kind;
    if (kind == (level.is_dict ? PDF_TOK_CLOSE_DICT : PDF_TOK_CLOSE_ARRAY)) {
      Pop(1);
      return Close();
    }
    if (ClosesAll(kind)) return Close();
    if (!level.is_dict) return ReadValue();
    Pop(1);
    if (EndsObject(kind)) return Status::kNotClosed;
    const pdf_lexbuf& text = *m_buffer.get();
    // An inline image's data follows.
    if (kind == PDF_TOK_KEYWORD && std::string_view(text.scratch, text.len) == "ID") return Close();
    if (kind != PDF_TOK_NAME) return Status::kReading;
    level.key = pdf_new_name(m_context, text.scratch);
    const pdf_token next = Peek(0).kind;
    return next == PDF_TOK_CLOSE_DICT || ClosesAll(next) ? Deliver(PDF_NULL) : Status::kReading;
  }

  Status ReadValue() {
    if (m_depth > kMaxDepth) return Status::kTooDeep;
    const Lexed token = Peek(0);
    const pdf_lexbuf& text = *m_buffer.get();
    switch (token.kind) {
      case PDF_TOK_OPEN_ARRAY: Pop(1); return Open(pdf_new_array(m_context, m_document, 4), false);
      case PDF_TOK_OPEN_DICT: Pop(1); return Open(pdf_new_dict(m_context, m_document, 4), true);
      case PDF_TOK_INT:
        if (Peek(1).kind == PDF_TOK_INT && Peek(2).kind == PDF_TOK_R) {
          const int64_t generation = m_ahead[1].integer;
          Pop(3);
          return Deliver(pdf_new_indirect(m_context, m_document, static_cast<int>(token.integer),
                                          static_cast<int>(generation)));
        }
        Pop(1);
        return Deliver(pdf_new_int(m_context, token.integer));
      case PDF_TOK_REAL: Pop(1); return Deliver(pdf_new_real(m_context, token.real));
      case PDF_TOK_NAME: Pop(1); return Deliver(pdf_new_name(m_context, text.scratch));
      case PDF_TOK_STRING: Pop(1); return Deliver(pdf_new_string(m_context, text.scratch, text.len));
      case PDF_TOK_TRUE: Pop(1); return Deliver(PDF_TRUE);
      case PDF_TOK_FALSE: Pop(1); return Deliver(PDF_FALSE);
      case PDF_TOK_NULL: Pop(1); return Deliver(PDF_NULL);
      default:
        Pop(1);
        // A stray keyword stands for nothing, as in MuPDF's own arrays.
        return EndsObject(token.kind) ? Status::kSyntaxError : Deliver(PDF_NULL);
    }
  }

  Status Open(pdf_obj* container, bool is_dict) {
    m_levels[m_depth++] = {container, nullptr, is_dict};
    return Status::kReading;
  }

  Status Close() {
    --m_depth;
    return Deliver(m_levels[m_depth].container);
  }

  // `value` is read whole, and goes into what is open, or is the object read.
  Status Deliver(pdf_obj* value) {
    if (m_depth == 0) {
      m_made = value;
      return Status::kRead;
    }
    Level& level = m_levels[m_depth - 1];
    // Held here, rather than dropped by a call of MuPDF's, which would enter a frame of its own for that.
    m_made = value;
    if (level.is_dict) {
      // Through DictBuilder.
      pdf_dict_put(m_context, level.container, level.key, value);
      pdf_drop_obj(m_context, std::exchange(level.key, nullptr));
    } else {
      pdf_array_push(m_context, level.container, value);
    }
    pdf_drop_obj(m_context, std::exchange(m_made, nullptr));
    return Status::kReading;
  }

  // The keywords that end an object's value, left to whoever reads the object. Behind "endstream" lies what
  // a string that was not closed took of the next object.
  static bool ClosesAll(pdf_token kind) {
    return kind == PDF_TOK_ENDOBJ || kind == PDF_TOK_STREAM || kind == PDF_TOK_ENDSTREAM;
  }
  static bool EndsObject(pdf_token kind) {
    return ClosesAll(kind) || kind == PDF_TOK_EOF || kind == PDF_TOK_OBJ;
  }

  const Lexed& Peek(int ahead) {
    while (m_count <= ahead) {
      const int64_t start = fz_tell(m_context, m_file);
      const pdf_token kind = pdf_lex(m_context, m_file, m_buffer.get());
      m_ahead[m_count++] = {kind, m_buffer.get()->i, m_buffer.get()->f, start};
    }
    return m_ahead[ahead];
  }

  void Pop(int count) {
    std::copy(m_ahead.begin() + count, m_ahead.begin() + m_count, m_ahead.begin());
    m_count -= count;
  }

  Lexed Next() {
    const Lexed token = Peek(0);
    Pop(1);
    return token;
  }

  // Behind the keyword and its end of line.
  int64_t StreamStart() {
    return MuBatch(m_context, [this] {
      int c = fz_read_byte(m_context, m_file);
      while (c == ' ') c = fz_read_byte(m_context, m_file);
      if (c == '\r' && fz_peek_byte(m_context, m_file) == '\n') c = fz_read_byte(m_context, m_file);
      if (c != '\r' && c != '\n' && c != EOF) fz_seek(m_context, m_file, -1, SEEK_CUR);
      return fz_tell(m_context, m_file);
    });
  }

  fz_context* m_context;
  pdf_document* m_document;
  fz_stream* m_file;
  LexBuffer m_buffer;
  // At most an integer, the one after it, and the token that decides what they are.
  std::array<Lexed, 3> m_ahead{};
  int m_count = 0;
  std::vector<Level> m_levels;
  int m_depth = 0;
  // A value made and not yet in its container, or the object read.
  pdf_obj* m_made = nullptr;
};

bool RanOutOfExceptionStack(const MuError& error) {
  return std::string_view(error.what()).find("exception stack overflow") != std::string_view::npos;
}

bool MetBadKey(const MuError& error) {
  return error.fault() == MuFault::kSyntax && std::string_view(error.what()) == "invalid key in dict";
}

std::string ReadAt(fz_stream* file, int64_t offset, size_t count) {
  std::string bytes(count, '\0');
  Mu(fz_seek, file, offset, SEEK_SET);
  bytes.resize(Mu(fz_read, file, reinterpret_cast<unsigned char*>(bytes.data()), count));
  return bytes;
}

// An integer object that the file holds plainly, read without loading it: loading may repair the cross-
// reference table under the object that is being read.
std::optional<int64_t> PeekInteger(pdf_document* document, fz_stream* file, pdf_obj* reference) {
  const int number = pdf_to_num(MuContext(), reference);
  const MuXrefRow row = MuXrefRowOf(document, number);
  if (row.object && pdf_is_int(MuContext(), row.object)) return pdf_to_int64(MuContext(), row.object);
  if (row.object || row.kind != MuXrefRow::Kind::kInFile) return {};
  Mu(fz_seek, file, row.offset, SEEK_SET);
  LexBuffer buffer;
  for (const pdf_token expected : {PDF_TOK_INT, PDF_TOK_INT, PDF_TOK_OBJ}) {
    if (Mu(pdf_lex, file, buffer.get()) != expected) return {};
  }
  if (Mu(pdf_lex, file, buffer.get()) != PDF_TOK_INT) return {};
  return MuLexedInteger(buffer.get());
}

// Where the declared length does not end at "endstream", the data ends before the first one, less the end of
// line that precedes it. A length that falls short is left to MuPDF, which reads on to the keyword. A length
// past the end of the file is damaged too: left as it is, each such stream would be read, and saved, as all
// that follows it, so that a file of a few megabytes with many of them saved as gigabytes.
void MendStreamLength(pdf_document* document, fz_stream* file, pdf_obj* dict, int64_t start) {
  fz_context* context = MuContext();
  pdf_obj* declared = pdf_dict_get(context, dict, PDF_NAME(Length));
  const double real = pdf_to_real(context, declared);
  const std::optional<int64_t> length = pdf_is_indirect(context, declared)
                                            ? PeekInteger(document, file, declared)
                                        : pdf_is_real(context, declared) && real >= 0x1p62
                                            ? std::optional<int64_t>(INT64_MAX)
                                            : std::optional<int64_t>(pdf_to_int64(context, declared));
  if (!length || *length < 0) return;
  Mu(fz_seek, file, 0, SEEK_END);
  const int64_t file_end = Mu(fz_tell, file);
  if (start > file_end) return;
  const int64_t declared_end = *length > file_end - start ? file_end : start + *length;
  char tail[64];
  Mu(fz_seek, file, declared_end, SEEK_SET);
  std::string_view after(tail, Mu(fz_read, file, reinterpret_cast<unsigned char*>(tail), sizeof tail));
  after.remove_prefix(std::min(after.find_first_not_of(" \t\r\n\f"), after.size()));
  if (after.starts_with(kEndStream) || (after.empty() && *length <= file_end - start)) return;

  constexpr size_t kChunk = 1 << 16;
  const int64_t end = std::min(declared_end + static_cast<int64_t>(kEndStream.size()), file_end);
  for (int64_t at = start; at < end; at += kChunk - kEndStream.size()) {
    const std::string chunk = ReadAt(file, at, static_cast<size_t>(std::min<int64_t>(kChunk, end - at)));
    const size_t found = chunk.find(kEndStream);
    if (found == std::string::npos) {
      if (chunk.size() < kChunk) return;
      continue;
    }
    int64_t stop = at + static_cast<int64_t>(found);
    const std::string before =
        stop - 2 >= start ? ReadAt(file, stop - 2, 2) : ReadAt(file, start, stop - start);
    if (before.ends_with("\r\n")) {
      stop -= 2;
    } else if (before.ends_with('\n') || before.ends_with('\r')) {
      stop -= 1;
    }
    Mu(pdf_dict_put_int, dict, PDF_NAME(Length), stop - start);
    return;
  }
}

pdf_obj* ReadIndirect(pdf_document* document, fz_stream* file, int64_t start, int* number, int* generation,
                      int64_t* stream_offset, int* try_repair) {
  try {
    return Mu(mu::pdf_parse_ind_obj.own, document, file, number, generation, stream_offset, try_repair);
  } catch (const MuError& error) {
    if (!RanOutOfExceptionStack(error) && !MetBadKey(error)) throw;
  }
  Mu(fz_seek, file, start, SEEK_SET);
  return DeepParser(document, file).ReadIndirect(number, generation, stream_offset);
}

pdf_obj* ParseIndirect(pdf_document* document, fz_stream* file, int* number, int* generation,
                       int64_t* stream_offset, int* try_repair) {
  int own_number = 0, own_generation = 0;
  int64_t own_offset = 0;
  number = number ? number : &own_number;
  generation = generation ? generation : &own_generation;
  stream_offset = stream_offset ? stream_offset : &own_offset;
  const int64_t start = Mu(fz_tell, file);
  KnownObjects* known = file == MuFileOf(document) ? KnownObjects::Of(document) : nullptr;
  if (const auto* failure = known ? known->AtOffset(start) : nullptr) {
    if (try_repair && failure->asks_repair) *try_repair = 1;
    KnownObjects::Throw(*failure);
  }
  MuObj value;
  try {
    value.reset(WithDicts(
        [&] { return ReadIndirect(document, file, start, number, generation, stream_offset, try_repair); }));
  } catch (const Error& error) {
    if (known && IsLasting(error, file)) known->RememberAtOffset(start, error, try_repair && *try_repair);
    throw;
  }
  if (*stream_offset > 0 && pdf_is_dict(MuContext(), value.get())) {
    const int64_t resume = Mu(fz_tell, file);
    try {
      MendStreamLength(document, file, value.get(), *stream_offset);
    } catch (const MuError& error) {
      if (error.fault() == MuFault::kMemory) throw;
    }
    Mu(fz_seek, file, resume, SEEK_SET);
  }
  return value.release();
}

// Whether the bytes that the stream holds ready open more arrays and dictionaries than MuPDF can nest.
bool StartsDeep(fz_stream* file) {
  const size_t count = Mu(fz_available, file, 1 << 16);
  const std::string_view ready = MuReadyOf(file).substr(0, count);
  int depth = 0;
  for (size_t i = 0; i < ready.size() && depth <= kDeepForMuPDF; ++i) {
    const bool doubled = i + 1 < ready.size() && ready[i + 1] == ready[i];
    if (ready[i] == '[' || (ready[i] == '<' && doubled)) ++depth;
    if (ready[i] == ']' || (ready[i] == '>' && doubled)) --depth;
    i += doubled && (ready[i] == '<' || ready[i] == '>');
  }
  return depth > kDeepForMuPDF;
}

// MuPDF reads the objects of an object stream through this alone, having just opened the stream. It gives up
// the rest of the stream at the first object that fails, and reads the stream again for each object that
// it did not reach. Here a damaged object is left out: MuPDF gives its number next to pdf_set_obj_parent, and
// the objects after it are read. Looking for it again fails at once in the same way (OpenStream).
pdf_obj* ParseDirect(pdf_document* document, fz_stream* file, pdf_lexbuf* buffer) {
  t_parsedInStream = {};
  KnownObjects* known = t_openedStream.document == document ? KnownObjects::Of(document) : nullptr;
  try {
    MuObj value(WithDicts([&] {
      if (StartsDeep(file)) return DeepParser(document, file).ReadDirect();
      return Mu(mu::pdf_parse_stm_obj.own, document, file, buffer);
    }));
    if (known) t_parsedInStream = {known, t_openedStream.number, std::nullopt};
    return value.release();
  } catch (const Error& error) {
    if (!known || !IsLasting(error, MuFileOf(document))) throw;
    t_parsedInStream = {known, t_openedStream.number, KnownObjects::FailureOf(error, false)};
    // Null is no object: the entry stays empty.
    return PDF_NULL;
  }
}

void NoteParent(pdf_obj* value, int number) {
  if (!t_parsedInStream.where) return;
  const ParsedInStream parsed = std::exchange(t_parsedInStream, {});
  if (value != PDF_NULL) return;
  if (parsed.failure) {
    parsed.where->RememberDamaged(parsed.stream, number, *parsed.failure);
  } else {
    parsed.where->RememberNull(parsed.stream, number);
  }
}

// Reads the index at the start of object stream `number` (ISO 32000-1, 7.5.7), /N pairs of an object's number
// and its offset, and remembers which objects it lists, or that it cannot be read. MuPDF then reads the
// stream from its start: a stream that cannot go back, as a filtered one cannot, is read from what this took
// and then from where it left off.
MuStream ReadIndex(pdf_document* document, int number, KnownObjects& known, MuStream opened) {
  // Past /First, the index of a sound stream has ended; this much further, MuPDF alone reads on.
  constexpr int64_t kBeyondFirst = 1 << 20;
  constexpr int64_t kFilterBuffer = 1 << 16;
  // Beyond this /First, MuPDF does not load the objects of a stream.
  constexpr int64_t kMostFirst = 8 << 20;
  constexpr int kPairsPerRun = 512;
  fz_context* context = MuContext();
  pdf_obj* dict = MuXrefRowOf(document, number).object;
  if (!pdf_is_dict(context, dict)) return opened;
  const int64_t count = pdf_dict_get_int(context, dict, PDF_NAME(N));
  const int64_t first = pdf_dict_get_int(context, dict, PDF_NAME(First));
  if (first < 0 || first > kMostFirst) return opened;
  const int64_t most = first + kBeyondFirst;
  std::string head;
  std::vector<int> listed;
  LexBuffer lexer;
  bool ended = false;
  // What ParseDirect then sees ready of the first objects, as it would of a filter's own buffer.
  for (int64_t wanted = std::min<int64_t>(first + kFilterBuffer, most);;
       wanted = std::min(2 * wanted, most)) {
    while (!ended && std::ssize(head) < wanted) {
      const size_t had = head.size();
      head.resize(static_cast<size_t>(wanted));
      const size_t read =
          Mu(fz_read, opened.get(), reinterpret_cast<unsigned char*>(head.data() + had), head.size() - had);
      head.resize(had + read);
      ended = read == 0;
    }
    const MuStream index(
        Mu(fz_open_memory, reinterpret_cast<const unsigned char*>(head.data()), head.size()));
    enum { kRead, kCut, kCorrupt } outcome = kRead;
    listed.clear();
    // The numbers of a run of pairs, lexed inside one frame.
    std::array<int, kPairsPerRun> numbers;
    for (int64_t i = 0; i < 2 * count && outcome == kRead;) {
      const int64_t run_end = std::min(2 * count, i + 2 * kPairsPerRun);
      int taken = 0;
      MuBatch(context, [&] {
        for (; i < run_end && outcome == kRead; ++i) {
          const pdf_token token = pdf_lex(context, index.get(), lexer.get());
          // A token that reaches the end of what was taken may go on beyond it.
          const bool cut = !ended && fz_tell(context, index.get()) >= std::ssize(head);
          if (cut) {
            outcome = kCut;
          } else if (token != PDF_TOK_INT) {
            outcome = kCorrupt;
          } else if (i % 2 == 0) {
            numbers[taken++] = static_cast<int>(MuLexedInteger(lexer.get()));
          }
        }
      });
      listed.insert(listed.end(), numbers.begin(), numbers.begin() + taken);
    }
    if (outcome == kCorrupt) {
      const std::string message = Concat("corrupt object stream (", number, " 0 R)");
      const MuError error(message.c_str(), MuFault::kGeneric);
      if (IsLasting(error, MuFileOf(document))) known.RememberStreamFailure(number, error);
      throw error;
    }
    if (outcome == kRead) {
      known.RememberIndex(number, std::move(listed));
      break;
    }
    if (wanted == most) break;
  }
  if (MuCanSeek(opened.get())) {
    Mu(fz_seek, opened.get(), 0, SEEK_SET);
    return opened;
  }
  MuStream replay(Mu(fz_open_concat, 2, 0));
  const MuBuffer taken(
      Mu(fz_new_buffer_from_copied_data, reinterpret_cast<const unsigned char*>(head.data()), head.size()));
  Mu(fz_concat_push_drop, replay.get(), Mu(fz_open_buffer, taken.get()));
  Mu(fz_concat_push_drop, replay.get(), opened.release());
  return replay;
}

// The object that MuPDF is reading object stream `stream` for, if known: 0 otherwise.
int SoughtIn(pdf_document* document, int stream) {
  const MuXrefRow row = MuXrefRowOf(document, t_sought);
  return row.kind == MuXrefRow::Kind::kSought && row.offset == stream ? t_sought : 0;
}

// MuPDF opens an object stream through this to read its objects, and otherwise only to repair the table or
// to read hints. What a stream holds, and whether it can be read, is known after its first read: a stream
// is read again only for an object that it holds and that is no longer loaded.
fz_stream* OpenStream(pdf_document* document, int number) {
  KnownObjects* known = KnownObjects::Of(document);
  if (known) known->Refuse(number, SoughtIn(document, number));
  MuStream opened;
  try {
    opened.reset(Mu(mu::pdf_open_stream_number.own, document, number));
    if (known && !known->IsIndexed(number)) opened = ReadIndex(document, number, *known, std::move(opened));
  } catch (const Error& error) {
    if (known && !known->IsIndexed(number) && IsLasting(error, MuFileOf(document)))
      known->RememberStreamFailure(number, error);
    throw;
  }
  t_openedStream = {document, number};
  t_parsedInStream = {};
  return opened.release();
}

// Runs one of MuPDF's ways to object `number`, noting the number for OpenStream.
template <class Load>
auto Seeking(int number, const Load& load) {
  const int outer = std::exchange(t_sought, number);
  auto result = load();
  // A load that fails leaves without this, and OpenStream checks what it finds.
  t_sought = outer;
  return result;
}

// MuPDF reads a trailer, a repaired file's objects and dictionaries in content through this. Where the
// input cannot go back, as a filtered content stream cannot, its refusal stands. Where this reading fails
// too, as in a string that runs on into the next objects, a repair goes on from the object's "endobj".
pdf_obj* ParseDict(pdf_document* document, fz_stream* file, pdf_lexbuf* buffer) {
  const int64_t start = Mu(fz_tell, file);
  std::optional<MuError> refusal;
  try {
    return WithDicts([&] { return Mu(mu::pdf_parse_dict.own, document, file, buffer); });
  } catch (const MuError& error) {
    if (!MetBadKey(error) || !MuCanSeek(file)) throw;
    refusal = error;
  }
  const int64_t stopped = Mu(fz_tell, file);
  const bool had_ended = MuHasEnded(file);
  Mu(fz_seek, file, start, SEEK_SET);
  try {
    return WithDicts([&] { return DeepParser(document, file).ReadDictRest(); });
  } catch (const MuError& error) {
    if (error.IsInterruption() || error.fault() == MuFault::kMemory) throw;
  } catch (const Error&) {
  }
  // A string that is not closed takes what follows, whole objects too; the object ends at its "endobj".
  const std::string read = ReadAt(file, start, static_cast<size_t>(std::max<int64_t>(stopped - start, 0)));
  if (const size_t end = read.find("endobj"); end != std::string::npos) {
    Mu(fz_seek, file, start + static_cast<int64_t>(end), SEEK_SET);
  } else {
    Mu(fz_seek, file, stopped, SEEK_SET);
    MuSetEnded(file, had_ended);
  }
  throw *refusal;
}

// Whether a container lies more than kMaxDepth levels below `value`, which lies at `depth`.
bool IsTooDeep(fz_context* context, pdf_obj* value, int depth) {
  if (pdf_is_indirect(context, value) || (!pdf_is_array(context, value) && !pdf_is_dict(context, value)))
    return false;
  if (depth > kMaxDepth) return true;
  for (int i = 0, count = pdf_array_len(context, value); i < count; ++i) {
    if (IsTooDeep(context, pdf_array_get(context, value, i), depth + 1)) return true;
  }
  for (int i = 0, count = pdf_dict_len(context, value); i < count; ++i) {
    if (IsTooDeep(context, pdf_dict_get_val(context, value, i), depth + 1)) return true;
  }
  return false;
}

// Inside a batch: a new reference to `value` where it is no container, and otherwise an empty one like it.
pdf_obj* StartCopy(fz_context* context, pdf_obj* value) {
  if (pdf_is_indirect(context, value)) return pdf_keep_obj(context, value);
  if (pdf_is_array(context, value))
    return pdf_new_array(context, pdf_get_bound_document(context, value), pdf_array_len(context, value));
  if (pdf_is_dict(context, value))
    return pdf_new_dict(context, pdf_get_bound_document(context, value), pdf_dict_len(context, value));
  return pdf_keep_obj(context, value);
}

// Inside a batch: fills `copy`, as StartCopy made it, with copies of what `value` holds. Each is put into its
// container before it is filled, so that the whole belongs to the outermost copy when a call fails.
void FillCopy(fz_context* context, pdf_obj* copy, pdf_obj* value) {
  if (pdf_is_indirect(context, value)) return;
  for (int i = 0, count = pdf_array_len(context, value); i < count; ++i) {
    pdf_obj* const item = pdf_array_get(context, value, i);
    pdf_obj* const made = StartCopy(context, item);
    pdf_array_push_drop(context, copy, made);
    FillCopy(context, made, item);
  }
  for (int i = 0, count = pdf_dict_len(context, value); i < count; ++i) {
    pdf_obj* const item = pdf_dict_get_val(context, value, i);
    pdf_obj* const made = StartCopy(context, item);
    pdf_dict_put_drop(context, copy, pdf_dict_get_key(context, value, i), made);
    FillCopy(context, made, item);
  }
}

// The containers are copied, and what they refer to is shared: a reference is not followed.
pdf_obj* DeepCopy(fz_context* context, pdf_obj* value) {
  if (pdf_is_indirect(context, value) || (!pdf_is_array(context, value) && !pdf_is_dict(context, value)))
    return pdf_keep_obj(context, value);
  Require(!IsTooDeep(context, value, 0), "An object is nested too deeply");
  pdf_obj* copy = nullptr;
  auto make = [&] {
    copy = StartCopy(context, value);
    FillCopy(context, copy, value);
  };
  try {
    MuBatch(context, make);
  } catch (const MuError&) {
    pdf_drop_obj(context, copy);
    throw;
  }
  return copy;
}

// Throws into MuPDF where `array` is full, having dropped what was to be pushed.
void RequireRoom(fz_context* context, pdf_obj* array, pdf_obj* pushed = nullptr) {
  if (pdf_array_len(context, array) < kMaxElements) return;
  pdf_drop_obj(context, pushed);
  MuThrow(context, MuFault::kGeneric, "An array holds more than %d elements", kMaxElements);
}

const MuInstall kParseIndirect(mu::pdf_parse_ind_obj, [](fz_context* context, pdf_document* document,
                                                         fz_stream* file, int* number, int* generation,
                                                         int64_t* stream_offset, int* try_repair) {
  return MuCallback(
      context, [&] { return ParseIndirect(document, file, number, generation, stream_offset, try_repair); });
});

const MuInstall kDeepCopy(mu::pdf_deep_copy_obj, [](fz_context* context, pdf_obj* value) {
  return MuCallback(context, [&] { return DeepCopy(context, value); });
});

const MuInstall kParseDirect(mu::pdf_parse_stm_obj, [](fz_context* context, pdf_document* document,
                                                       fz_stream* file, pdf_lexbuf* buffer) {
  return MuCallback(context, [&] { return ParseDirect(document, file, buffer); });
});

const MuInstall kParseDict(mu::pdf_parse_dict, [](fz_context* context, pdf_document* document,
                                                  fz_stream* file, pdf_lexbuf* buffer) {
  return MuCallback(context, [&] { return ParseDict(document, file, buffer); });
});

// What parses an array pushes its elements one at a time, in any of MuPDF's ways.
const MuInstall kPush(mu::array_push, RequireRoom);

const MuInstall kDictPut(mu::pdf_dict_put, DictBuilder::Put);

const MuInstall kOpenStream(mu::pdf_open_stream_number,
                            [](fz_context* context, pdf_document* document, int number) {
                              return MuCallback(context, [&] { return OpenStream(document, number); });
                            });

// What MuPDF's ways to an object do with one that is known to fail: load it and fail again, or take it for
// null. Here they end before MuPDF reads anything, or makes room for the index of its object stream.
enum class OnFailure { kThrow, kNull };

// Whether the object must not be loaded, as it is known to be null; throws where it is known to fail.
bool IsKnownToFail(fz_context* context, pdf_document* document, int number, OnFailure on_failure) {
  const int stream = MuUnloadedStreamOf(context, document, number);
  return stream && MuCallback(context, [&] {
           const KnownObjects* known = KnownObjects::Of(document);
           if (!known) return false;
           try {
             known->Refuse(stream, number);
             return false;
           } catch (const MuError&) {
             if (on_failure == OnFailure::kThrow) throw;
             return true;
           }
         });
}

const MuInstall kCacheObject(mu::pdf_cache_object, [](fz_context* context, pdf_document* document,
                                                      int number) {
  IsKnownToFail(context, document, number, OnFailure::kThrow);
  return Seeking(number, [&] { return mu::pdf_cache_object.own(context, document, number); });
});

const MuInstall kLoadObject(mu::pdf_load_object, [](fz_context* context, pdf_document* document, int number) {
  IsKnownToFail(context, document, number, OnFailure::kThrow);
  return Seeking(number, [&] { return mu::pdf_load_object.own(context, document, number); });
});

// An indirect object that cannot be loaded resolves to null.
template <auto& Hook>
pdf_obj* Resolve(fz_context* context, pdf_obj* reference) {
  const int number = pdf_to_num(context, reference);
  if (number &&
      IsKnownToFail(context, pdf_get_indirect_document(context, reference), number, OnFailure::kNull))
    return nullptr;
  return Seeking(number, [&] { return Hook.own(context, reference); });
}

const MuInstall kResolve(mu::pdf_resolve_indirect, Resolve<mu::pdf_resolve_indirect>);
const MuInstall kResolveChain(mu::pdf_resolve_indirect_chain, Resolve<mu::pdf_resolve_indirect_chain>);

const MuInstall kSetParent(mu::pdf_set_obj_parent, [](fz_context* context, pdf_obj* value, int number) {
  NoteParent(value, number);
  mu::pdf_set_obj_parent.own(context, value, number);
});

}  // namespace

void ForgetUnreadableObjectStreams(pdf_document* raw) {
  if (KnownObjects* known = KnownObjects::Of(raw)) known->ForgetStreams();
}

bool IsUnreadableInStream(pdf_document* raw, int stream, int number) {
  const KnownObjects* known = KnownObjects::Of(raw);
  return known && known->IsDamaged(stream, number);
}

bool IsAbsentFromStream(pdf_document* raw, int stream, int number) {
  const KnownObjects* known = KnownObjects::Of(raw);
  return known && known->IsAbsent(stream, number);
}

void RequireObjectReadable(Document& document, int number, std::string_view doing) {
  const MuXrefRow row = MuXrefRowOf(document.raw(), number);
  const bool is_held = row.kind == MuXrefRow::Kind::kInFile || row.kind == MuXrefRow::Kind::kInStream;
  if (!is_held || row.object) return;
  const auto is_absent = [&] {
    return row.kind == MuXrefRow::Kind::kInStream &&
           IsAbsentFromStream(document.raw(), static_cast<int>(row.offset), number);
  };
  try {
    MuLoadedRow(document.raw(), number);
  } catch (const MuError& error) {
    if (error.fault() == MuFault::kMemory || error.IsInterruption()) throw;
    Require(is_absent(), doing, ": object ", number, " cannot be read (", error.what(), ")");
  }
}

bool IsReadable(Document& document, int number) {
  try {
    RequireObjectReadable(document, number, "Reading");
    return true;
  } catch (const MuError&) {
    throw;
  } catch (const Error&) {
    return false;
  }
}

}  // namespace corvex
