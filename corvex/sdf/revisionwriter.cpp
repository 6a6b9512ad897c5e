/*
 * Writes one revision of a document, either a whole file or an update, and returns the StoredFile
 * that describes the result. Objects wait in a queue; printing one gives numbers to the objects it
 * refers to and queues them in turn, until nothing new turns up. Bodies come first and the
 * cross-reference section last, because it records their offsets. The numbering in m_file and the
 * entries in m_section build up along the way, so the order of the steps in Write matters.
 */
#include "sdf/revisionwriter.h"

#include <unordered_set>

#include "base/cancel.h"
#include "base/crypto.h"
#include "base/flate.h"
#include "base/mufields.h"
#include "base/mupdf.h"
#include "sdf/inspect.h"
#include "sdf/objectreader.h"
#include "sdf/security.h"

namespace corvex {
namespace {

constexpr size_t kObjectsPerStream = 200;

// A crypt filter (7.4.10) is the first of its stream.
bool HasCryptFilter(const Obj& stream) {
  const Obj filter = stream["Filter"];
  return (filter.IsArray() ? filter.At(0) : filter).IsName("Crypt");
}

// Takes the crypt filter off the dictionary and the data, which the file's own cipher then covers.
void RemoveCryptFilter(const Obj& stream, Obj& dict, Bytes& data) {
  const Obj parameters = stream["DecodeParms"];
  const Obj name = (parameters.IsArray() ? parameters.At(0) : parameters)["Name"];
  if (pdf_crypt* crypt = MuCryptOf(stream.document().raw()); crypt && name) {
    // The memory stream reads from `data` without copying it, so ReadAll has to finish before its
    // result replaces `data`.
    const MuStream stored(Mu(fz_open_memory, AsUnsigned(data), data.size()));
    data = ReadAll(MuStream(Mu(pdf_open_crypt_with_filter, stored.get(), crypt, name.raw(), stream.number(),
                               stream.generation()))
                       .get());
  }
  dict = stream.Clone();
  for (const char* key : {"Filter", "DecodeParms"}) {
    // Both lists lose their first item, so that filters and parameters still pair up: [/Crypt
    // /FlateDecode] becomes [/FlateDecode]. A lone /Crypt leaves nothing, and the key gets an
    // empty value.
    const std::vector<Obj> items = stream[key].Items();
    Array rest;
    if (!items.empty()) rest.items.assign(items.begin() + 1, items.end());
    dict.Put(key, rest.items.empty() ? Value(Obj()) : Value(rest));
  }
}

// MuPDF takes a failure to read for the end of the data.
void RequireReadableFile(Document& document) {
  const fz_stream* source = MuFileOf(document.raw());
  Require(!source || !MuHasFailed(source), "The document's file has changed or cannot be read any more");
}

}  // namespace

// The result belongs to the document's table, and callers do not drop it. Null means that there is
// no such object or, unless `required`, that it cannot be read. Testing for cancellation here lets
// a long save stop between objects.
pdf_obj* LoadContent(Document& document, int number, bool required) {
  Require(!CancelFlag::OfThread().IsSet(), "The save was cancelled");
  const MuXrefRow row = MuXrefRowOf(document.raw(), number);
  if (row.kind != MuXrefRow::Kind::kInFile && row.kind != MuXrefRow::Kind::kInStream) return nullptr;
  if (row.object) return row.object;
  // An object that its object stream does not hold does not exist, and a reference to it is null (7.3.10).
  const auto is_absent = [&] {
    return row.kind == MuXrefRow::Kind::kInStream &&
           IsAbsentFromStream(document.raw(), static_cast<int>(row.offset), number);
  };
  if (is_absent()) return nullptr;
  try {
    return MuLoadedRow(document.raw(), number).object;
  } catch (const MuError& error) {
    // Neither lack of memory nor missing bytes means that the object is damaged. Returning null
    // for them would turn references to it into null in the saved file.
    if (error.fault() == MuFault::kMemory || error.fault() == MuFault::kTryLater) throw;
    RequireReadableFile(document);
    // Asked again, since the first answer was given before the load was tried.
    Require(!required || is_absent(), "The document cannot be saved: object ", number, " cannot be read (",
            error.what(), ")");
    return nullptr;
  }
}

// A StoredFile that has bytes is the base of an update; without them a whole file is written. The
// test reads m_file because `file` has been moved from by then.
RevisionWriter::RevisionWriter(Document& document, StoredFile file, FileOutput& out, bool packs)
    : m_document(document),
      m_file(std::move(file)),
      m_out(out),
      m_packs(packs),
      m_isUpdate(m_file.bytes != nullptr) {
  // Larger where a linearized file has an object that the document lacks.
  m_file.numbers.resize(std::max<size_t>(m_file.numbers.size(), document.XRefSize()));
  substitutes = document.SaveSubstitutes();
}

StoredFile RevisionWriter::Write(const std::vector<int>& numbers) && {
  // An object that has a number in the file keeps it and is queued here, since Place queues only
  // those it numbers itself.
  for (const int number : numbers)
    m_file.numbers[number].number ? m_queue.push_back(number) : void(Place(number));
  // Printed before the queue is written, because the references in the trailer put the catalog and
  // other objects on it.
  const Bytes trailer_entries = TrailerEntries();
  WriteQueued();
  WritePacked();
  if (m_file.encryption && !m_isUpdate) WriteEncryptionDictionary();
  // A failed read looks like the end of the data, so this comes after the bodies have been read
  // and before the section that completes the file.
  RequireReadableFile(m_document);
  WriteSection(trailer_entries);
  return std::move(m_file);
}

FileNumber RevisionWriter::Place(int number) {
  if (number <= 0 || number >= std::ssize(m_file.numbers)) return {};
  FileNumber& name = m_file.numbers[number];
  // The number is given before the object is written, so a cycle of references ends here. With a
  // size of 12 the object becomes 12 and the size 13. An object without content keeps 0, which
  // PrintReference turns into null.
  if (!name.number && LoadContent(m_document, number)) {
    name.number = m_file.size++;
    m_queue.push_back(number);
  }
  return name;
}

void RevisionWriter::PrintReference(ObjPrinter& printer, pdf_obj* reference) {
  const FileNumber name = Place(pdf_to_num(MuContext(), reference));
  printer.PrintToken(name.number ? Concat(name.number, ' ', name.generation, " R") : "null");
}

ObjPrinter RevisionWriter::PrinterInto(Bytes& text) {
  return ObjPrinter(text,
                    [this](ObjPrinter& printer, pdf_obj* reference) { PrintReference(printer, reference); });
}

Bytes RevisionWriter::Encrypt(Cipher::Method Cipher::*kind, FileNumber name, ByteView data) const {
  // `name` is the number in the file being written, not the one in the document: a reader derives
  // the key for some ciphers from it.
  const Cipher& cipher = m_file.encryption->cipher();
  return cipher.Encrypt(cipher.*kind, name.number, name.generation, data);
}

void RevisionWriter::WriteQueued() {
  for (; !m_queue.empty(); m_queue.pop_front()) WriteObject(m_queue.front());
}

void RevisionWriter::WriteOne(int number) {
  const int size = m_file.size;
  WriteObject(number);
  // A reference without a number would have made Place grow the queue and the size. Packing is
  // ruled out because the object would still wait in the buffer.
  Require(m_queue.empty() && m_file.size == size && !m_packs, "An object refers to one that has no number");
}

void RevisionWriter::WriteObject(int number) {
  const FileNumber name = m_file.numbers[number];
  const auto substitute = substitutes.find(number);
  pdf_obj* content =
      substitute != substitutes.end() ? substitute->second.raw() : LoadContent(m_document, number);
  // MuPDF looks through a reference when it tests for a dictionary, so content that is itself a
  // reference has to be excluded.
  const bool is_stream = pdf_is_dict(MuContext(), content) && !pdf_is_indirect(MuContext(), content) &&
                         Mu(pdf_obj_num_is_stream, m_document.raw(), number);
  // A stream cannot lie in an object stream (7.5.7), and a signature's /Contents has to stand in
  // the file uncompressed.
  if (m_packs && !is_stream && !IsSignatureDictionary(content)) return Pack(content, name.number);

  BeginObject(name);
  ObjPrinter printer = PrinterInto(m_out.buffer());
  if (m_file.encryption)
    printer.encrypt = [&](ByteView string) { return Encrypt(&Cipher::strings, name, string); };
  if (is_stream) return WriteStream(m_document.Object(number), name, printer);
  printer.Print(content);
  m_out.Append("\nendobj\n");
}

void RevisionWriter::WriteStream(const Obj& stream, FileNumber name, ObjPrinter& printer) {
  Obj dict = stream;
  const Encryption* encryption = m_file.encryption.get();
  // An embedded file that stays encrypted as it was is written without its key.
  const Security* security = m_document.FindAttached<Security>();
  if (encryption && security && security->IsSealed(stream) &&
      security->KeepsSeal(*encryption, stream, name.number, name.generation)) {
    m_out.buffer() += "<<";
    printer.PrintEntries(Mu(pdf_resolve_indirect, dict.raw()), {"Length"});
    // The data goes out as stored, still encrypted, while the strings of the dictionary were
    // encrypted by the printer.
    return EndStream(StoredStreamData(stream));
  }
  Bytes scratch;
  ByteView data = stream.RawStreamView(scratch);
  if (HasCryptFilter(stream)) {
    // The view may lie outside `scratch`, and what it shows is copied before the filter is
    // removed.
    if (data.data() != scratch.data()) scratch = data;
    RemoveCryptFilter(stream, dict, scratch);
    data = scratch;
  }
  const bool is_file = stream["Type"].IsName("EmbeddedFile");
  // Metadata of the catalog stays readable if the cipher does not cover it. Encrypt returns a new
  // buffer, so `data` may still view `scratch` while it runs.
  if (encryption && (encryption->cipher().covers_metadata || stream != m_document.Catalog()["Metadata"]))
    data = scratch = Encrypt(is_file ? &Cipher::files : &Cipher::streams, name, data);
  m_out.buffer() += "<<";
  // /Length is left to EndStream, which knows the size after encryption.
  printer.PrintEntries(Mu(pdf_resolve_indirect, dict.raw()), {"Length"});
  EndStream(data);
}

void RevisionWriter::Pack(pdf_obj* content, int file_number) {
  m_packedNumbers.push_back(file_number);
  // The offset is taken before printing. If object 12 prints as 8 bytes, the newline makes 9, and
  // with object 13 the index reads "12 0 13 9 ". Strings are not encrypted here, since WritePacked
  // encrypts the stream as a whole.
  m_packedIndex += Concat(file_number, ' ', m_packedObjects.size(), ' ');
  PrinterInto(m_packedObjects).Print(content);
  m_packedObjects += '\n';
  if (m_packedNumbers.size() == kObjectsPerStream) WritePacked();
}

// 7.5.7.
void RevisionWriter::WritePacked() {
  if (m_packedNumbers.empty()) return;
  const FileNumber name{m_file.size++};
  for (int index = 0; const int number : m_packedNumbers) m_section.AddPacked(number, name.number, index++);
  BeginObject(name);
  // /First is the length of the index, 10 for "12 0 13 9 ", as the objects follow it directly.
  m_out.Append(Concat("<</Type/ObjStm/N ", m_packedNumbers.size(), "/First ", m_packedIndex.size(),
                      "/Filter/FlateDecode"));
  const Bytes data = Deflate(m_packedIndex + m_packedObjects);
  EndStream(m_file.encryption ? Encrypt(&Cipher::streams, name, data) : data);
  m_packedNumbers.clear();
  m_packedIndex.clear();
  m_packedObjects.clear();
}

void RevisionWriter::BeginObject(FileNumber name) {
  m_section.AddAtOffset(name.number, name.generation, m_out.position());
  m_out.Append(Concat(name.number, ' ', name.generation, " obj\n"));
}

// Closes the dictionary too.
void RevisionWriter::EndStream(ByteView data) {
  m_out.Append(Concat("/Length ", data.size(), ">>\nstream\n"));
  m_out.Append(data);
  m_out.Append("\nendstream\nendobj\n");
}

void RevisionWriter::WriteEncryptionDictionary() {
  const FileNumber name{m_file.size++};
  BeginObject(name);
  // Written without a printer, because the strings of this dictionary are never encrypted
  // themselves.
  m_out.Append(m_file.encryption->dictionary() + "\nendobj\n");
  m_file.encrypt_entry = Concat(name.number, " 0 R");
}

Bytes RevisionWriter::TrailerEntries() {
  Bytes text;
  // The omitted keys describe the old file's section or are written anew by WriteSection.
  PrinterInto(text).PrintEntries(m_document.Trailer().raw(),
                                 {"Size", "Prev", "XRefStm", "ID", "Encrypt", "Type", "Index", "W", "Length",
                                  "Filter", "DecodeParms", "DL"});
  // 14.4: the halves are the same in a file's first revision.
  const bool is_first = m_file.id.empty() && !m_file.encryption;
  if (is_first) m_file.id = RandomBytes(16);
  // After the first revision only the second half changes; the first may be part of what the
  // encryption key is derived from.
  return Concat(text, "/ID[", HexString(m_file.id), HexString(is_first ? m_file.id : RandomBytes(16)), ']');
}

void RevisionWriter::WriteSection(ByteView trailer_entries) {
  const size_t offset = m_out.position();
  // A cross-reference stream is an object too, so it takes its number before /Size is printed:
  // with a size of 40 it becomes object 40, and /Size is 41.
  if (m_file.has_xref_stream) BeginObject({m_file.size++});
  if (!m_isUpdate) m_section.FillUpTo(m_file.size);
  Bytes trailer = Concat("<</Size ", m_file.size, trailer_entries);
  if (m_file.encryption) trailer += "/Encrypt " + m_file.encrypt_entry;
  if (m_isUpdate) trailer += Concat("/Prev ", m_file.xref_offset);
  if (m_file.has_xref_stream) {
    const XRefSection::Stream stream = m_section.PrintStream();
    m_out.Append(Concat(trailer, "/Type/XRef", stream.entries));
    EndStream(stream.data);
  } else {
    m_out.Append(m_section.PrintTable());
    m_out.Append(Concat("trailer\n", trailer, ">>\n"));
  }
  m_out.Append(Concat("startxref\n", offset, "\n%%EOF\n"));
  // Replaced only now, since /Prev above needed the offset of the previous section. The next
  // update will point to this one.
  m_file.xref_offset = offset;
}

}  // namespace corvex
