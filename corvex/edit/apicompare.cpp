/*
 * Exposes text and visual comparison through the C interface. Small lambdas turn pages or whole
 * documents into the page lists that the comparison takes, and Serve runs them and fills in the
 * result.
 */
#include "corvex/compare.h"
#include "edit/compare.h"
#include "pdf/pagetree.h"
#include "sdf/serve.h"

using namespace corvex;

// Each page becomes a list of one, compared with default options, so pages and documents share one
// routine.
VLM_Exception VLM_PDFDocAppendTextDiffPage(VLM_PDFDoc doc, VLM_Page page1, VLM_Page page2, int32_t* result) {
  const auto append = [](Document& target, Page a, Page b) { return AppendTextDiff(target, {a}, {b}, {}); };
  return Serve(result, append, doc, page1, page2);
}

VLM_Exception VLM_PDFDocAppendTextDiffDoc(VLM_PDFDoc doc, VLM_PDFDoc doc1, VLM_PDFDoc doc2,
                                          VLM_OptionsText options, int32_t* result) {
  const auto append = [](Document& target, Document& a, Document& b, const Options& chosen) {
    return AppendTextDiff(target, PagesOf(a).All(), PagesOf(b).All(), chosen);
  };
  return Serve(result, append, doc, doc1, doc2, options);
}

VLM_Exception VLM_PDFDocHighlightTextDiff(VLM_PDFDoc doc1, VLM_PDFDoc doc2, VLM_OptionsText options,
                                          int32_t* result) {
  const auto highlight = [](Document& a, Document& b, const Options& chosen) {
    return HighlightTextDiff(PagesOf(a).All(), PagesOf(b).All(), chosen);
  };
  return Serve(result, highlight, doc1, doc2, options);
}

// Needs no lambda and has no result to hand back.
VLM_Exception VLM_PDFDocAppendVisualDiff(VLM_PDFDoc doc, VLM_Page p1, VLM_Page p2, VLM_OptionsText opts) {
  return Serve(AppendVisualDiff, doc, p1, p2, opts);
}
