/*
 * Exposes sets of highlights through C functions and turns text ranges into quads on the page.
 * Begin fills in the missing quads of a set from the document and starts the walk, which HasNext,
 * Next and the getters of the current highlight then continue. VLM_PDFDocAddHighlights needs no
 * set: it parses the highlights from a string and annotates the document with them.
 */
#include "annots/highlighting.h"
#include "base/files.h"
#include "corvex/highlights.h"
#include "pdf/highlights.h"
#include "pdf/pagetree.h"
#include "sdf/serve.h"
#include "text/extraction.h"

using namespace corvex;

namespace {

// Gives quads to those that have only a range.
std::vector<Highlight> Located(std::vector<Highlight> highlights, Document& document) {
  PageTree& pages = PagesOf(document);
  PageText text;
  int extracted = 0;
  for (Highlight& highlight : highlights) {
    // Highlights that already have quads keep them, and those beyond the last page stay without.
    if (!highlight.quads.empty() || highlight.page > pages.Count()) continue;
    // The exchange stores the new page number and returns the old one, so a page is extracted
    // again only when the number changes. Pages 2, 2, 3 cost two extractions, but 2, 3, 2 cost
    // three, so sorted input is cheaper.
    if (std::exchange(extracted, highlight.page) != highlight.page) text = ExtractText(pages.Get(extracted));
    highlight.quads = text.QuadsOf({uint32_t(highlight.index), uint32_t(highlight.length)});
  }
  return highlights;
}

void Begin(Highlights& set, Document& document) {
  // Located works on its own copy and finishes before Clear, so a failure while text is extracted
  // leaves the set whole. Without Clear the old entries would stay beside the located ones.
  std::vector<Highlight> located = Located(set.items(), document);
  set.Clear();
  set.AddAll(std::move(located));
  set.Begin(PagesOf(document).Count());
}

void Annotate(Document& document, std::string_view text) {
  AnnotateHighlights(document, Located(Highlights::Parse(text), document));
}

Bytes CurrentQuads(const Highlights& set) {
  // The quads go out as raw bytes that callers read as VLM_QuadPoint. The assertion guards only
  // the size, so the order of the coordinates must be kept equal by hand.
  static_assert(sizeof(Quad) == sizeof(VLM_QuadPoint));
  const std::vector<Quad>& quads = set.Current().quads;
  return Bytes(reinterpret_cast<const char*>(quads.data()), quads.size() * sizeof(Quad));
}

}  // namespace

VLM_Exception VLM_HighlightsCreate(VLM_Highlights* result) {
  return Serve(result, Make<Highlights>);
}

VLM_Exception VLM_HighlightsDestroy(VLM_Highlights handle) {
  return ServeDestroy<Highlights>(handle);
}

VLM_Exception VLM_HighlightsCopyCtor(VLM_Highlights hlts, VLM_Highlights* result) {
  return Serve(result, Make<Highlights, const Highlights&>, hlts);
}

VLM_Exception VLM_HighlightsAdd(VLM_Highlights hlts2, VLM_Highlights hlts) {
  // The first handle receives; the second is only read.
  return Serve([](Highlights& set, const Highlights& more) { set.AddAll(more.items()); }, hlts2, hlts);
}

VLM_Exception VLM_HighlightsLoad(VLM_Highlights hlts, VLM_UString file_name) {
  // Adds to what the set already holds instead of replacing it. The file is read and parsed before
  // the set is touched.
  return Serve(
      [](Highlights& set, const std::string& path) { set.AddAll(Highlights::Parse(ReadFile(path))); }, hlts,
      file_name);
}

VLM_Exception VLM_HighlightsSave(VLM_Highlights hlts, VLM_UString file_name) {
  return Serve([](const Highlights& set, const std::string& path) { WriteFile(path, set.ToText()); }, hlts,
               file_name);
}

VLM_Exception VLM_HighlightsSaveToString(VLM_Highlights hlts, VLM_UString* result) {
  return Serve(result, &Highlights::ToText, hlts);
}

VLM_Exception VLM_HighlightsClear(VLM_Highlights hlts) {
  return Serve(&Highlights::Clear, hlts);
}

VLM_Exception VLM_HighlightsBegin(VLM_Highlights hlts, VLM_PDFDoc doc) {
  return Serve(Begin, hlts, doc);
}

VLM_Exception VLM_HighlightsHasNext(VLM_Highlights hlts, VLM_Bool* result) {
  return Serve(result, &Highlights::HasNext, hlts);
}

VLM_Exception VLM_HighlightsNext(VLM_Highlights hlts) {
  return Serve(&Highlights::Next, hlts);
}

VLM_Exception VLM_HighlightsGetCurrentPageNumber(VLM_Highlights hlts, int32_t* result) {
  return Serve(
      result, [](const Highlights& set) { return set.Current().page; }, hlts);
}

VLM_Exception VLM_HighlightsGetCurrentTextRange(VLM_Highlights hlts, VLM_TextRange* result) {
  return Serve(result, &Highlights::CurrentRange, hlts);
}

VLM_Exception VLM_HighlightsGetCurrentQuads(VLM_Highlights hlts, VLM_Bytes* result) {
  return Serve(result, &CurrentQuads, hlts);
}

VLM_Exception VLM_PDFDocAddHighlights(VLM_PDFDoc doc, VLM_UString hilite) {
  return Serve(Annotate, doc, hilite);
}
