// Installs the handlers of MuPDF's hooks (base/muhooks.h): pdf_open_stream_with_offset, fz_calloc,
// pdf_repair_obj_stms.
// After rebuilding the table of a damaged file, MuPDF looks through its objects for a missing catalog or
// information dictionary, the latter missing from most files. For each object that an unreadable object
// stream holds it reads that whole stream again, which takes hours for a file of many objects.
//
// MuPDF repairs the object streams first, and that step is hooked here (base/muhooks.h). Then this search
// reads each object stream once, and marks what it did not find with a placeholder, so that MuPDF's own
// search finds nothing to look for.
#include "sdf/repair.h"

#include <cstdlib>
#include <utility>
#include <vector>

#include "base/muhooks.h"
#include "sdf/objectreader.h"

namespace corvex {
namespace {

// A null would take the entry out.
pdf_obj* const kPlaceholder = PDF_FALSE;

bool IsFatal(const MuError& error) {
  return error.IsInterruption() || error.fault() == MuFault::kMemory;
}

// From the last object to the first, so that a later revision's dictionaries win. The objects are looked at
// in runs, each inside one frame of MuPDF's; an object that cannot be loaded ends its run, and the next run
// goes on after it.
void FindTrailerEntries(pdf_document* raw) {
  fz_context* context = MuContext();
  pdf_obj* trailer = Mu(pdf_trailer, raw);
  if (!trailer) return;
  bool has_root = Mu(pdf_dict_get, trailer, PDF_NAME(Root));
  bool has_info = Mu(pdf_dict_get, trailer, PDF_NAME(Info));
  std::vector<bool> stream_read(Mu(pdf_xref_len, raw));
  const auto look = [&](int number, pdf_obj* object, int generation) {
    const auto refer = [&](pdf_obj* key) {
      pdf_dict_put_drop(context, trailer, key, pdf_new_indirect(context, raw, number, generation));
    };
    if (!has_root && pdf_name_eq(context, pdf_dict_get(context, object, PDF_NAME(Type)), PDF_NAME(Catalog))) {
      refer(PDF_NAME(Root));
      has_root = true;
    }
    if (!has_info && (pdf_dict_get(context, object, PDF_NAME(Creator)) ||
                      pdf_dict_get(context, object, PDF_NAME(Producer)))) {
      refer(PDF_NAME(Info));
      has_info = true;
    }
  };
  int number = std::ssize(stream_read) - 1;
  while (number > 0 && !(has_root && has_info)) {
    // What the run has loaded, dropped here where a call fails.
    pdf_obj* object = nullptr;
    bool loading = false;
    try {
      MuBatch(context, [&] {
        for (; number > 0 && !(has_root && has_info); --number) {
          const MuXrefRow row = MuXrefRowOf(context, raw, number);
          if (row.kind == MuXrefRow::Kind::kNone || row.kind == MuXrefRow::Kind::kFree) continue;
          // Reading a stream puts in place every object it holds; one that is still missing is not there.
          if (row.kind == MuXrefRow::Kind::kInStream && !row.object && row.offset > 0 &&
              row.offset < std::ssize(stream_read)) {
            if (stream_read[row.offset]) continue;
            stream_read[row.offset] = true;
          }
          loading = true;
          object = pdf_load_object(context, raw, number);
          loading = false;
          look(number, object, row.kind == MuXrefRow::Kind::kInFile ? row.generation : 0);
          pdf_drop_obj(context, std::exchange(object, nullptr));
        }
      });
    } catch (const MuError& error) {
      pdf_drop_obj(context, object);
      if (!loading || IsFatal(error)) throw;
      --number;
    }
  }
  for (pdf_obj* key : {PDF_NAME(Root), PDF_NAME(Info)}) {
    if (!Mu(pdf_dict_get, trailer, key)) Mu(pdf_dict_put, trailer, key, kPlaceholder);
  }
}

}  // namespace

void DropTrailerPlaceholders(pdf_document* raw) {
  pdf_obj* trailer = Mu(pdf_trailer, raw);
  for (pdf_obj* key : {PDF_NAME(Root), PDF_NAME(Info)}) {
    if (pdf_obj* value = Mu(pdf_dict_get, trailer, key); value == kPlaceholder)
      Mu(pdf_dict_del, trailer, key);
  }
}

namespace {

// MuPDF reads a cross-reference stream (7.5.8) through this alone. It reads each field of an entry byte by
// byte, past the end of the data too, so that a width of 2^31 takes seconds. A field holds at most an
// offset of 64 bits; wider ones make the section unreadable, and the file is repaired.
fz_stream* OpenXrefStream(fz_context* context, pdf_document* raw, int number, pdf_obj* dict, int64_t offset) {
  constexpr int kMaxFieldBytes = 8;
  pdf_obj* widths = pdf_dict_get(context, dict, PDF_NAME(W));
  for (int i = 0; i < pdf_array_len(context, widths); ++i) {
    if (pdf_array_get_int(context, widths, i) > kMaxFieldBytes)
      MuThrow(context, MuFault::kGeneric, "A field of the cross-reference stream is wider than 8 bytes");
  }
  return mu::pdf_open_stream_with_offset.own(context, raw, number, dict, offset);
}

const MuInstall kOpenXrefStream(mu::pdf_open_stream_with_offset, OpenXrefStream);

// MuPDF sizes the index of an object stream by its /N, up to 8 million entries, and clears it before it
// reads the index. The system's calloc takes fresh pages, which are zero already, for a large block, so
// that what a damaged /N costs grows with what the stream really holds. The context allocates with
// malloc, and frees with free, so the block is freed like any other.
void* Calloc(fz_context* context, size_t count, size_t size) {
  if (count == 0 || size == 0) return nullptr;
  if (void* block = count <= SIZE_MAX / size ? std::calloc(count, size) : nullptr) return block;
  // MuPDF's own empties its caches and tries again, or throws.
  return mu::fz_calloc.own(context, count, size);
}

const MuInstall kCalloc(mu::fz_calloc, Calloc);

void RepairObjectStreams(fz_context* context, pdf_document* raw) {
  MuCallback(context, [&] { ForgetUnreadableObjectStreams(raw); });
  mu::pdf_repair_obj_stms.own(context, raw);
  MuCallback(context, [&] { FindTrailerEntries(raw); });
}

const MuInstall kRepairObjectStreams(mu::pdf_repair_obj_stms, RepairObjectStreams);

}  // namespace
}  // namespace corvex
