#pragma once

#include <deque>
#include <unordered_map>

#include "sdf/fileoutput.h"
#include "sdf/objprinter.h"
#include "sdf/storedfile.h"
#include "sdf/xrefsection.h"

namespace corvex {

// Writes objects of a document with their cross-reference section and trailer: a whole file's, or an
// update's.
class RevisionWriter {
 public:
  // `file` is the file so far, with a number for each object that keeps or has been promised one.
  // Packing into object streams needs `file.has_xref_stream`.
  RevisionWriter(Document& document, StoredFile file, FileOutput& out, bool packs);

  // Objects that they refer to and that the file lacks are written too. Answers the file as it now is.
  StoredFile Write(const std::vector<int>& numbers) &&;

  // For a writer that chooses the order itself, as linearizing does: one object now, under the number that
  // it has been given. Objects that it refers to must have numbers too, since nothing is queued.
  void WriteOne(int number);
  // The trailer's entries but /Size, /Prev and /Encrypt, with a new /ID; each call gives another second half.
  Bytes TrailerEntries();
  StoredFile TakeFile() && { return std::move(m_file); }

  // Dictionaries to write in place of these objects' own, by the object's number in the document; at first
  // the document's SaveSubstitutes.
  Substitutes substitutes;

 private:
  FileNumber Place(int number);
  void PrintReference(ObjPrinter& printer, pdf_obj* reference);
  ObjPrinter PrinterInto(Bytes& text);
  Bytes Encrypt(Cipher::Method Cipher::*kind, FileNumber name, ByteView data) const;

  void WriteQueued();
  void WriteObject(int number);
  void WriteStream(const Obj& stream, FileNumber name, ObjPrinter& printer);
  void Pack(pdf_obj* content, int file_number);
  void WritePacked();
  void BeginObject(FileNumber name);
  void EndStream(ByteView data);
  void WriteEncryptionDictionary();
  void WriteSection(ByteView trailer_entries);

  Document& m_document;
  StoredFile m_file;
  FileOutput& m_out;
  const bool m_packs, m_isUpdate;
  std::deque<int> m_queue;
  XRefSection m_section;

  // The object stream being filled.
  std::vector<int> m_packedNumbers;
  Bytes m_packedIndex, m_packedObjects;
};

// The content of an indirect object, which lasts until it changes; null if it is free, or not where the table
// places it. One that the file holds but that cannot be read is an error where it is `required`, since null
// in its place would lose it. Every save reads each object through this, and a save that the thread's cancel
// flag stops (base/cancel.h) ends here.
pdf_obj* LoadContent(Document& document, int number, bool required = true);

}  // namespace corvex
