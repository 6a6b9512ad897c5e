/*
 * Saves a document in two steps: WriteDraft writes the bytes to an output and returns a Draft that
 * describes them, and Commit then moves that description and the final bytes into the document's
 * Storage. A save is either whole, with the objects to keep chosen and perhaps renumbered, or an
 * update, which repeats the old bytes and appends what has changed since. Both paths work on
 * copies of what Storage holds, so a draft that is never committed leaves the record of the last
 * saved file as it was.
 */
#include "sdf/draft.h"

#include "base/crypto.h"
#include "base/mupdf.h"
#include "sdf/linearize.h"
#include "sdf/open.h"
#include "sdf/reachable.h"
#include "sdf/revisionwriter.h"
#include "sdf/security.h"

namespace corvex {
namespace {

// Objects keep their numbers unless that would leave this many free, and more than are used.
constexpr size_t kManyFreeNumbers = 1000;

// What describes the old file's layout and would be wrong in a new one.
bool IsFileStructure(const Obj& obj) {
  const std::string type = obj["Type"].AsName();
  return type == "ObjStm" || type == "XRef" || obj["Linearized"] ||
         obj == obj.document().Trailer()["Encrypt"];
}

// Fills `dropped` with the others.
std::vector<int> ObjectsToKeep(Document& document, bool drop_unused, std::vector<bool>& dropped) {
  // Starts from what is reachable. Unless unused objects are to go, the loop adds the others that
  // load, except those an earlier save dropped, so that these do not come back.
  Reachable kept(document);
  dropped.resize(document.XRefSize());
  const Obj hints = HintStream(document);
  for (int number = 1; number < std::ssize(dropped) && !drop_unused; ++number) {
    if (kept.Has(number) || dropped[number] || !LoadContent(document, number, false)) continue;
    if (const Obj obj = document.Object(number); obj != hints && !IsFileStructure(obj)) kept.Add(number);
  }
  // Rebuilt from the final set, so a number that was dropped once but is reachable again counts as
  // present.
  for (int number = 1; number < std::ssize(dropped); ++number) dropped[number] = !kept.Has(number);
  return kept.Numbers();
}

void NumberObjects(const std::vector<int>& kept, StoredFile& file) {
  if (kept.empty()) return;
  // `kept` must ascend, because its last number is taken as the highest. With 500 objects up to
  // number 2000, 1500 are free, more than 1000 and than 500, so the objects are numbered anew
  // without gaps. With 1500 objects up to 2800, the 1300 free numbers are fewer than the used
  // ones, and all stay.
  const size_t free_count = kept.back() - kept.size();
  const bool renumbers = free_count > std::max(kManyFreeNumbers, kept.size());
  file.numbers.resize(kept.back() + 1);
  for (const int number : kept) {
    file.numbers[number].number = renumbers ? file.size : number;
    file.size = file.numbers[number].number + 1;
  }
}

Bytes PermanentId(Document& document) {
  const Bytes id = document.Trailer()["ID"].At(0).AsBytes();
  return id.empty() ? document.Attached<Storage>().file.id : id;
}

// The lowest version that has the file's features.
std::string RequiredHeader(const StoredFile& file) {
  // Goes from the highest demand down, because the first match wins: revision 4 with an xref
  // stream needs 1.6, not 1.5.
  const int revision = file.encryption ? file.encryption->scheme().revision : 0;
  if (revision >= 4) return revision >= 5 ? "%PDF-1.7" : "%PDF-1.6";
  return file.has_xref_stream ? "%PDF-1.5" : revision == 3 ? "%PDF-1.4" : "%PDF-1.0";
}

// A header is given whole or as its version; any other text becomes a comment below the document's own.
Bytes HeaderLines(Document& document, std::string_view wanted, const StoredFile& file) {
  Require(wanted.find_first_of("\r\n") == wanted.npos && wanted.size() < 256,
          "The header must be one short line");
  if (wanted.starts_with('%')) wanted.remove_prefix(1);
  // "1.4" becomes "%PDF-1.4", while "Made here" becomes the comment "%Made here" under the
  // document's own header.
  const bool is_version = wanted.size() == 3 && wanted[1] == '.';
  std::string header = Concat(is_version ? "%PDF-" : "%", wanted), comment;
  if (!header.starts_with("%PDF-") && !header.starts_with("%FDF-")) {
    if (!wanted.empty()) comment = header + '\n';
    header = HeaderOf(document);
  }
  // Versions compare as text, which holds while they have one digit on either side of the dot. A
  // version below what the file needs is raised.
  if (header.starts_with("%PDF-")) header = std::max(header, RequiredHeader(file));
  return Concat(header, "\n%\xE2\xE3\xCF\xD3\n", comment);
}

// No reader would open the result, which may be about to replace the only copy of what is left.
void RequireCatalog(Document& document) {
  const Obj catalog = document.Catalog();
  Require(catalog.IsDict(), "The document cannot be saved: it has no catalog");
  Require(!document.WasRepaired() || catalog["Pages"].IsDict() || catalog["FDF"].IsDict(),
          "The document cannot be saved: its page tree could not be repaired");
}

Draft WriteWhole(Document& document, const SaveOptions& options, SecurityHandler* handler, FileOutput& out) {
  const Storage& storage = document.Attached<Storage>();
  Draft draft{.is_linearized = options.linearize && CanLinearize(document), .dropped = storage.dropped};
  StoredFile& file = draft.file;
  const bool drops_unused =
      options.drop_unused || draft.is_linearized || storage.needs_clean_save || storage.drops_unused;
  const std::vector<int> kept = ObjectsToKeep(document, drops_unused, draft.dropped);
  if (!draft.is_linearized) NumberObjects(kept, file);
  file.id = PermanentId(document);
  if (handler) {
    // The id goes into the hash that gives older revisions their key, so the file must carry the
    // very id that the encryption was made with.
    file.encryption = file.chosen_encryption = handler->Resolve(file.id.empty() ? RandomBytes(16) : file.id);
    file.id = file.encryption->file_id();
  }
  const bool was_packed = storage.file.has_xref_stream || MuHasXrefStreams(document.raw());
  file.has_xref_stream = (options.compact || was_packed) && !draft.is_linearized;
  // A header of an early version asks for a file that readers of that version can open.
  if (!options.compact && !options.header.empty() && HeaderLines(document, options.header, {}) < "%PDF-1.5")
    file.has_xref_stream = false;
  // Waits until encryption and xref streams are settled, since both can raise the version.
  out.Append(HeaderLines(document, options.header, file));
  for (const auto& [number, substitute] : document.SaveSubstitutes())
    draft.substituted.emplace(number, substitute.Serialize());
  const bool packs = file.has_xref_stream;
  file = draft.is_linearized ? WriteLinearized(document, std::move(file), kept, out)
                             : RevisionWriter(document, std::move(file), out, packs).Write(kept);
  // Last, because a file that can no longer be read seems to have no catalog either.
  RequireCatalog(document);
  return draft;
}

std::vector<FileNumber> NumbersInOpenedFile(Document& document, int size) {
  std::vector<FileNumber> numbers(size);
  for (int number = 1; number < size; ++number) {
    const MuXrefRow row = MuXrefRowOf(document.raw(), number);
    numbers[number] = {number, row.kind == MuXrefRow::Kind::kInFile ? row.generation : 0};
  }
  return numbers;
}

// 7.5.6.
Draft WriteUpdate(Document& document, FileOutput& out) {
  const Storage& storage = document.Attached<Storage>();
  Draft draft{.file = storage.file,
              .is_update = true,
              .dropped = storage.dropped,
              .substituted = storage.substituted};
  StoredFile& file = draft.file;
  file.bytes->ForEachPiece(0, file.bytes->size(), [&](ByteView piece) { out.Append(piece); });
  // An empty map is filled with each number standing for itself.
  if (file.numbers.empty()) file.numbers = NumbersInOpenedFile(document, file.size);
  std::set<int> changed = storage.unsaved;
  for (const auto& [number, substitute] : document.SaveSubstitutes()) {
    Bytes written = substitute.Serialize();
    const auto held = draft.substituted.find(number);
    // A substitute that the file already holds in the same form needs no writing, so saving again
    // adds no revision for it.
    if (held != draft.substituted.end() && held->second == written) continue;
    draft.substituted.insert_or_assign(number, std::move(written));
    changed.insert(number);
  }
  if (changed.empty()) return draft;

  // Added after the check above, so these numbers alone bring no new revision.
  changed.insert(file.altered.begin(), file.altered.end());
  file.altered.clear();
  std::erase_if(changed, [&](int number) { return number == 0 || number >= document.XRefSize(); });
  file.id = file.encryption ? file.encryption->file_id() : PermanentId(document);
  if (file.bytes->Read(file.bytes->size() - 1, 1) != "\n") out.Append("\n");
  file = RevisionWriter(document, std::move(file), out, false).Write({changed.begin(), changed.end()});
  return draft;
}

}  // namespace

Draft WriteDraft(Document& document, const SaveOptions& options, FileOutput& out) {
  if (options.incremental && !IsFullSaveRequired(document)) return WriteUpdate(document, out);
  return WriteWhole(document, options, document.Attached<Security>().handler(), out);
}

void Commit(Document& document, Draft draft, ByteSourcePtr bytes) {
  Storage& storage = document.Attached<Storage>();
  // An update with nothing to write only repeats the old bytes, and appending makes a file longer,
  // so equal size means the same file, and its record can stay.
  const bool is_unchanged = draft.is_update && bytes->size() == storage.file.bytes->size();
  if (!is_unchanged) {
    // The linearized file is opened as a document of its own, and its layout values replace the
    // draft's. This uses `bytes`, so it must come before they are moved away.
    storage.linearized = draft.is_linearized ? OpenWithKey(bytes, draft.file.encryption.get()) : nullptr;
    if (storage.linearized) {
      const StoredFile& reopened = storage.linearized->Attached<Storage>().file;
      StoredFile& file = draft.file;
      std::tie(file.xref_offset, file.has_xref_stream, file.size, file.encryption, file.encrypt_entry) =
          std::tie(reopened.xref_offset, reopened.has_xref_stream, reopened.size, reopened.encryption,
                   reopened.encrypt_entry);
    }
    storage.file = std::move(draft.file);
    storage.file.bytes = std::move(bytes);
  }
  storage.dropped = std::move(draft.dropped);
  storage.substituted = std::move(draft.substituted);
  storage.unsaved.clear();
  storage.needs_clean_save = false;
  // An update leaves unused objects in the old bytes, so the wish to drop them lasts until a whole
  // save has done it.
  storage.drops_unused = storage.drops_unused && draft.is_update;
  if (SecurityHandler* handler = document.Attached<Security>().handler()) handler->SetModified(false);
  document.MarkSaved();
}

}  // namespace corvex
