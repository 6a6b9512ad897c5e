/*
 * Opens bytes as a document and finds the linearization data in them. The openers share
 * OpenLocked, which has MuPDF parse the file, reads the encryption settings and records the source
 * in the attached Storage; then either the empty password or a known key is applied. The two
 * lookups at the end read raw bytes through Storage::opened, so they depend on what OpenLocked
 * left there.
 */
#include "sdf/open.h"

#include <charconv>

#include "base/mupdf.h"
#include "sdf/security.h"
#include "sdf/storedfile.h"

namespace corvex {
namespace {

DocumentPtr OpenLocked(ByteSourcePtr bytes, bool is_arriving = false) {
  Require(bytes->size() > 0, "The file is empty");
  DocumentPtr document;
  try {
    document = Document::Adopt(Mu(pdf_open_document_with_stream, MuStream(bytes->NewStream()).get()));
  } catch (const MuError& error) {
    // Bytes that have not come yet say nothing about the file, so this passes unchanged and is not
    // reported as a broken document.
    if (error.fault() == MuFault::kTryLater) throw;
    Fail("The file cannot be opened as a PDF document: ", error.what());
  }
  document->Attached<Security>().ReadFromFile();
  // The check for damage takes the whole file, so it is left out while bytes are still arriving.
  if (!is_arriving && !document->NeedsPassword()) document->RepairNowOrNever();
  Storage& storage = document->Attached<Storage>();
  storage.opened = bytes;
  storage.is_arriving = is_arriving;
  storage.file = StoredFile::Of(*document, std::move(bytes));
  return document;
}

DocumentPtr WithEmptyPassword(DocumentPtr document) {
  document->Attached<Security>().Initialize();
  return document;
}

// The first object that begins in a piece of a file.
Obj FirstObjectIn(Document& document, ByteView piece) {
  constexpr char kDigits[] = "0123456789";
  // For "%PDF-1.7 12 0 obj" the cuts leave "%PDF-1.7 12 0 ", then "%PDF-1.7 12", and at last "12".
  // Without digits, or with a number too large for an int, `number` stays 0.
  piece = piece.substr(0, piece.find("obj"));
  piece = piece.substr(0, piece.find_last_not_of(kDigits, piece.find_last_of(kDigits)));
  piece = piece.substr(0, piece.find_last_of(kDigits) + 1);
  piece.remove_prefix(piece.find_last_not_of(kDigits) + 1);
  int number = 0;
  std::from_chars(piece.begin(), piece.end(), number);
  return document.Object(number);
}

}  // namespace

DocumentPtr Document::Open(ByteView file) {
  return OpenDocument(ByteSource::OfBytes(Bytes(file)));
}

DocumentPtr OpenDocument(ByteSourcePtr bytes) {
  return WithEmptyPassword(OpenLocked(bytes));
}

DocumentPtr OpenDocumentFile(const std::string& path) {
  const DocumentPtr document = OpenDocument(ByteSource::OfFile(path));
  document->Attached<Storage>().path = path;
  return document;
}

DocumentPtr OpenArrivingDocument(ByteSourcePtr bytes) {
  return WithEmptyPassword(OpenLocked(bytes, true));
}

DocumentPtr OpenWithKey(ByteSourcePtr bytes, const Encryption* encryption) {
  const DocumentPtr document = OpenLocked(bytes);
  if (encryption) document->Attached<Security>().UnlockWithKey(*encryption);
  return document;
}

// Annex F.3.3: it is the first object, within the first 1024 bytes, and knows the file's length.
Obj LinearizationDict(Document& document) {
  const Storage& storage = document.Attached<Storage>();
  // The result may thus belong to another document than the argument, which is why HintStream
  // takes its holder from the object it gets.
  if (storage.linearized) {
    storage.linearized->Hold();
    return LinearizationDict(*storage.linearized);
  }
  if (!storage.opened || storage.opened != storage.file.bytes) return {};
  const Bytes head = storage.opened->Read(0, 1024);
  if (head.find("/Linearized") == head.npos) return {};
  const Obj dict = FirstObjectIn(document, head);
  // An update appends bytes: if /L is 5000 and the file has grown to 5600, the dictionary no
  // longer holds.
  const bool fits = dict["Linearized"] && dict["L"].AsInt64() == static_cast<int64_t>(storage.opened->size());
  return fits ? dict : Obj();
}

Obj HintStream(Document& document) {
  const Obj offset = LinearizationDict(document)["H"].At(0);
  if (!offset) return {};
  Document& holder = offset.document();
  const Obj stream = FirstObjectIn(holder, holder.Attached<Storage>().opened->Read(offset.AsInt64(), 64));
  return stream.IsStream() ? stream : Obj();
}

}  // namespace corvex
