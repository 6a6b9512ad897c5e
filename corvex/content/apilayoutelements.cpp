/*
 * Exposes DocumentFromLayoutElements as a VLM call through Serve, which takes the result pointer
 * first.
 */
#include "content/layoutelements.h"
#include "corvex/layoutelements.h"
#include "sdf/serve.h"

using namespace corvex;

VLM_Exception VLM_PDFDocCreateFromLayoutEls(VLM_Bytes buf, VLM_PDFDoc* result) {
  return Serve(result, DocumentFromLayoutElements, buf);
}
