#include "annots/highlighting.h"
#include "annots/pagescaling.h"
#include "corvex/highlights.h"
#include "corvex/page.h"
#include "sdf/serve.h"

using namespace corvex;

VLM_Exception VLM_PageScale(VLM_Page page, double scale) {
  return Serve(&ScalePage, page, scale);
}

VLM_Exception VLM_PDFDocAddHighlights(VLM_PDFDoc doc, VLM_UString hilite) {
  return Serve([](Document& document,
                  std::string_view text) { AnnotateHighlights(document, Highlights::Parse(text)); },
               doc, hilite);
}
