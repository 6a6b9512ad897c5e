// Writing a document as a file. The open document, its object numbers and its handles stay as they were.
#pragma once

#include <functional>

#include "sdf/document.h"

namespace corvex {

struct SaveOptions {
  // From the VLM_SAVE_* flags; other bits are ignored.
  static SaveOptions FromFlags(uint32_t flags, std::string_view header = {});

  // Appends to the file as it was opened or last saved, unless a full save is required.
  bool incremental = false;
  bool drop_unused = false;
  bool linearize = false;
  // Packs objects into object streams. Without it they are packed only if the opened file's were.
  bool compact = false;
  // The first line, such as "%PDF-1.7"; empty for the document's own.
  std::string header;
};

// After these the document counts as unmodified, and the next incremental save appends to what they wrote.
Bytes SaveToBytes(Document& document, const SaveOptions& options = {});
void SaveToFile(Document& document, const std::string& path, const SaveOptions& options = {});
void SaveThrough(Document& document, const SaveOptions& options,
                 const std::function<void(ByteView)>& deliver);

// The header of the file as it was opened or last saved, or the one that a first save would write.
std::string HeaderOf(Document& document);
// True for a document that has no file yet or a damaged one, or whose encryption has changed.
bool IsFullSaveRequired(Document& document);

// An independent document with the same content, file and security. It is no save.
DocumentPtr CopyDocument(Document& document);

// Makes the next save a full one that drops unused objects, so that nothing removed stays in the file.
void RequireCleanSave(Document& document);
// The same for the next full save, whenever that comes; incremental saves stay possible.
void DropUnusedInNextFullSave(Document& document);

}  // namespace corvex
