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

void SaveThrough(Document& document, const SaveOptions& options,
                 const std::function<void(ByteView)>& deliver) {
  document.PrepareToSave();
  Seal* seal = document.Attached<Storage>().seal;
  SaveOptions chosen = options;
  const bool is_sealed = seal && seal->Begin(chosen);
  FileOutput out;
  Draft draft = WriteDraft(document, chosen, out);
  if (is_sealed) seal->Apply(out.buffer());
  deliver(out.buffer());
  if (is_sealed) seal->End();
  Commit(document, std::move(draft), ByteSource::OfBytes(std::move(out.buffer())));
}

Bytes SaveToBytes(Document& document, const SaveOptions& options) {
  Bytes bytes;
  SaveThrough(document, options, [&](ByteView file) { bytes = file; });
  return bytes;
}

void SaveToFile(Document& document, const std::string& path, const SaveOptions& options) {
  FileWriter file(path);
  // Both need the whole file in memory.
  if (options.linearize || document.Attached<Storage>().seal) {
    SaveThrough(document, options, [&](ByteView bytes) {
      file.Write(bytes);
      file.Commit();
    });
  } else {
    document.PrepareToSave();
    FileOutput out(file);
    Draft draft = WriteDraft(document, options, out);
    out.Flush();
    file.Commit();
    Commit(document, std::move(draft), ByteSource::OfFile(path));
  }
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
