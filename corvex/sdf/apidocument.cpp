/*
 * Exposes opening, querying and saving of documents through C functions. Documents come from
 * nothing, a buffer, a path, a filter's data or another document. The VLM_PDFDoc save functions
 * forward to their VLM_SDFDoc counterparts, which build the options from the flags and header and
 * then write to a file, to memory or to a filter. Nearly all calls go through Serve; pinning goes
 * round it to avoid the document's mutex.
 */
#include "corvex/document.h"
#include "sdf/filter.h"
#include "sdf/open.h"
#include "sdf/save.h"
#include "sdf/serve.h"
#include "sdf/storedfile.h"

using namespace corvex;

VLM_Exception VLM_PDFDocCreate(VLM_PDFDoc* result) {
  return Serve(result, &Document::Create);
}

VLM_Exception VLM_PDFDocCreateFromBuffer(VLM_Bytes buf, VLM_PDFDoc* result) {
  return Serve(result, &Document::Open, buf);
}

VLM_Exception VLM_PDFDocCreateFromUFilePath(VLM_UString filepath, VLM_PDFDoc* result) {
  return Serve(result, &OpenDocumentFile, filepath);
}

VLM_Exception VLM_PDFDocCreateFromFilter(VLM_Filter no_own_stream, VLM_PDFDoc* result) {
  // The bytes are moved out of the taken data instead of being copied, so `data` must not be read
  // after this.
  const auto open = [](TakenFilterData& data) {
    return OpenDocument(ByteSource::OfBytes(std::move(data.bytes)));
  };
  return Serve(result, open, no_own_stream);
}

VLM_Exception VLM_PDFDocCreateShallowCopy(VLM_PDFDoc source, VLM_PDFDoc* result) {
  return Serve(result, &CopyDocument, source);
}

VLM_Exception VLM_PDFDocDestroy(VLM_PDFDoc doc) {
  return ServeDestroy<Document>(doc);
}

// Without the document's mutex, so that a viewer letting go of a document need not wait for a conversion
// of it to end before the destruction stops that conversion.
VLM_Exception VLM_PDFDocSetPinned(VLM_PDFDoc doc, VLM_Bool pinned) {
  return Trap([&] { ResolveUnlocked<Document>(doc)->SetPinned(pinned); });
}

VLM_Exception VLM_PDFDocIsModified(VLM_PDFDoc doc, VLM_Bool* result) {
  return Serve(result, &Document::IsModified, doc);
}

VLM_Exception VLM_PDFDocHasRepairedXRef(VLM_PDFDoc doc, VLM_Bool* result) {
  return Serve(result, &Document::WasRepaired, doc);
}

VLM_Exception VLM_PDFDocIsLinearized(VLM_PDFDoc doc, VLM_Bool* result) {
  // Asks only whether the linearization dictionary exists; the rest of the file's layout is not
  // examined here.
  return Serve(
      result, [](Document& document) { return LinearizationDict(document).Exists(); }, doc);
}

VLM_Exception VLM_PDFDocIsXFA(VLM_PDFDoc doc, VLM_Bool* result) {
  // The lookups are chained without checks in between, so a catalog with no AcroForm simply gives
  // false.
  return Serve(
      result, [](Document& document) { return bool(document.Catalog()["AcroForm"]["XFA"]); }, doc);
}

VLM_Exception VLM_PDFDocIsTagged(VLM_PDFDoc doc, VLM_Bool* result) {
  const auto is_tagged = [](Document& document) {
    const Obj catalog = document.Catalog();
    // A Marked entry that holds a boolean decides. Otherwise the document counts as tagged if its
    // structure tree root has any keys. Thus Marked false gives false even beside a filled tree.
    return catalog["MarkInfo"]["Marked"].AsBool(catalog["StructTreeRoot"].HasKeys());
  };
  return Serve(result, is_tagged, doc);
}

VLM_Exception VLM_PDFDocSave(VLM_PDFDoc doc, VLM_UString path, uint32_t flags) {
  // Forwarding keeps a single implementation for each kind of target, so a change to the options
  // reaches both families of functions.
  return VLM_SDFDocSave(doc, path, flags, "");
}

VLM_Exception VLM_PDFDocSaveMemoryBuffer(VLM_PDFDoc doc, uint32_t flags, VLM_Bytes* result) {
  return VLM_SDFDocSaveMemory(doc, flags, "", result);
}

VLM_Exception VLM_PDFDocSaveStream(VLM_PDFDoc doc, VLM_Filter stream, uint32_t flags) {
  return VLM_SDFDocSaveStream(doc, stream, flags, "");
}

VLM_Exception VLM_SDFDocSave(VLM_SDFDoc doc, VLM_UString path, uint32_t flags, const char* header) {
  const auto save = [&](Document& document, const std::string& to, std::string_view line) {
    // The flags are read inside the function that Serve runs, so an error in them takes the same
    // way out as one from the saving itself.
    SaveToFile(document, to, SaveOptions::FromFlags(flags, line));
  };
  return Serve(save, doc, path, header);
}

VLM_Exception VLM_SDFDocSaveMemory(VLM_SDFDoc doc, uint32_t flags, const char* header, VLM_Bytes* result) {
  const auto save = [&](Document& document, std::string_view line) {
    return SaveToBytes(document, SaveOptions::FromFlags(flags, line));
  };
  return Serve(result, save, doc, header);
}

VLM_Exception VLM_SDFDocSaveStream(VLM_SDFDoc doc, VLM_Filter stream, uint32_t flags, const char* header) {
  const auto save = [&](Document& document, const FilterOutput& output, std::string_view line) {
    // The saved file goes to the filter through a callback, so no buffer with the whole of it is
    // built at this level.
    SaveThrough(document, SaveOptions::FromFlags(flags, line), [&](ByteView file) { output.Write(file); });
  };
  return Serve(save, doc, stream, header);
}

VLM_Exception VLM_SDFDocIsFullSaveRequired(VLM_SDFDoc doc, VLM_Bool* result) {
  return Serve(result, &IsFullSaveRequired, doc);
}

VLM_Exception VLM_SDFDocGetHeader(VLM_SDFDoc doc, const char** result) {
  return Serve(result, &HeaderOf, doc);
}

VLM_Exception VLM_SDFDocGetFileName(VLM_SDFDoc doc, VLM_UString* result) {
  // The path comes from the document's attached Storage, the same object whose files
  // VLM_SDFDocReleaseFileHandles releases.
  return Serve(
      result, [](Document& document) { return document.Attached<Storage>().path; }, doc);
}

VLM_Exception VLM_SDFDocGetLinearizationDict(VLM_SDFDoc doc, VLM_Obj* result) {
  return Serve(result, &LinearizationDict, doc);
}

VLM_Exception VLM_SDFDocGetHintStream(VLM_SDFDoc doc, VLM_Obj* result) {
  return Serve(result, &HintStream, doc);
}

VLM_Exception VLM_SDFDocReleaseFileHandles(VLM_SDFDoc doc) {
  return Serve([](Document& document) { document.Attached<Storage>().ReleaseFiles(); }, doc);
}

// Changed objects always stay in memory.
VLM_Exception VLM_SDFDocEnableDiskCaching(VLM_SDFDoc doc, VLM_Bool) {
  // The flag has no effect, whether true or false. The document still passes through Serve as in
  // the other calls.
  return Serve([](Document&) {}, doc);
}
