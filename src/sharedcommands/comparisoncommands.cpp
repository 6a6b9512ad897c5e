#include "corvex/compare.h"
#include "sharedcommands/commandtable.h"

namespace velmora {

void RegisterComparisonCommands(CommandTable& table) {
  table.Add<VLM_PDFDocAppendTextDiffPage>("PDFDoc.appendTextDiffPage", "doc", "page1", "page2");
  table.Add<VLM_PDFDocAppendTextDiffDoc>("PDFDoc.appendTextDiffDoc", "doc", "doc1", "doc2", "options");
  table.Add<VLM_PDFDocHighlightTextDiff>("pdfDocHighlightTextDiff", "doc1", "doc2", "options");
  table.Add<VLM_PDFDocAppendVisualDiff>("PDFDoc.appendVisualDiff", "doc", "p1", "p2", "opts");
}

}  // namespace velmora
