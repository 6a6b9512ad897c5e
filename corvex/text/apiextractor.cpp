/*
 * Exposes the text extractor through C functions, each of which hands its handle, arguments and
 * result pointer to Serve together with the method or lambda that does the work. Begin gives the
 * extractor a page, and the getters read words, lines, strings and quads from the extractor's
 * text. Create and Destroy bracket the life of the handle.
 */
#include "text/records.h"
#include "text/textformats.h"

using namespace corvex;

VLM_Exception VLM_TextExtractorCreate(VLM_TextExtractor* result) {
  return Serve(result, Make<TextExtractor>);
}

VLM_Exception VLM_TextExtractorDestroy(VLM_TextExtractor te) {
  return ServeDestroy<TextExtractor>(te);
}

VLM_Exception VLM_TextExtractorSetOCGContext(VLM_TextExtractor te, VLM_OCGContext ctx) {
  return Serve(&TextExtractor::SetLayers, te, ctx);
}

VLM_Exception VLM_TextExtractorSetRightToLeftLanguage(VLM_TextExtractor te, VLM_Bool rtl) {
  return Serve(&TextExtractor::SetRightToLeft, te, rtl);
}

VLM_Exception VLM_TextExtractorGetRightToLeftLanguage(VLM_TextExtractor te, VLM_Bool* result) {
  return Serve(result, &TextExtractor::IsRightToLeft, te);
}

VLM_Exception VLM_TextExtractorSetCancelFlag(VLM_TextExtractor te, const VLM_Bool* cancel) {
  // The pointer is captured instead of passed to Serve as an argument, so the extractor receives
  // the caller's address and not a value read during this call.
  return Serve([=](TextExtractor& e) { e.SetCancelFlag(cancel); }, te);
}

VLM_Exception VLM_TextExtractorBegin(VLM_TextExtractor te, VLM_Page page, const VLM_Rect* clip_ptr,
                                     int32_t flags) {
  return Serve(&TextExtractor::Begin, te, page, clip_ptr, flags);
}

VLM_Exception VLM_TextExtractorGetWordCount(VLM_TextExtractor te, int32_t* result) {
  // Counts the words of the whole text; VLM_TextExtractorLineGetNumWords gives those of one line.
  return Serve(
      result, [](const TextExtractor& e) { return e.text().words.size(); }, te);
}

VLM_Exception VLM_TextExtractorGetNumLines(VLM_TextExtractor te, int32_t* result) {
  return Serve(
      result, [](const TextExtractor& e) { return e.text().lines.size(); }, te);
}

VLM_Exception VLM_TextExtractorGetFirstLine(VLM_TextExtractor te, VLM_TextExtractorLine* result) {
  // The start of a walk over the lines: VLM_TextExtractorLineGetNextLine leads on from the record,
  // and VLM_TextExtractorLineIsValid tells whether there is a line behind it.
  return Serve(result, &TextExtractor::FirstLine, te);
}

VLM_Exception VLM_TextExtractorGetAsText(VLM_TextExtractor te, VLM_Bool dehyphen, VLM_UString* result) {
  return Serve(
      result, [](const TextExtractor& e, bool join) { return e.text().AsText(join); }, te, dehyphen);
}

VLM_Exception VLM_TextExtractorGetAsXML(VLM_TextExtractor te, int32_t xml_output_flags, VLM_UString* result) {
  return Serve(result, &TextExtractor::AsXml, te, xml_output_flags);
}

VLM_Exception VLM_TextExtractorGetTextUnderAnnot(VLM_TextExtractor te, VLM_Annot annot, VLM_UString* result) {
  return Serve(result, &TextExtractor::TextUnder, te, annot);
}

VLM_Exception VLM_TextExtractorGetAsTextWithOffsets(VLM_TextExtractor te, VLM_UString* text,
                                                    VLM_IntList* offsets) {
  // Both results come from the same text in one call, and the pair fills the two pointers in
  // order. The false means no dehyphenation, so the string equals that of
  // VLM_TextExtractorGetAsText with `dehyphen` off.
  const auto both = [](const TextExtractor& e) {
    return std::pair(e.text().AsText(false), GlyphOffsets(e.text()));
  };
  return Serve(std::tuple{text, offsets}, both, te);
}

VLM_Exception VLM_TextExtractorGetQuads(VLM_TextExtractor te, const VLM_Matrix2D* matrix,
                                        VLM_NumberList* result) {
  return Serve(
      result, [](const TextExtractor& e, Matrix m) { return GlyphQuads(e.text(), m); }, te, matrix);
}

VLM_Exception VLM_TextExtractorCmptSemanticInfo(VLM_TextExtractor te, const VLM_Matrix2D* matrix,
                                                VLM_NumberList* result) {
  // The numbers come from LineStructure and describe lines, where VLM_TextExtractorGetQuads
  // describes glyphs.
  return Serve(
      result, [](const TextExtractor& e, Matrix m) { return LineStructure(e.text(), m); }, te, matrix);
}

VLM_Exception VLM_TextExtractorGetHighlights(VLM_TextExtractor te, VLM_IntList char_ranges,
                                             VLM_Highlights* result) {
  return Serve(result, &TextExtractor::HighlightsOf, te, char_ranges);
}
