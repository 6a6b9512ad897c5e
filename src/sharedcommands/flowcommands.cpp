#include "corvex/flow.h"
#include "sharedcommands/commandtable.h"

namespace velmora {

void RegisterFlowCommands(CommandTable& table) {
  table.Add<VLM_FlowDocumentCreate>("flowDocumentCreate");
  table.Add<VLM_FlowDocumentDestroy>("FlowDocument.destroy", "auto_dealloc_obj");
  table.Add<VLM_FlowDocumentSetDefaultPageSize>("FlowDocument.setDefaultPageSize", "self", "width", "height");
  table.Add<VLM_FlowDocumentSetDefaultMargins>("FlowDocument.setDefaultMargins", "self", "left", "top",
                                               "right", "bottom");
  table.Add<VLM_FlowDocumentAddParagraph>("FlowDocument.addParagraph", "self");
  table.Add<VLM_FlowDocumentAddParagraphWithText>("FlowDocument.addParagraphWithText", "self", "text");
  table.Add<VLM_FlowDocumentAddList>("FlowDocument.addList", "self");
  table.Add<VLM_FlowDocumentAddTable>("FlowDocument.addTable", "self");
  table.Add<VLM_FlowDocumentGetBody>("FlowDocument.getBody", "self");
  table.Add<VLM_FlowDocumentPaginateToPDF>("FlowDocument.paginateToPDF", "self");

  table.Add<VLM_ContentElementAsTextRun>("ContentElement.asTextRun", "self");
  table.Add<VLM_ContentElementAsParagraph>("ContentElement.asParagraph", "self");
  table.Add<VLM_ContentElementAsTable>("ContentElement.asTable", "self");
  table.Add<VLM_ContentElementAsTableRow>("ContentElement.asTableRow", "self");
  table.Add<VLM_ContentElementAsTableCell>("ContentElement.asTableCell", "self");
  table.Add<VLM_ContentElementAsList>("ContentElement.asList", "self");
  table.Add<VLM_ContentElementAsListItem>("ContentElement.asListItem", "self");
  table.Add<VLM_ContentElementAsContentNode>("ContentElement.asContentNode", "self");
  table.Add<VLM_ContentElementGetTextStyledElement>("ContentElement.getTextStyledElement", "self");
  table.Add<VLM_ContentNodeGetContentNodeIterator>("ContentNode.getContentNodeIterator", "self");

  table.Add<VLM_ParagraphAddText>("Paragraph.addText", "self", "text");
  table.Add<VLM_ParagraphSetSpaceBefore>("Paragraph.setSpaceBefore", "self", "val");
  table.Add<VLM_ParagraphGetSpaceBefore>("Paragraph.getSpaceBefore", "self");
  table.Add<VLM_ParagraphSetSpaceAfter>("Paragraph.setSpaceAfter", "self", "val");
  table.Add<VLM_ParagraphGetSpaceAfter>("Paragraph.getSpaceAfter", "self");
  table.Add<VLM_ParagraphSetJustificationMode>("Paragraph.setJustificationMode", "self", "val");
  table.Add<VLM_ParagraphGetJustificationMode>("Paragraph.getJustificationMode", "self");
  table.Add<VLM_ParagraphSetStartIndent>("Paragraph.setStartIndent", "self", "val");
  table.Add<VLM_ParagraphGetStartIndent>("Paragraph.getStartIndent", "self");
  table.Add<VLM_ParagraphSetEndIndent>("Paragraph.setEndIndent", "self", "val");
  table.Add<VLM_ParagraphGetEndIndent>("Paragraph.getEndIndent", "self");
  table.Add<VLM_ParagraphSetTextIndent>("Paragraph.setTextIndent", "self", "val");
  table.Add<VLM_ParagraphGetTextIndent>("Paragraph.getTextIndent", "self");
  table.Add<VLM_ParagraphSetBorder>("Paragraph.setBorder", "self", "thickness", "red", "green", "blue");
  table.Add<VLM_ParagraphGetBorderThickness>("Paragraph.getBorderThickness", "self");
  table.Add<VLM_ParagraphAddTabStop>("Paragraph.addTabStop", "self", "val");
  table.Add<VLM_ParagraphGetNextTabStop>("Paragraph.getNextTabStop", "self", "val");
  table.Add<VLM_ParagraphSetDefaultTabStop>("Paragraph.setDefaultTabStop", "self", "val");
  table.Add<VLM_ParagraphGetDefaultTabStop>("Paragraph.getDefaultTabStop", "self");
  table.Add<VLM_ParagraphSetSpacesPerTab>("Paragraph.setSpacesPerTab", "self", "val");
  table.Add<VLM_ParagraphGetSpacesPerTab>("Paragraph.getSpacesPerTab", "self");
  table.Add<VLM_ParagraphSetDisplayRtl>("Paragraph.setDisplayRtl", "self", "val");
  table.Add<VLM_ParagraphIsDisplayRtl>("Paragraph.isDisplayRtl", "self");

  table.Add<VLM_TextRunSetText>("TextRun.setText", "self", "text");
  table.Add<VLM_TextRunGetText>("TextRun.getText", "self");

  table.Add<VLM_TextStyledElementSetFontFace>("TextStyledElement.setFontFace", "impl", "font_name");
  table.Add<VLM_TextStyledElementGetFontFace>("TextStyledElement.getFontFace", "impl");
  table.Add<VLM_TextStyledElementSetFontSize>("TextStyledElement.setFontSize", "impl", "font_size");
  table.Add<VLM_TextStyledElementGetFontSize>("TextStyledElement.getFontSize", "impl");
  table.Add<VLM_TextStyledElementSetItalic>("TextStyledElement.setItalic", "impl", "val");
  table.Add<VLM_TextStyledElementIsItalic>("TextStyledElement.isItalic", "impl");
  table.Add<VLM_TextStyledElementSetBold>("TextStyledElement.setBold", "impl", "val");
  table.Add<VLM_TextStyledElementIsBold>("TextStyledElement.isBold", "impl");
  table.Add<VLM_TextStyledElementSetTextColor>("TextStyledElement.setTextColor", "impl", "red", "green",
                                               "blue");
  table.Add<VLM_TextStyledElementSetBackgroundColor>("TextStyledElement.setBackgroundColor", "impl", "red",
                                                     "green", "blue");

  table.Add<VLM_TableAddTableRow>("Table.addTableRow", "self");
  table.Add<VLM_TableGetTableCell>("Table.getTableCell", "self", "column", "row");
  table.Add<VLM_TableSetDefaultColumnWidth>("Table.setDefaultColumnWidth", "self", "val");
  table.Add<VLM_TableSetDefaultRowHeight>("Table.setDefaultRowHeight", "self", "val");
  table.Add<VLM_TableGetDefaultRowHeight>("Table.getDefaultRowHeight", "self");
  table.Add<VLM_TableGetNumRows>("Table.getNumRows", "self");
  table.Add<VLM_TableGetNumColumns>("Table.getNumColumns", "self");
  table.Add<VLM_TableSetBorder>("Table.setBorder", "self", "thickness", "red", "green", "blue");
  table.Add<VLM_TableGetBorderThickness>("Table.getBorderThickness", "self");

  table.Add<VLM_TableRowAddTableCell>("TableRow.addTableCell", "self");
  table.Add<VLM_TableRowSetRowHeight>("TableRow.setRowHeight", "self", "val");
  table.Add<VLM_TableRowGetNumColumns>("TableRow.getNumColumns", "self");

  table.Add<VLM_TableCellAddParagraph>("TableCell.addParagraph", "self");
  table.Add<VLM_TableCellAddParagraphWithText>("TableCell.addParagraphWithText", "self", "text");
  table.Add<VLM_TableCellAddTable>("TableCell.addTable", "self");
  table.Add<VLM_TableCellMergeCellsRight>("TableCell.mergeCellsRight", "self", "num");
  table.Add<VLM_TableCellMergeCellsDown>("TableCell.mergeCellsDown", "self", "num");
  table.Add<VLM_TableCellSetBackgroundColor>("TableCell.setBackgroundColor", "self", "red", "green", "blue");
  table.Add<VLM_TableCellSetBorder>("TableCell.setBorder", "self", "thickness", "red", "green", "blue");
  table.Add<VLM_TableCellGetBorderThickness>("TableCell.getBorderThickness", "self");
  table.Add<VLM_TableCellSetVerticalAlignment>("TableCell.setVerticalAlignment", "self", "val");
  table.Add<VLM_TableCellGetVerticalAlignment>("TableCell.getVerticalAlignment", "self");
  table.Add<VLM_TableCellSetHorizontalAlignment>("TableCell.setHorizontalAlignment", "self", "val");
  table.Add<VLM_TableCellGetHorizontalAlignment>("TableCell.getHorizontalAlignment", "self");
  table.Add<VLM_TableCellSetHeight>("TableCell.setHeight", "self", "val");
  table.Add<VLM_TableCellGetHeight>("TableCell.getHeight", "self");
  table.Add<VLM_TableCellSetWidth>("TableCell.setWidth", "self", "val");
  table.Add<VLM_TableCellGetWidth>("TableCell.getWidth", "self");

  table.Add<VLM_ListAddItem>("List.addItem", "self");
  table.Add<VLM_ListSetNumberFormat>("List.setNumberFormat", "self", "format", "suffix", "cascade");
  table.Add<VLM_ListSetStartIndex>("List.setStartIndex", "self", "idx");
  table.Add<VLM_ListContinueList>("List.continueList", "self");
  table.Add<VLM_ListGetIndentationLevel>("List.getIndentationLevel", "self");
  table.Add<VLM_ListGetListIdentifier>("List.getListIdentifier", "self");
  table.Add<VLM_ListAsContentElement>("List.asContentElement", "self");
  table.Add<VLM_ListGetTextStyledElement>("List.getTextStyledElement", "self");
  table.Add<VLM_ListGetContentNodeIterator>("List.getContentNodeIterator", "self");

  table.Add<VLM_ListItemAddParagraph>("ListItem.addParagraph", "self");
  table.Add<VLM_ListItemAddParagraphWithText>("ListItem.addParagraphWithText", "self", "text");
  table.Add<VLM_ListItemAddList>("ListItem.addList", "self");
  table.Add<VLM_ListItemGetIndentationLevel>("ListItem.getIndentationLevel", "self");
  table.Add<VLM_ListItemGetListIdentifier>("ListItem.getListIdentifier", "self");
  table.Add<VLM_ListItemGetItemIndex>("ListItem.getItemIndex", "self");
  table.Add<VLM_ListItemAsContentElement>("ListItem.asContentElement", "self");
  table.Add<VLM_ListItemGetTextStyledElement>("ListItem.getTextStyledElement", "self");
  table.Add<VLM_ListItemGetContentNodeIterator>("ListItem.getContentNodeIterator", "self");
}

}  // namespace velmora
