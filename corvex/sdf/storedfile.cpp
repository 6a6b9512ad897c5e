/*
 * Gathers from a newly opened document and its bytes what a later update has to match: where the
 * cross-reference data starts, its form, and the encryption.
 */
#include "sdf/storedfile.h"

#include "base/mupdf.h"
#include "sdf/objprinter.h"
#include "sdf/security.h"

namespace corvex {

StoredFile StoredFile::Of(Document& document, ByteSourcePtr bytes) {
  pdf_document* raw = document.raw();
  StoredFile file{.bytes = std::move(bytes), .size = document.XRefSize()};
  if (document.WasRepaired()) {
    file.has_xref_stream = MuHasXrefStreams(raw);
  } else {
    file.xref_offset = MuStartXref(raw);
    // A table opens with the keyword "xref", a cross-reference stream with an object header such
    // as "12 0 obj". Twelve bytes allow for up to eight before the keyword.
    file.has_xref_stream = file.bytes->Read(file.xref_offset, 12).find("xref") == Bytes::npos;
  }
  if (SecurityHandler* handler = document.Attached<Security>().handler()) {
    file.encryption = file.chosen_encryption = handler->Resolve({});
    const Obj entry = Obj(document, Mu(pdf_trailer, raw))["Encrypt"];
    file.encrypt_entry = entry.IsIndirect() ? Concat(entry.number(), ' ', entry.generation(), " R")
                                            : file.encryption->dictionary();
  }
  return file;
}

std::string StoredFile::Header() const {
  const Bytes head = bytes ? bytes->Read(0, 1024) : Bytes();
  for (const char* start : {"%PDF-", "%FDF-"}) {
    const size_t at = head.find(start);
    // In "%PDF-1.7" the digits stand at 5 and 7 and the dot at 6, eight bytes in all.
    if (at != head.npos && head.size() >= at + 8 && std::isdigit(static_cast<unsigned char>(head[at + 5])) &&
        head[at + 6] == '.' && std::isdigit(static_cast<unsigned char>(head[at + 7])))
      return head.substr(at, 8);
  }
  return {};
}

void Storage::ReleaseFiles() {
  if (opened) opened->ReleaseFile();
  if (file.bytes) file.bytes->ReleaseFile();
}

}  // namespace corvex
