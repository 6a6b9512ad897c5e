#include "corvex/pagelabel.h"
#include "sharedcommands/commandtable.h"

namespace velmora {

PAGEWRIGHT_RECORD(VLM_PageLabel, mp_obj, m_first_page, m_last_page);

void RegisterPageLabelCommands(CommandTable& table) {
  table.Add<VLM_PageLabelCreate>("pageLabelCreate", "doc", "style", "prefix", "start_at");
  table.Add<VLM_PageLabelCreateFromObj>("pageLabelCreateFromObj", "l", "first_page", "last_page");
  table.Add<VLM_PageLabelCompare>("PageLabel.compare", "l", "d");
  table.Add<VLM_PageLabelIsValid>("PageLabel.isValid", "l");
  table.Add<VLM_PageLabelGetLabelTitle>("PageLabel.getLabelTitle", "l", "page_num");
  table.Add<VLM_PageLabelGetStyle>("PageLabel.getStyle", "l");
  table.Add<VLM_PageLabelSetStyle>("PageLabel.setStyle", "l", "style");
  table.Add<VLM_PageLabelGetPrefix>("PageLabel.getPrefix", "l");
  table.Add<VLM_PageLabelSetPrefix>("PageLabel.setPrefix", "l", "prefix");
  table.Add<VLM_PageLabelGetStart>("PageLabel.getStart", "l");
  table.Add<VLM_PageLabelSetStart>("PageLabel.setStart", "l", "start_at");
  table.Add<VLM_PageLabelGetFirstPageNum>("PageLabel.getFirstPageNum", "l");
  table.Add<VLM_PageLabelGetLastPageNum>("PageLabel.getLastPageNum", "l");
  table.Add<VLM_PageLabelGetSDFObj>("PageLabel.getSDFObj", "l");

  table.Add<VLM_PDFDocGetPageLabel>("PDFDoc.getPageLabel", "doc", "page_num");
  table.Add<VLM_PDFDocSetPageLabel>("PDFDoc.setPageLabel", "doc", "page_num", "label");
  table.Add<VLM_PDFDocRemovePageLabel>("PDFDoc.removePageLabel", "doc", "page_num");
}

}  // namespace velmora
