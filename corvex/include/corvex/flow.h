// Flow documents: paragraphs, tables and lists that are laid out into pages.
#pragma once

#include "corvex/types.h"

// Builds a document from nested blocks and lays it out into pages only at the end. A caller
// creates a flow document, adds paragraphs, lists and tables, fills them through the handles that
// the Add calls give back, and then paginates, which yields a separate VLM_PDFDoc. Reading goes
// the other way: the body comes out as a content element, is viewed as a node, and is walked with
// an iterator whose items are narrowed to concrete types by the As calls. Fonts and text colours
// are set through a styled-element view of the same elements.
VLM_BEGIN_DECLS

VLM_DECLARE_HANDLE(VLM_FlowDocument);
// An element has one handle, which serves for each of these that the element is.
VLM_DECLARE_HANDLE(VLM_ContentElement);
// The view of an element as a parent. Take it from VLM_ContentElementAsContentNode to walk the
// children; lists and list items also have iterator calls of their own.
VLM_DECLARE_HANDLE(VLM_ContentNode);
VLM_DECLARE_HANDLE(VLM_List);
VLM_DECLARE_HANDLE(VLM_ListItem);
VLM_DECLARE_HANDLE(VLM_Paragraph);
VLM_DECLARE_HANDLE(VLM_Table);
VLM_DECLARE_HANDLE(VLM_TableCell);
VLM_DECLARE_HANDLE(VLM_TableRow);
VLM_DECLARE_HANDLE(VLM_TextRun);
// A view of one element's text style and not a style that several elements could share. It is got
// from a content element, a list or a list item, and has no Create or Destroy.
VLM_DECLARE_HANDLE(VLM_TextStyledElement);

VLM_Exception VLM_FlowDocumentCreate(VLM_FlowDocument* result);
// Only the document has a Destroy; the elements have none, so a caller has nothing to release for
// a paragraph or a cell.
VLM_Exception VLM_FlowDocumentDestroy(VLM_FlowDocument handle);
// Both sizes are doubles, so a swapped pair still compiles: 612 by 792 stands upright, 792 by 612
// lies on its side.
VLM_Exception VLM_FlowDocumentSetDefaultPageSize(VLM_FlowDocument self, double width, double height);
// The order is left, top, right, bottom. VLM_HTML2PDFSetMargins has top, bottom, left, right, so
// arguments can't be carried over from one to the other as they stand.
VLM_Exception VLM_FlowDocumentSetDefaultMargins(VLM_FlowDocument self, double left, double top, double right,
                                                double bottom);
VLM_Exception VLM_FlowDocumentAddParagraph(VLM_FlowDocument self, VLM_Paragraph* result);
// Gives back the paragraph and not a text run. When the run itself is needed, say to make one word
// bold, add an empty paragraph and call VLM_ParagraphAddText.
VLM_Exception VLM_FlowDocumentAddParagraphWithText(VLM_FlowDocument self, VLM_UString text,
                                                   VLM_Paragraph* result);
VLM_Exception VLM_FlowDocumentAddList(VLM_FlowDocument self, VLM_List* result);
VLM_Exception VLM_FlowDocumentAddTable(VLM_FlowDocument self, VLM_Table* result);
// The starting point for a walk over the content: pass the body to VLM_ContentElementAsContentNode
// and ask the node for its iterator.
VLM_Exception VLM_FlowDocumentGetBody(VLM_FlowDocument self, VLM_ContentElement* result);
// The pages come out under a VLM_PDFDoc handle of their own, distinct from `self`, which
// VLM_FlowDocumentDestroy does not accept.
VLM_Exception VLM_FlowDocumentPaginateToPDF(VLM_FlowDocument self, VLM_PDFDoc* result);

// The As calls narrow a generic element to one kind. A walk over mixed content has to try them in
// turn, looking at both the exception and `result` to see which one fits.
VLM_Exception VLM_ContentElementAsTextRun(VLM_ContentElement self, VLM_TextRun* result);
VLM_Exception VLM_ContentElementAsParagraph(VLM_ContentElement self, VLM_Paragraph* result);
VLM_Exception VLM_ContentElementAsTable(VLM_ContentElement self, VLM_Table* result);
VLM_Exception VLM_ContentElementAsTableRow(VLM_ContentElement self, VLM_TableRow* result);
VLM_Exception VLM_ContentElementAsTableCell(VLM_ContentElement self, VLM_TableCell* result);
VLM_Exception VLM_ContentElementAsList(VLM_ContentElement self, VLM_List* result);
VLM_Exception VLM_ContentElementAsListItem(VLM_ContentElement self, VLM_ListItem* result);
VLM_Exception VLM_ContentElementAsContentNode(VLM_ContentElement self, VLM_ContentNode* result);
VLM_Exception VLM_ContentElementGetTextStyledElement(VLM_ContentElement self, VLM_TextStyledElement* result);
// VLM_Iterator does not name the type of its items, and font.h uses the same handle for character
// codes, so the compiler can't catch an item that is read as the wrong kind.
VLM_Exception VLM_ContentNodeGetContentNodeIterator(VLM_ContentNode self, VLM_Iterator* result);

// Each run can carry its own style, so mixed styling takes several calls: a plain "Total: " and a
// bold "42" are two runs in one paragraph.
VLM_Exception VLM_ParagraphAddText(VLM_Paragraph self, VLM_UString text, VLM_TextRun* result);
VLM_Exception VLM_ParagraphSetSpaceBefore(VLM_Paragraph self, double val);
VLM_Exception VLM_ParagraphGetSpaceBefore(VLM_Paragraph self, double* result);
VLM_Exception VLM_ParagraphSetSpaceAfter(VLM_Paragraph self, double val);
VLM_Exception VLM_ParagraphGetSpaceAfter(VLM_Paragraph self, double* result);
// The mode is a plain int32_t, so the compiler accepts any integer here, including an alignment
// code meant for a table cell.
VLM_Exception VLM_ParagraphSetJustificationMode(VLM_Paragraph self, int32_t val);
VLM_Exception VLM_ParagraphGetJustificationMode(VLM_Paragraph self, int32_t* result);
VLM_Exception VLM_ParagraphSetStartIndent(VLM_Paragraph self, double val);
VLM_Exception VLM_ParagraphGetStartIndent(VLM_Paragraph self, double* result);
VLM_Exception VLM_ParagraphSetEndIndent(VLM_Paragraph self, double val);
VLM_Exception VLM_ParagraphGetEndIndent(VLM_Paragraph self, double* result);
VLM_Exception VLM_ParagraphSetTextIndent(VLM_Paragraph self, double val);
VLM_Exception VLM_ParagraphGetTextIndent(VLM_Paragraph self, double* result);
// Thickness and colour go in together, so changing one means passing the other again. Only the
// thickness can be read back; keep the colour if it is needed later.
VLM_Exception VLM_ParagraphSetBorder(VLM_Paragraph self, double thickness, uint8_t red, uint8_t green,
                                     uint8_t blue);
VLM_Exception VLM_ParagraphGetBorderThickness(VLM_Paragraph self, double* result);
VLM_Exception VLM_ParagraphAddTabStop(VLM_Paragraph self, double val);
// Takes a position and gives back a position. Tab stops are read by such a search, one at a time,
// and not as a list.
VLM_Exception VLM_ParagraphGetNextTabStop(VLM_Paragraph self, double val, double* result);
// A distance, given as a double; VLM_ParagraphSetSpacesPerTab takes a whole number of spaces
// instead.
VLM_Exception VLM_ParagraphSetDefaultTabStop(VLM_Paragraph self, double val);
VLM_Exception VLM_ParagraphGetDefaultTabStop(VLM_Paragraph self, double* result);
VLM_Exception VLM_ParagraphSetSpacesPerTab(VLM_Paragraph self, uint32_t val);
VLM_Exception VLM_ParagraphGetSpacesPerTab(VLM_Paragraph self, uint32_t* result);
VLM_Exception VLM_ParagraphSetDisplayRtl(VLM_Paragraph self, VLM_Bool val);
VLM_Exception VLM_ParagraphIsDisplayRtl(VLM_Paragraph self, VLM_Bool* result);

VLM_Exception VLM_TextRunSetText(VLM_TextRun self, VLM_UString text);
VLM_Exception VLM_TextRunGetText(VLM_TextRun self, VLM_UString* result);

// Takes a face name and not a VLM_Font, because fonts are made inside a VLM_PDFDoc and a flow
// document yields one only when it is paginated.
VLM_Exception VLM_TextStyledElementSetFontFace(VLM_TextStyledElement impl, VLM_UString font_name);
VLM_Exception VLM_TextStyledElementGetFontFace(VLM_TextStyledElement impl, VLM_UString* result);
VLM_Exception VLM_TextStyledElementSetFontSize(VLM_TextStyledElement impl, double font_size);
VLM_Exception VLM_TextStyledElementGetFontSize(VLM_TextStyledElement impl, double* result);
VLM_Exception VLM_TextStyledElementSetItalic(VLM_TextStyledElement impl, VLM_Bool val);
VLM_Exception VLM_TextStyledElementIsItalic(VLM_TextStyledElement impl, VLM_Bool* result);
// Bold and italic are separate flags beside the face name, so bold italic text needs both calls.
VLM_Exception VLM_TextStyledElementSetBold(VLM_TextStyledElement impl, VLM_Bool val);
VLM_Exception VLM_TextStyledElementIsBold(VLM_TextStyledElement impl, VLM_Bool* result);
// Each component runs from 0 to 255, so 255, 0, 0 is pure red. There is no alpha argument.
VLM_Exception VLM_TextStyledElementSetTextColor(VLM_TextStyledElement impl, uint8_t red, uint8_t green,
                                                uint8_t blue);
VLM_Exception VLM_TextStyledElementSetBackgroundColor(VLM_TextStyledElement impl, uint8_t red, uint8_t green,
                                                      uint8_t blue);

// Tables are built from the top down: add a row here, add cells with VLM_TableRowAddTableCell,
// then put paragraphs or further tables in the cells.
VLM_Exception VLM_TableAddTableRow(VLM_Table self, VLM_TableRow* result);
// Column comes before row. Both are uint32_t, so a swap compiles and asks for another cell: 1, 3
// is column 1 of row 3, while 3, 1 is column 3 of row 1.
VLM_Exception VLM_TableGetTableCell(VLM_Table self, uint32_t column, uint32_t row, VLM_TableCell* result);
VLM_Exception VLM_TableSetDefaultColumnWidth(VLM_Table self, double val);
VLM_Exception VLM_TableSetDefaultRowHeight(VLM_Table self, double val);
VLM_Exception VLM_TableGetDefaultRowHeight(VLM_Table self, double* result);
VLM_Exception VLM_TableGetNumRows(VLM_Table self, uint32_t* result);
VLM_Exception VLM_TableGetNumColumns(VLM_Table self, uint32_t* result);
VLM_Exception VLM_TableSetBorder(VLM_Table self, double thickness, uint8_t red, uint8_t green, uint8_t blue);
VLM_Exception VLM_TableGetBorderThickness(VLM_Table self, double* result);

VLM_Exception VLM_TableRowAddTableCell(VLM_TableRow self, VLM_TableCell* result);
VLM_Exception VLM_TableRowSetRowHeight(VLM_TableRow self, double val);
// Cells are added row by row, so a row has its own count; use it, and not the figure for the
// table, when going through the cells of one row.
VLM_Exception VLM_TableRowGetNumColumns(VLM_TableRow self, uint32_t* result);

VLM_Exception VLM_TableCellAddParagraph(VLM_TableCell self, VLM_Paragraph* result);
VLM_Exception VLM_TableCellAddParagraphWithText(VLM_TableCell self, VLM_UString text, VLM_Paragraph* result);
// Tables nest inside cells, so code that walks the tree must allow for any depth.
VLM_Exception VLM_TableCellAddTable(VLM_TableCell self, VLM_Table* result);
// The cell that results comes back in `result`, so a merge to the right can be followed by a merge
// down on the handle just received.
VLM_Exception VLM_TableCellMergeCellsRight(VLM_TableCell self, uint32_t num, VLM_TableCell* result);
VLM_Exception VLM_TableCellMergeCellsDown(VLM_TableCell self, uint32_t num, VLM_TableCell* result);
VLM_Exception VLM_TableCellSetBackgroundColor(VLM_TableCell self, uint8_t red, uint8_t green, uint8_t blue);
VLM_Exception VLM_TableCellSetBorder(VLM_TableCell self, double thickness, uint8_t red, uint8_t green,
                                     uint8_t blue);
VLM_Exception VLM_TableCellGetBorderThickness(VLM_TableCell self, double* result);
// Vertical and horizontal alignment have separate setters with the same int32_t argument, so a
// code passed to the wrong one still compiles.
VLM_Exception VLM_TableCellSetVerticalAlignment(VLM_TableCell self, int32_t val);
VLM_Exception VLM_TableCellGetVerticalAlignment(VLM_TableCell self, int32_t* result);
VLM_Exception VLM_TableCellSetHorizontalAlignment(VLM_TableCell self, int32_t val);
VLM_Exception VLM_TableCellGetHorizontalAlignment(VLM_TableCell self, int32_t* result);
VLM_Exception VLM_TableCellSetHeight(VLM_TableCell self, double val);
VLM_Exception VLM_TableCellGetHeight(VLM_TableCell self, double* result);
VLM_Exception VLM_TableCellSetWidth(VLM_TableCell self, double val);
VLM_Exception VLM_TableCellGetWidth(VLM_TableCell self, double* result);

// An item takes no text by itself; its words go into a paragraph added with one of the
// VLM_ListItemAddParagraph calls.
VLM_Exception VLM_ListAddItem(VLM_List self, VLM_ListItem* result);
// Format, suffix and cascade are set as a group, so a change of the suffix alone still has to
// repeat the other two.
VLM_Exception VLM_ListSetNumberFormat(VLM_List self, int32_t format, VLM_UString suffix, VLM_Bool cascade);
VLM_Exception VLM_ListSetStartIndex(VLM_List self, int32_t idx);
// Takes no second list, so the caller can't name the one to be continued.
VLM_Exception VLM_ListContinueList(VLM_List self);
VLM_Exception VLM_ListGetIndentationLevel(VLM_List self, int32_t* result);
VLM_Exception VLM_ListGetListIdentifier(VLM_List self, int32_t* result);
// Lists and list items have calls for this upward step. For other kinds of element the single
// handle described at the top of the types serves as it is.
VLM_Exception VLM_ListAsContentElement(VLM_List self, VLM_ContentElement* result);
VLM_Exception VLM_ListGetTextStyledElement(VLM_List self, VLM_TextStyledElement* result);
VLM_Exception VLM_ListGetContentNodeIterator(VLM_List self, VLM_Iterator* result);

VLM_Exception VLM_ListItemAddParagraph(VLM_ListItem self, VLM_Paragraph* result);
VLM_Exception VLM_ListItemAddParagraphWithText(VLM_ListItem self, VLM_UString text, VLM_Paragraph* result);
// A sublist hangs on an item and not directly on the outer list, so nesting alternates: list,
// item, list, item.
VLM_Exception VLM_ListItemAddList(VLM_ListItem self, VLM_List* result);
VLM_Exception VLM_ListItemGetIndentationLevel(VLM_ListItem self, int32_t* result);
VLM_Exception VLM_ListItemGetListIdentifier(VLM_ListItem self, int32_t* result);
VLM_Exception VLM_ListItemGetItemIndex(VLM_ListItem self, int32_t* result);
VLM_Exception VLM_ListItemAsContentElement(VLM_ListItem self, VLM_ContentElement* result);
VLM_Exception VLM_ListItemGetTextStyledElement(VLM_ListItem self, VLM_TextStyledElement* result);
VLM_Exception VLM_ListItemGetContentNodeIterator(VLM_ListItem self, VLM_Iterator* result);

VLM_END_DECLS
