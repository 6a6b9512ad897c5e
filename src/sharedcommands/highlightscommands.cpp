#include "corvex/highlights.h"
#include "sharedcommands/commandtable.h"

namespace velmora {

void RegisterHighlightsCommands(CommandTable& table) {
  table.Add<VLM_HighlightsCreate>("highlightsCreate");
  table.Add<VLM_HighlightsDestroy>("Highlights.destroy", "auto_dealloc_obj");
  table.Add<VLM_HighlightsCopyCtor>("Highlights.copyCtor", "hlts");
  table.Add<VLM_HighlightsAdd>("Highlights.add", "hlts2", "hlts");
  table.Add<VLM_HighlightsLoad>("Highlights.load", "hlts", "file_name");
  table.Add<VLM_HighlightsSave>("Highlights.save", "hlts", "file_name");
  table.Add<VLM_HighlightsSaveToString>("Highlights.saveToString", "hlts");
  table.Add<VLM_HighlightsClear>("Highlights.clear", "hlts");
  table.Add<VLM_HighlightsBegin>("Highlights.begin", "hlts", "doc");
  table.Add<VLM_HighlightsHasNext>("Highlights.hasNext", "hlts");
  table.Add<VLM_HighlightsNext>("Highlights.next", "hlts");
  table.Add<VLM_HighlightsGetCurrentPageNumber>("Highlights.getCurrentPageNumber", "hlts");
  table.Add<VLM_HighlightsGetCurrentTextRange>("Highlights.getCurrentTextRange", "hlts");
  table.Add<VLM_HighlightsGetCurrentQuads>("Highlights.getCurrentQuads", "hlts");
  table.Add<VLM_PDFDocAddHighlights>("PDFDoc.addHighlights", "doc", "hilite");
}

}  // namespace velmora
