#include "corvex/text.h"
#include "sharedcommands/commandtable.h"

namespace velmora {

void RegisterTextSearchCommands(CommandTable& table) {
  table.Add<VLM_TextSearchCreate>("textSearchCreate");
  table.Add<VLM_TextSearchDestroy>("TextSearch.destroy", "auto_dealloc_obj");
  table.Add<VLM_TextSearchBegin>("TextSearch.begin", "ts", "doc", "pattern", "mode", "start_page",
                                 "end_page");
  table.Add<VLM_TextSearchRun>("TextSearch.run", "ts", Out("page_num"), Out("out_str"), Out("ambient_str"),
                               Out("highlights"), Out("code"));
  table.Add<VLM_TextSearchSetPattern>("TextSearch.setPattern", "ts", "pattern");
  table.Add<VLM_TextSearchGetMode>("TextSearch.getMode", "ts");
  table.Add<VLM_TextSearchSetMode>("TextSearch.setMode", "ts", "mode");
  table.Add<VLM_TextSearchGetCurrentPage>("TextSearch.getCurrentPage", "ts");
  table.Add<VLM_TextSearchSetRightToLeftLanguage>("TextSearch.setRightToLeftLanguage", "ts", "flag");
  table.Add<VLM_TextSearchSetOCGContext>("TextSearch.setOCGContext", "te", "ctx");
  table.Add<VLM_TextSearchSetAmbientLettersBefore>("TextSearch.setAmbientLettersBefore", "self",
                                                   "ambient_letters_before");
  table.Add<VLM_TextSearchSetAmbientLettersAfter>("TextSearch.setAmbientLettersAfter", "self",
                                                  "ambient_letters_after");
  table.Add<VLM_TextSearchSetAmbientWordsBefore>("TextSearch.setAmbientWordsBefore", "self",
                                                 "ambient_words_before");
  table.Add<VLM_TextSearchSetAmbientWordsAfter>("TextSearch.setAmbientWordsAfter", "self",
                                                "ambient_words_after");
}

}  // namespace velmora
