#include "corvex/text.h"
#include "sharedcommands/commandtable.h"

namespace velmora {

PAGEWRIGHT_RECORD(VLM_TextExtractorLine, line, uni, num, cur_num, m_direction, mp_bld);
PAGEWRIGHT_RECORD(VLM_TextExtractorWord, line, word, uni, num, cur_num, mp_bld);
PAGEWRIGHT_RECORD(VLM_TextExtractorStyle, mp_imp);

void RegisterTextExtractorCommands(CommandTable& table) {
  table.Add<VLM_TextExtractorCreate>("textExtractorCreate");
  table.Add<VLM_TextExtractorDestroy>("TextExtractor.destroy", "auto_dealloc_obj");
  table.Add<VLM_TextExtractorSetOCGContext>("TextExtractor.setOCGContext", "te", "ctx");
  table.Add<VLM_TextExtractorSetRightToLeftLanguage>("TextExtractor.setRightToLeftLanguage", "te", "rtl");
  table.Add<VLM_TextExtractorGetRightToLeftLanguage>("TextExtractor.getRightToLeftLanguage", "te");
  table.Add<VLM_TextExtractorBegin>("TextExtractor.begin", "te", "page", "clip_ptr", "flags");
  table.Add<VLM_TextExtractorGetWordCount>("TextExtractor.getWordCount", "te");
  table.Add<VLM_TextExtractorGetNumLines>("TextExtractor.getNumLines", "te");
  table.Add<VLM_TextExtractorGetFirstLine>("TextExtractor.getFirstLine", "te");
  table.Add<VLM_TextExtractorGetAsText>("TextExtractor.getAsText", "te", "dehyphen");
  table.Add<VLM_TextExtractorGetAsXML>("TextExtractor.getAsXML", "te", "xml_output_flags");
  table.Add<VLM_TextExtractorGetTextUnderAnnot>("TextExtractor.getTextUnderAnnot", "te", "annot");

  table.Add<VLM_TextExtractorLineCreate>("textExtractorLineCreate");
  table.Add<VLM_TextExtractorLineCompare>("TextExtractorLine.compare", "line", "line2");
  table.Add<VLM_TextExtractorLineIsValid>("TextExtractorLine.isValid", "line");
  table.Add<VLM_TextExtractorLineGetNextLine>("TextExtractorLine.getNextLine", "line");
  table.Add<VLM_TextExtractorLineGetNumWords>("TextExtractorLine.getNumWords", "line");
  table.Add<VLM_TextExtractorLineGetFirstWord>("TextExtractorLine.getFirstWord", "line");
  table.Add<VLM_TextExtractorLineGetWord>("TextExtractorLine.getWord", "line", "word_idx");
  table.Add<VLM_TextExtractorLineGetCurrentNum>("TextExtractorLine.getCurrentNum", "line");
  table.Add<VLM_TextExtractorLineGetStyle>("TextExtractorLine.getStyle", "line");
  table.Add<VLM_TextExtractorLineGetParagraphID>("TextExtractorLine.getParagraphID", "line");
  table.Add<VLM_TextExtractorLineGetFlowID>("TextExtractorLine.getFlowID", "line");
  table.Add<VLM_TextExtractorLineIsSimpleLine>("TextExtractorLine.isSimpleLine", "line");
  table.Add<VLM_TextExtractorLineEndsWithHyphen>("TextExtractorLine.endsWithHyphen", "line");
  table.Add<VLM_TextExtractorLineGetBBox>("TextExtractorLine.getBBox", "line", Out("result"));
  table.Add<VLM_TextExtractorLineGetQuad>("TextExtractorLine.getQuad", "line", Out("result"));

  table.Add<VLM_TextExtractorWordCreate>("textExtractorWordCreate");
  table.Add<VLM_TextExtractorWordCompare>("TextExtractorWord.compare", "tew", "word");
  table.Add<VLM_TextExtractorWordIsValid>("TextExtractorWord.isValid", "tew");
  table.Add<VLM_TextExtractorWordGetNextWord>("TextExtractorWord.getNextWord", "tew");
  table.Add<VLM_TextExtractorWordGetNumGlyphs>("TextExtractorWord.getNumGlyphs", "tew");
  table.Add<VLM_TextExtractorWordGetStringLen>("TextExtractorWord.getStringLen", "tew");
  table.Add<VLM_TextExtractorWordGetCurrentNum>("TextExtractorWord.getCurrentNum", "tew");
  table.Add<VLM_TextExtractorWordGetStyle>("TextExtractorWord.getStyle", "tew");
  table.Add<VLM_TextExtractorWordGetCharStyle>("TextExtractorWord.getCharStyle", "tew", "char_idx");
  table.Add<VLM_TextExtractorWordGetString>("TextExtractorWord.getString", "tew");
  table.Add<VLM_TextExtractorWordGetBBox>("TextExtractorWord.getBBox", "tew", Out("result"));
  table.Add<VLM_TextExtractorWordGetQuad>("TextExtractorWord.getQuad", "tew", Out("result"));
  table.Add<VLM_TextExtractorWordGetGlyphQuad>("TextExtractorWord.getGlyphQuad", "tew", "glyph_idx",
                                               Out("result"));

  table.Add<VLM_TextExtractorStyleCreate>("textExtractorStyleCreate");
  table.Add<VLM_TextExtractorStyleCompare>("TextExtractorStyle.compare", "tes", "s");
  table.Add<VLM_TextExtractorStyleCopy>("TextExtractorStyle.copy", "s");
  table.Add<VLM_TextExtractorStyleGetFont>("TextExtractorStyle.getFont", "tes");
  table.Add<VLM_TextExtractorStyleGetFontName>("TextExtractorStyle.getFontName", "tes");
  table.Add<VLM_TextExtractorStyleGetFontSize>("TextExtractorStyle.getFontSize", "tes");
  table.Add<VLM_TextExtractorStyleGetWeight>("TextExtractorStyle.getWeight", "tes");
  table.Add<VLM_TextExtractorStyleIsItalic>("TextExtractorStyle.isItalic", "tes");
  table.Add<VLM_TextExtractorStyleIsSerif>("TextExtractorStyle.isSerif", "tes");
  table.Add<VLM_TextExtractorStyleGetColor>("TextExtractorStyle.getColor", "tes");
}

}  // namespace velmora
