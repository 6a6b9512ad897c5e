#include "sdf/save.h"

#include "base/mupdf.h"
#include "corvex/document.h"
#include "sdf/draft.h"
#include "sdf/open.h"
#include "sdf/security.h"

namespace corvex {

SaveOptions SaveOptions::FromFlags(uint32_t flags, std::string_view header) {
  return {.incremental = (flags & VLM_SAVE_INCREMENTAL) != 0,
          .drop_unused = (flags & VLM_SAVE_DROP_UNUSED) != 0,
          .linearize = (flags & VLM_SAVE_LINEARIZE) != 0,
          .header = std::string(header)};
}

namespace {

// The one sequence of every save. `out` keeps the whole file in memory or passes it on to a file as it grows;
// `deliver` takes the written file out of it and returns where the saved document's bytes now are.
void Save(Document& document, const SaveOptions& options, FileOutput& out,
          const std::function<ByteSourcePtr(FileOutput&)>& deliver) {
  document.PrepareToSave();
  Seal* seal = document.Attached<Storage>().seal;
  SaveOptions chosen = options;
  const bool is_sealed = seal && seal->Begin(chosen);
  Draft draft = WriteDraft(document, chosen, out);
  if (is_sealed) seal->Apply(out.buffer());
  ByteSourcePtr saved = deliver(out);
  if (is_sealed) seal->End();
  Commit(document, std::move(draft), std::move(saved));
}

}  // namespace

void SaveThrough(Document& document, const SaveOptions& options,
                 const std::function<void(ByteView)>& deliver) {
  FileOutput out;
  Save(document, options, out, [&](FileOutput& written) {
    deliver(written.buffer());
    return ByteSource::OfBytes(std::move(written.buffer()));
  });
}

Bytes SaveToBytes(Document& document, const SaveOptions& options) {
  Bytes bytes;
  SaveThrough(document, options, [&](ByteView file) { bytes = file; });
  return bytes;
}

void SaveToFile(Document& document, const std::string& path, const SaveOptions& options) {
  FileWriter file(path);
  // A linearized or sealed file is finished in memory, since both change bytes already written.
  const bool is_whole = options.linearize || document.Attached<Storage>().seal;
  // What a small file would be read back for is kept as it is written.
  FileOutput out = is_whole ? FileOutput() : FileOutput(file, ByteSource::kMostRead);
  Save(document, options, out, [&](FileOutput& written) {
    if (is_whole) file.Write(written.buffer());
    std::optional<std::vector<Bytes>> kept = is_whole ? std::nullopt : written.TakeKept();
    file.Commit();
    if (is_whole) return ByteSource::OfBytes(std::move(written.buffer()));
    return kept ? ByteSource::OfPieces(*std::move(kept)) : ByteSource::OfFile(path);
  });
  document.Attached<Storage>().path = path;
}

std::string HeaderOf(Document& document) {
  const std::string header = document.Attached<Storage>().file.Header();
  return header.empty() ? "%PDF-1.7" : header;
}

bool IsFullSaveRequired(Document& document) {
  const Storage& storage = document.Attached<Storage>();
  if (!storage.file.xref_offset || storage.needs_clean_save) return true;
  if (storage.file.bytes == storage.opened && document.WasRepaired()) return true;
  SecurityHandler* handler = document.Attached<Security>().handler();
  if (!handler) return storage.file.encryption != nullptr;
  return handler->IsModified() || handler->Resolve({}) != storage.file.chosen_encryption;
}

DocumentPtr CopyDocument(Document& document) {
  const Storage& storage = document.Attached<Storage>();
  if (document.NeedsPassword()) return Document::Open(storage.opened->Read(0, SIZE_MAX));
  document.PrepareToSave();
  FileOutput out;
  const Draft draft = WriteDraft(document, {.incremental = true}, out);
  const DocumentPtr copy =
      OpenWithKey(ByteSource::OfBytes(std::move(out.buffer())), draft.file.encryption.get());
  copy->Attached<Storage>().path = storage.path;
  return copy;
}

void RequireCleanSave(Document& document) {
  document.Attached<Storage>().needs_clean_save = true;
}

void DropUnusedInNextFullSave(Document& document) {
  document.Attached<Storage>().drops_unused = true;
}

}  // namespace corvex
