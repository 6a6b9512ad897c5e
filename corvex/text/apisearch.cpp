/*
 * Puts the text search behind C functions: each one passes its handle, arguments and result
 * pointer to a Serve helper, together with the TextSearch method or lambda that does the work.
 * Begin takes the document, pattern, mode and page range, and Run hands out what it finds through
 * five pointers.
 */
#include "corvex/text.h"
#include "sdf/serve.h"
#include "text/textsearch.h"

using namespace corvex;

VLM_Exception VLM_TextSearchCreate(VLM_TextSearch* result) {
  return Serve(result, Make<TextSearch>);
}

VLM_Exception VLM_TextSearchDestroy(VLM_TextSearch ts) {
  return ServeDestroy<TextSearch>(ts);
}

VLM_Exception VLM_TextSearchBegin(VLM_TextSearch ts, VLM_PDFDoc doc, VLM_UString pattern, uint32_t mode,
                                  int32_t start_page, int32_t end_page, VLM_Bool* result) {
  return Serve(result, &TextSearch::Begin, ts, doc, pattern, mode, start_page, end_page);
}

VLM_Exception VLM_TextSearchRun(VLM_TextSearch ts, int32_t* page_num, VLM_UString* out_str,
                                VLM_UString* ambient_str, VLM_Highlights* highlights, int32_t* code) {
  // The five pointers form one tuple whose order must match the order of Run's results. page_num
  // and code share a type, as do the two strings, so a mix-up between them is easy to overlook.
  return Serve(std::tuple{page_num, out_str, ambient_str, highlights, code}, &TextSearch::Run, ts);
}

VLM_Exception VLM_TextSearchSetPattern(VLM_TextSearch ts, VLM_UString pattern, VLM_Bool* result) {
  return Serve(result, &TextSearch::SetPattern, ts, pattern);
}

VLM_Exception VLM_TextSearchGetMode(VLM_TextSearch ts, uint32_t* result) {
  return Serve(result, &TextSearch::mode, ts);
}

VLM_Exception VLM_TextSearchSetMode(VLM_TextSearch ts, uint32_t mode) {
  return Serve(&TextSearch::SetMode, ts, mode);
}

VLM_Exception VLM_TextSearchGetCurrentPage(VLM_TextSearch ts, int32_t* result) {
  return Serve(result, &TextSearch::CurrentPage, ts);
}

VLM_Exception VLM_TextSearchSetRightToLeftLanguage(VLM_TextSearch ts, VLM_Bool flag) {
  return Serve(&TextSearch::SetRightToLeft, ts, flag);
}

VLM_Exception VLM_TextSearchSetOCGContext(VLM_TextSearch ts, VLM_OCGContext ctx) {
  return Serve(&TextSearch::SetLayers, ts, ctx);
}

VLM_Exception VLM_TextSearchSetAmbientLettersBefore(VLM_TextSearch ts, int32_t count) {
  // Letters and words share one setter for each side, and the flag tells them apart: a count of 5
  // arrives as {5, false} from here and as {5, true} from the function for words.
  return Serve([=](TextSearch& search) { search.SetBefore({count, false}); }, ts);
}

VLM_Exception VLM_TextSearchSetAmbientLettersAfter(VLM_TextSearch ts, int32_t count) {
  return Serve([=](TextSearch& search) { search.SetAfter({count, false}); }, ts);
}

VLM_Exception VLM_TextSearchSetAmbientWordsBefore(VLM_TextSearch ts, int32_t count) {
  return Serve([=](TextSearch& search) { search.SetBefore({count, true}); }, ts);
}

VLM_Exception VLM_TextSearchSetAmbientWordsAfter(VLM_TextSearch ts, int32_t count) {
  return Serve([=](TextSearch& search) { search.SetAfter({count, true}); }, ts);
}
