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

// From the last object to the first, so that a later revision's dictionaries win.
void FindTrailerEntries(pdf_document* raw) {
  pdf_obj* trailer = Mu(pdf_trailer, raw);
  if (!trailer) return;
  bool has_root = Mu(pdf_dict_get, trailer, PDF_NAME(Root));
  bool has_info = Mu(pdf_dict_get, trailer, PDF_NAME(Info));
  std::vector<bool> stream_read(Mu(pdf_xref_len, raw));
  for (int number = std::ssize(stream_read) - 1; number > 0 && !(has_root && has_info); --number) {
    const MuXrefRow row = MuXrefRowOf(raw, number);
    if (row.kind == MuXrefRow::Kind::kNone || row.kind == MuXrefRow::Kind::kFree) continue;
    // Reading a stream puts in place every object it holds; one that is still missing is not there.
    if (row.kind == MuXrefRow::Kind::kInStream && !row.object && row.offset > 0 &&
        row.offset < std::ssize(stream_read)) {
      if (stream_read[row.offset]) continue;
      stream_read[row.offset] = true;
    }
    const int generation = row.kind == MuXrefRow::Kind::kInFile ? row.generation : 0;
    MuObj object;
    try {
      object.reset(Mu(pdf_load_object, raw, number));
    } catch (const MuError& error) {
      if (IsFatal(error)) throw;
      continue;
    }
    const auto refer = [&](pdf_obj* key) {
      Mu(pdf_dict_put_drop, trailer, key, Mu(pdf_new_indirect, raw, number, generation));
    };
    if (!has_root && Mu(pdf_name_eq, Mu(pdf_dict_get, object.get(), PDF_NAME(Type)), PDF_NAME(Catalog))) {
      refer(PDF_NAME(Root));
      has_root = true;
    }
    if (!has_info && (Mu(pdf_dict_get, object.get(), PDF_NAME(Creator)) ||
                      Mu(pdf_dict_get, object.get(), PDF_NAME(Producer)))) {
      refer(PDF_NAME(Info));
      has_info = true;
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
