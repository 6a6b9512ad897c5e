#include "corvex/catalog.h"
#include "sdf/serve.h"

using namespace corvex;

VLM_Exception VLM_PDFDocGetTrailer(VLM_PDFDoc doc, VLM_Obj* result) {
  return Serve(result, &Document::Trailer, doc);
}

VLM_Exception VLM_PDFDocGetRoot(VLM_PDFDoc doc, VLM_Obj* result) {
  return Serve(result, &Document::Catalog, doc);
}

VLM_Exception VLM_PDFDocGetSDFDoc(VLM_PDFDoc doc, VLM_SDFDoc* result) {
  return Serve(
      result, [](Document& document) { return &document; }, doc);
}
