// What an incremental save has to know of the file that it appends to.
#pragma once

#include "sdf/bytesource.h"
#include "sdf/document.h"
#include "sdf/encryption.h"

namespace corvex {

// What an object is called in a file; the number is 0 if the file does not hold it.
struct FileNumber {
  int number = 0, generation = 0;
};

// A document's file as it was opened or written.
struct StoredFile {
  // Of a document that has just been opened over these bytes.
  static StoredFile Of(Document& document, ByteSourcePtr bytes);

  // The first line; empty if that is no header.
  std::string Header() const;

  // Null for a document that has never been in a file.
  ByteSourcePtr bytes;
  // 0 if there is no sound section for an update to point to.
  size_t xref_offset = 0;
  bool has_xref_stream = false;
  // The trailer's /Size, and the first half of its /ID.
  int size = 1;
  Bytes id;

  // By the object's number in the open document. Empty for the opened file, whose numbers those are.
  std::vector<FileNumber> numbers;
  // Objects that the file holds in another form, so that any update has to hold them too.
  std::vector<int> altered;

  // What the security handler chose, and what the file has, as read back after linearizing.
  std::shared_ptr<const Encryption> chosen_encryption, encryption;
  // The value of the trailer's /Encrypt, in PDF syntax.
  Bytes encrypt_entry;
};

struct SaveOptions;

// Has the last word on the bytes of a save, as a signature must.
class Seal {
 public:
  // Whether this save is to be sealed. It may change how the file is written.
  virtual bool Begin(SaveOptions& options) = 0;
  // Changes bytes of the finished file in place.
  virtual void Apply(Bytes& file) = 0;
  // Once the file has been delivered. What this changes in the document counts as saved.
  virtual void End() = 0;

 protected:
  ~Seal() = default;
};

// Where a document came from and what has happened to it since.
class Storage final : public Attachment {
 public:
  explicit Storage(Document& document) : unsaved(document.changed()) {}

  void WillChange(int number) override { unsaved.emplace_hint(unsaved.end(), number); }
  void ReleaseFiles();

  ByteSourcePtr opened;
  // Opened over bytes that are still to come, so that only what is asked for may be read.
  bool is_arriving = false;
  // Where it was last opened or saved; empty for memory.
  std::string path;
  StoredFile file;
  // The objects that differ from `file`.
  std::set<int> unsaved;
  // Objects that a save has dropped. Later saves leave them out too, unless they are used again.
  std::vector<bool> dropped;
  bool needs_clean_save = false;
  // Another attachment of the document.
  Seal* seal = nullptr;
  // The next full save leaves out unused objects, whatever its options.
  bool drops_unused = false;
  // `file` opened anew after linearizing, since only that has the objects that the linearizer adds.
  DocumentPtr linearized;
  // The save substitutes that `file` holds, as they were written, so that an update writes those that
  // changed.
  std::unordered_map<int, Bytes> substituted;
};

}  // namespace corvex
