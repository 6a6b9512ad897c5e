/*
 * Gives C callers access to the lines, words and styles of extracted text. These are small records
 * that the caller holds by value, so there is a Create for an empty one but no Destroy. A walk
 * goes from a line to its words and from a word to its glyphs and styles, and Next leads to the
 * neighbour on the same level. Each function passes the record to Serve, which calls a method of
 * LineRef, WordRef or StyleRef or a short lambda.
 */
#include "text/records.h"

using namespace corvex;

// Unlike every other colour of the interface, this one runs from 0 to 255.
static Color ColorOf(StyleRef ref) {
  // The components are copied as they are: 255, 128, 0 stays so and does not become 1, 0.5, 0.
  return {{ref.style().rgb.begin(), ref.style().rgb.end()}};
}

VLM_Exception VLM_TextExtractorLineCreate(VLM_TextExtractorLine* result) {
  // An empty record, for the caller to have something to fill; VLM_TextExtractorLineIsValid tells
  // it from one that names a line.
  return Serve(result, [] { return LineRef{}; });
}

VLM_Exception VLM_TextExtractorLineCompare(const VLM_TextExtractorLine* line,
                                           const VLM_TextExtractorLine* line2, VLM_Bool* result) {
  // True means equal. This is a test of equality and gives no order, whatever "Compare" may
  // suggest.
  return Serve(result, &LineRef::operator==, line, line2);
}

VLM_Exception VLM_TextExtractorLineIsValid(VLM_TextExtractorLine* line, VLM_Bool* result) {
  return Serve(result, &LineRef::IsValid, line);
}

VLM_Exception VLM_TextExtractorLineGetNextLine(VLM_TextExtractorLine* line, VLM_TextExtractorLine* result) {
  return Serve(result, &LineRef::Next, line);
}

VLM_Exception VLM_TextExtractorLineGetNumWords(VLM_TextExtractorLine* line, int32_t* result) {
  return Serve(
      result, [](LineRef l) { return l.line().words.count; }, line);
}

VLM_Exception VLM_TextExtractorLineGetFirstWord(VLM_TextExtractorLine* line, VLM_TextExtractorWord* result) {
  // The same as VLM_TextExtractorLineGetWord with index 0, since words are counted from 0 within
  // their line.
  return Serve(
      result, [](LineRef l) { return l.Word(0); }, line);
}

VLM_Exception VLM_TextExtractorLineGetWord(VLM_TextExtractorLine* line, int32_t word_idx,
                                           VLM_TextExtractorWord* result) {
  return Serve(result, &LineRef::Word, line, word_idx);
}

VLM_Exception VLM_TextExtractorLineGetCurrentNum(VLM_TextExtractorLine* line, int32_t* result) {
  return Serve(
      result, [](LineRef l) { return l.index; }, line);
}

VLM_Exception VLM_TextExtractorLineGetStyle(VLM_TextExtractorLine* line, VLM_TextExtractorStyle* result) {
  // The style at the start of the first word stands for the whole line. A line that opens in bold
  // and goes on in regular type is reported as bold; ask the words for the rest.
  return Serve(
      result, [](LineRef l) { return l.Word(0).Style(0); }, line);
}

VLM_Exception VLM_TextExtractorLineGetParagraphID(VLM_TextExtractorLine* line, int32_t* result) {
  return Serve(
      result, [](LineRef l) { return l.line().paragraph; }, line);
}

VLM_Exception VLM_TextExtractorLineGetFlowID(VLM_TextExtractorLine* line, int32_t* result) {
  return Serve(
      result, [](LineRef l) { return l.line().flow; }, line);
}

VLM_Exception VLM_TextExtractorLineIsSimpleLine(VLM_TextExtractorLine* line, VLM_Bool* result) {
  // For a direction of unit length, x is the cosine of the slope, so the limit lies near 0.8
  // degrees. A tilt of half a degree (0.99996) passes, one degree (0.99985) does not, and neither
  // does vertical (0) or upside-down text (-1).
  return Serve(
      result, [](LineRef l) { return l.line().direction.x > 0.9999; }, line);
}

VLM_Exception VLM_TextExtractorLineEndsWithHyphen(VLM_TextExtractorLine* line, VLM_Bool* result) {
  return Serve(result, &LineRef::EndsWithHyphen, line);
}

VLM_Exception VLM_TextExtractorLineGetBBox(const VLM_TextExtractorLine* line, VLM_Rect* result) {
  // The upright rectangle around the quad. For a sloping line it covers more than the text does,
  // and only VLM_TextExtractorLineGetQuad keeps the slope.
  return Serve(
      result, [](LineRef l) { return l.line().quad.Bounds(); }, line);
}

VLM_Exception VLM_TextExtractorLineGetQuad(const VLM_TextExtractorLine* line, VLM_QuadPoint* result) {
  return Serve(
      result, [](LineRef l) { return l.line().quad; }, line);
}

VLM_Exception VLM_TextExtractorWordCreate(VLM_TextExtractorWord* result) {
  return Serve(result, [] { return WordRef{}; });
}

VLM_Exception VLM_TextExtractorWordCompare(const VLM_TextExtractorWord* tew,
                                           const VLM_TextExtractorWord* word, VLM_Bool* result) {
  return Serve(result, &WordRef::operator==, tew, word);
}

VLM_Exception VLM_TextExtractorWordIsValid(VLM_TextExtractorWord* tew, VLM_Bool* result) {
  return Serve(result, &WordRef::IsValid, tew);
}

VLM_Exception VLM_TextExtractorWordGetNextWord(VLM_TextExtractorWord* tew, VLM_TextExtractorWord* result) {
  return Serve(result, &WordRef::Next, tew);
}

VLM_Exception VLM_TextExtractorWordGetNumGlyphs(VLM_TextExtractorWord* tew, int32_t* result) {
  // Glyphs and characters are counted apart and may differ, as when one ligature glyph stands for
  // two letters. This count goes with VLM_TextExtractorWordGetGlyphQuad.
  return Serve(
      result, [](WordRef w) { return w.word().glyphs.count; }, tew);
}

VLM_Exception VLM_TextExtractorWordGetStringLen(VLM_TextExtractorWord* tew, int32_t* result) {
  // The number of characters, not of glyphs.
  return Serve(
      result, [](WordRef w) { return w.word().chars.count; }, tew);
}

VLM_Exception VLM_TextExtractorWordGetCurrentNum(VLM_TextExtractorWord* tew, int32_t* result) {
  // The position within the line, not within the whole text.
  return Serve(result, &WordRef::IndexInLine, tew);
}

VLM_Exception VLM_TextExtractorWordGetStyle(VLM_TextExtractorWord* tew, VLM_TextExtractorStyle* result) {
  // The style at index 0 only; a word that changes style midway needs
  // VLM_TextExtractorWordGetCharStyle.
  return Serve(
      result, [](WordRef w) { return w.Style(0); }, tew);
}

VLM_Exception VLM_TextExtractorWordGetCharStyle(VLM_TextExtractorWord* tew, int32_t char_idx,
                                                VLM_TextExtractorStyle* result) {
  return Serve(result, &WordRef::Style, tew, char_idx);
}

VLM_Exception VLM_TextExtractorWordGetString(const VLM_TextExtractorWord* tew, VLM_UString* result) {
  return Serve(result, &WordRef::Text, tew);
}

VLM_Exception VLM_TextExtractorWordGetBBox(const VLM_TextExtractorWord* tew, VLM_Rect* result) {
  return Serve(
      result, [](WordRef w) { return w.word().quad.Bounds(); }, tew);
}

VLM_Exception VLM_TextExtractorWordGetQuad(const VLM_TextExtractorWord* tew, VLM_QuadPoint* result) {
  return Serve(
      result, [](WordRef w) { return w.word().quad; }, tew);
}

VLM_Exception VLM_TextExtractorWordGetGlyphQuad(const VLM_TextExtractorWord* tew, int32_t glyph_idx,
                                                VLM_QuadPoint* result) {
  // The index counts glyphs, so its limit comes from VLM_TextExtractorWordGetNumGlyphs and not
  // from the string length.
  return Serve(
      result, [](WordRef w, int index) { return w.Glyph(index).quad; }, tew, glyph_idx);
}

VLM_Exception VLM_TextExtractorStyleCreate(VLM_TextExtractorStyle* result) {
  return Serve(result, [] { return StyleRef{}; });
}

VLM_Exception VLM_TextExtractorStyleCompare(const VLM_TextExtractorStyle* tes,
                                            const VLM_TextExtractorStyle* s, VLM_Bool* result) {
  return Serve(result, &StyleRef::operator==, tes, s);
}

VLM_Exception VLM_TextExtractorStyleCopy(VLM_TextExtractorStyle* s, VLM_TextExtractorStyle* result) {
  // Taking the parameter by value and returning it is the whole copy: the record is duplicated,
  // and the font and other data behind it are not built anew.
  return Serve(
      result, [](StyleRef s) { return s; }, s);
}

VLM_Exception VLM_TextExtractorStyleGetFont(VLM_TextExtractorStyle* tes, VLM_Obj* result) {
  // The font object is reached through resolved(), whereas name, size and flags are read straight
  // from style().
  return Serve(
      result, [](StyleRef s) { return s.resolved().Font(); }, tes);
}

VLM_Exception VLM_TextExtractorStyleGetFontName(VLM_TextExtractorStyle* tes, VLM_UString* result) {
  return Serve(
      result, [](StyleRef s) { return s.style().font_name; }, tes);
}

VLM_Exception VLM_TextExtractorStyleGetFontSize(VLM_TextExtractorStyle* tes, double* result) {
  return Serve(
      result, [](StyleRef s) { return s.style().size; }, tes);
}

VLM_Exception VLM_TextExtractorStyleGetWeight(VLM_TextExtractorStyle* tes, int32_t* result) {
  // The style knows only bold or not, so the answer is one of the two customary weights, 700 for
  // bold and 400 for regular. Weights between or beyond them are never reported.
  return Serve(
      result, [](StyleRef s) { return s.style().bold ? 700 : 400; }, tes);
}

VLM_Exception VLM_TextExtractorStyleIsItalic(VLM_TextExtractorStyle* tes, VLM_Bool* result) {
  return Serve(
      result, [](StyleRef s) { return s.style().italic; }, tes);
}

VLM_Exception VLM_TextExtractorStyleIsSerif(VLM_TextExtractorStyle* tes, VLM_Bool* result) {
  return Serve(
      result, [](StyleRef s) { return s.style().serif; }, tes);
}

VLM_Exception VLM_TextExtractorStyleGetColor(const VLM_TextExtractorStyle* tes, VLM_ColorPt* result) {
  // The components run from 0 to 255, so they need dividing by 255 before use with the other
  // colour functions.
  return Serve(result, ColorOf, tes);
}
