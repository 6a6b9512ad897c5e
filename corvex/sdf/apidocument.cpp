#include "corvex/document.h"
#include "sdf/serve.h"

using namespace corvex;

VLM_Exception VLM_PDFDocCreate(VLM_PDFDoc* result) {
  return Serve(result, &Document::Create);
}

VLM_Exception VLM_PDFDocCreateFromBuffer(VLM_Bytes buf, VLM_PDFDoc* result) {
  return Serve(result, &Document::Open, buf);
}

VLM_Exception VLM_PDFDocDestroy(VLM_PDFDoc doc) {
  return ServeDestroy<Document>(doc);
}

VLM_Exception VLM_PDFDocSetPinned(VLM_PDFDoc doc, VLM_Bool pinned) {
  return Serve(&Document::SetPinned, doc, pinned);
}
