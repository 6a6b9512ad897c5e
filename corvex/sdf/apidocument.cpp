#include "base/files.h"
#include "corvex/document.h"
#include "sdf/save.h"
#include "sdf/serve.h"

using namespace corvex;

VLM_Exception VLM_PDFDocCreate(VLM_PDFDoc* result) {
  return Serve(result, &Document::Create);
}

VLM_Exception VLM_PDFDocCreateFromBuffer(VLM_Bytes buf, VLM_PDFDoc* result) {
  return Serve(result, &Document::Open, buf);
}

VLM_Exception VLM_PDFDocCreateFromUFilePath(VLM_UString filepath, VLM_PDFDoc* result) {
  return Serve(
      result, [](const std::string& path) { return Document::Open(ReadFile(path)); }, filepath);
}

VLM_Exception VLM_PDFDocSave(VLM_PDFDoc doc, VLM_UString path, uint32_t flags) {
  return Serve([&](Document& document,
                   const std::string& to) { SaveToFile(document, to, SaveOptions::FromFlags(flags)); },
               doc, path);
}

VLM_Exception VLM_PDFDocSaveMemoryBuffer(VLM_PDFDoc doc, uint32_t flags, VLM_Bytes* result) {
  return Serve(
      result, [&](Document& document) { return SaveToBytes(document, SaveOptions::FromFlags(flags)); }, doc);
}

VLM_Exception VLM_PDFDocDestroy(VLM_PDFDoc doc) {
  return ServeDestroy<Document>(doc);
}

VLM_Exception VLM_PDFDocSetPinned(VLM_PDFDoc doc, VLM_Bool pinned) {
  return Serve(&Document::SetPinned, doc, pinned);
}
