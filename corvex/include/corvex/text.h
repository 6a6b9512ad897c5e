// Text extraction and search; docs/text.md has the flags and formats.
#pragma once

#include "corvex/types.h"

VLM_BEGIN_DECLS

VLM_DECLARE_HANDLE(VLM_TextExtractor);
VLM_DECLARE_HANDLE(VLM_TextSearch);
// What one `begin` found, and a style in it. They end at the next, or with the extractor.
VLM_DECLARE_HANDLE(VLM_Extraction);
VLM_DECLARE_HANDLE(VLM_ExtractedStyle);
// A position counted from 1, spelled as a handle.
VLM_DECLARE_HANDLE(VLM_Ordinal);

// A line or word record of zeros is the one after the last.
typedef struct VLM_TextExtractorLine {
  VLM_Ordinal line;
  VLM_Extraction uni;
  int32_t num, cur_num;  // The page's number of lines, and this one's index.
  double m_direction;    // Degrees counter-clockwise.
  VLM_Extraction mp_bld;
} VLM_TextExtractorLine;

typedef struct VLM_TextExtractorWord {
  VLM_Ordinal line, word;
  VLM_Extraction uni;
  int32_t num, cur_num;  // The line's number of words, and this one's index.
  VLM_Extraction mp_bld;
} VLM_TextExtractorWord;

typedef struct VLM_TextExtractorStyle {
  VLM_ExtractedStyle mp_imp;
} VLM_TextExtractorStyle;

VLM_Exception VLM_TextExtractorCreate(VLM_TextExtractor* result);
VLM_Exception VLM_TextExtractorDestroy(VLM_TextExtractor te);
VLM_Exception VLM_TextExtractorSetOCGContext(VLM_TextExtractor te, VLM_OCGContext ctx);
VLM_Exception VLM_TextExtractorSetRightToLeftLanguage(VLM_TextExtractor te, VLM_Bool rtl);
VLM_Exception VLM_TextExtractorGetRightToLeftLanguage(VLM_TextExtractor te, VLM_Bool* result);
// `begin` stops early once this byte, which must outlive the extractor, is set.
VLM_Exception VLM_TextExtractorSetCancelFlag(VLM_TextExtractor te, const VLM_Bool* cancel);
VLM_Exception VLM_TextExtractorBegin(VLM_TextExtractor te, VLM_Page page, const VLM_Rect* clip_ptr,
                                     int32_t flags);
VLM_Exception VLM_TextExtractorGetWordCount(VLM_TextExtractor te, int32_t* result);
VLM_Exception VLM_TextExtractorGetNumLines(VLM_TextExtractor te, int32_t* result);
VLM_Exception VLM_TextExtractorGetFirstLine(VLM_TextExtractor te, VLM_TextExtractorLine* result);
VLM_Exception VLM_TextExtractorGetAsText(VLM_TextExtractor te, VLM_Bool dehyphen, VLM_UString* result);
VLM_Exception VLM_TextExtractorGetAsXML(VLM_TextExtractor te, int32_t xml_output_flags, VLM_UString* result);
VLM_Exception VLM_TextExtractorGetTextUnderAnnot(VLM_TextExtractor te, VLM_Annot annot, VLM_UString* result);
VLM_Exception VLM_TextExtractorGetAsTextWithOffsets(VLM_TextExtractor te, VLM_UString* text,
                                                    VLM_IntList* offsets);
VLM_Exception VLM_TextExtractorGetQuads(VLM_TextExtractor te, const VLM_Matrix2D* matrix,
                                        VLM_NumberList* result);
VLM_Exception VLM_TextExtractorCmptSemanticInfo(VLM_TextExtractor te, const VLM_Matrix2D* matrix,
                                                VLM_NumberList* result);
// `char_ranges` holds an index and a length for each range.
VLM_Exception VLM_TextExtractorGetHighlights(VLM_TextExtractor te, VLM_IntList char_ranges,
                                             VLM_Highlights* result);

VLM_Exception VLM_TextExtractorLineCreate(VLM_TextExtractorLine* result);
VLM_Exception VLM_TextExtractorLineCompare(const VLM_TextExtractorLine* line,
                                           const VLM_TextExtractorLine* line2, VLM_Bool* result);
VLM_Exception VLM_TextExtractorLineIsValid(VLM_TextExtractorLine* line, VLM_Bool* result);
VLM_Exception VLM_TextExtractorLineGetNextLine(VLM_TextExtractorLine* line, VLM_TextExtractorLine* result);
VLM_Exception VLM_TextExtractorLineGetNumWords(VLM_TextExtractorLine* line, int32_t* result);
VLM_Exception VLM_TextExtractorLineGetFirstWord(VLM_TextExtractorLine* line, VLM_TextExtractorWord* result);
VLM_Exception VLM_TextExtractorLineGetWord(VLM_TextExtractorLine* line, int32_t word_idx,
                                           VLM_TextExtractorWord* result);
VLM_Exception VLM_TextExtractorLineGetCurrentNum(VLM_TextExtractorLine* line, int32_t* result);
VLM_Exception VLM_TextExtractorLineGetStyle(VLM_TextExtractorLine* line, VLM_TextExtractorStyle* result);
VLM_Exception VLM_TextExtractorLineGetParagraphID(VLM_TextExtractorLine* line, int32_t* result);
VLM_Exception VLM_TextExtractorLineGetFlowID(VLM_TextExtractorLine* line, int32_t* result);
VLM_Exception VLM_TextExtractorLineIsSimpleLine(VLM_TextExtractorLine* line, VLM_Bool* result);
VLM_Exception VLM_TextExtractorLineEndsWithHyphen(VLM_TextExtractorLine* line, VLM_Bool* result);
VLM_Exception VLM_TextExtractorLineGetBBox(const VLM_TextExtractorLine* line, VLM_Rect* result);
VLM_Exception VLM_TextExtractorLineGetQuad(const VLM_TextExtractorLine* line, VLM_QuadPoint* result);

VLM_Exception VLM_TextExtractorWordCreate(VLM_TextExtractorWord* result);
VLM_Exception VLM_TextExtractorWordCompare(const VLM_TextExtractorWord* tew,
                                           const VLM_TextExtractorWord* word, VLM_Bool* result);
VLM_Exception VLM_TextExtractorWordIsValid(VLM_TextExtractorWord* tew, VLM_Bool* result);
VLM_Exception VLM_TextExtractorWordGetNextWord(VLM_TextExtractorWord* tew, VLM_TextExtractorWord* result);
VLM_Exception VLM_TextExtractorWordGetNumGlyphs(VLM_TextExtractorWord* tew, int32_t* result);
VLM_Exception VLM_TextExtractorWordGetStringLen(VLM_TextExtractorWord* tew, int32_t* result);
VLM_Exception VLM_TextExtractorWordGetCurrentNum(VLM_TextExtractorWord* tew, int32_t* result);
VLM_Exception VLM_TextExtractorWordGetStyle(VLM_TextExtractorWord* tew, VLM_TextExtractorStyle* result);
VLM_Exception VLM_TextExtractorWordGetCharStyle(VLM_TextExtractorWord* tew, int32_t char_idx,
                                                VLM_TextExtractorStyle* result);
VLM_Exception VLM_TextExtractorWordGetString(const VLM_TextExtractorWord* tew, VLM_UString* result);
VLM_Exception VLM_TextExtractorWordGetBBox(const VLM_TextExtractorWord* tew, VLM_Rect* result);
VLM_Exception VLM_TextExtractorWordGetQuad(const VLM_TextExtractorWord* tew, VLM_QuadPoint* result);
VLM_Exception VLM_TextExtractorWordGetGlyphQuad(const VLM_TextExtractorWord* tew, int32_t glyph_idx,
                                                VLM_QuadPoint* result);

VLM_Exception VLM_TextExtractorStyleCreate(VLM_TextExtractorStyle* result);
VLM_Exception VLM_TextExtractorStyleCompare(const VLM_TextExtractorStyle* tes,
                                            const VLM_TextExtractorStyle* s, VLM_Bool* result);
VLM_Exception VLM_TextExtractorStyleCopy(VLM_TextExtractorStyle* s, VLM_TextExtractorStyle* result);
VLM_Exception VLM_TextExtractorStyleGetFont(VLM_TextExtractorStyle* tes, VLM_Obj* result);
VLM_Exception VLM_TextExtractorStyleGetFontName(VLM_TextExtractorStyle* tes, VLM_UString* result);
VLM_Exception VLM_TextExtractorStyleGetFontSize(VLM_TextExtractorStyle* tes, double* result);
VLM_Exception VLM_TextExtractorStyleGetWeight(VLM_TextExtractorStyle* tes, int32_t* result);
VLM_Exception VLM_TextExtractorStyleIsItalic(VLM_TextExtractorStyle* tes, VLM_Bool* result);
VLM_Exception VLM_TextExtractorStyleIsSerif(VLM_TextExtractorStyle* tes, VLM_Bool* result);
VLM_Exception VLM_TextExtractorStyleGetColor(const VLM_TextExtractorStyle* tes, VLM_ColorPt* result);

VLM_Exception VLM_TextSearchCreate(VLM_TextSearch* result);
VLM_Exception VLM_TextSearchDestroy(VLM_TextSearch ts);
VLM_Exception VLM_TextSearchBegin(VLM_TextSearch ts, VLM_PDFDoc doc, VLM_UString pattern, uint32_t mode,
                                  int32_t start_page, int32_t end_page, VLM_Bool* result);
VLM_Exception VLM_TextSearchRun(VLM_TextSearch ts, int32_t* page_num, VLM_UString* out_str,
                                VLM_UString* ambient_str, VLM_Highlights* highlights, int32_t* code);
VLM_Exception VLM_TextSearchSetPattern(VLM_TextSearch ts, VLM_UString pattern, VLM_Bool* result);
VLM_Exception VLM_TextSearchGetMode(VLM_TextSearch ts, uint32_t* result);
VLM_Exception VLM_TextSearchSetMode(VLM_TextSearch ts, uint32_t mode);
VLM_Exception VLM_TextSearchGetCurrentPage(VLM_TextSearch ts, int32_t* result);
VLM_Exception VLM_TextSearchSetRightToLeftLanguage(VLM_TextSearch ts, VLM_Bool flag);
VLM_Exception VLM_TextSearchSetOCGContext(VLM_TextSearch ts, VLM_OCGContext ctx);
VLM_Exception VLM_TextSearchSetAmbientLettersBefore(VLM_TextSearch ts, int32_t count);
VLM_Exception VLM_TextSearchSetAmbientLettersAfter(VLM_TextSearch ts, int32_t count);
VLM_Exception VLM_TextSearchSetAmbientWordsBefore(VLM_TextSearch ts, int32_t count);
VLM_Exception VLM_TextSearchSetAmbientWordsAfter(VLM_TextSearch ts, int32_t count);

VLM_END_DECLS
