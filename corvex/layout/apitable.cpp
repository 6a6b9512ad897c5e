/*
 * Puts tables, rows and cells behind the C interface. A table is filled from the top down: rows
 * are added to it, cells to a row, and paragraphs or further tables to a cell. Sizes can be set at
 * three levels, as defaults on the table, as a height on a row, and as width and height on a cell.
 * Fields are assigned directly, while whatever needs more work, such as merging, goes to a method
 * of Table or Cell.
 */
#include "base/setters.h"
#include "layout/serve.h"
#include "layout/table.h"

using namespace corvex;
using namespace corvex::flow;

VLM_Exception VLM_TableAddTableRow(VLM_Table self, VLM_TableRow* result) {
  return Serve(result, AddTo<Table, Row>, self);
}

// Column first, then row, the reverse of the usual matrix order. Both are uint32_t, so a swap
// compiles: the arguments 2, 0 mean column 2 of row 0.
VLM_Exception VLM_TableGetTableCell(VLM_Table self, uint32_t column, uint32_t row, VLM_TableCell* result) {
  return Serve(result, &Table::CellAt, self, column, row);
}

VLM_Exception VLM_TableSetDefaultColumnWidth(VLM_Table self, double val) {
  return Serve(AssignWithin<&Table::default_column_width, 0, kMaxLength>, self, val);
}

VLM_Exception VLM_TableSetDefaultRowHeight(VLM_Table self, double val) {
  return Serve(AssignWithin<&Table::default_row_height, 0, kMaxLength>, self, val);
}

VLM_Exception VLM_TableGetDefaultRowHeight(VLM_Table self, double* result) {
  return Serve(result, ValueOf<&Table::default_row_height>, self);
}

// Counts the table's direct children, which are its rows. A table nested in a cell does not add to
// the number.
VLM_Exception VLM_TableGetNumRows(VLM_Table self, uint32_t* result) {
  return Serve(
      result, [](const Table& table) { return table.size(); }, self);
}

// Asks the table as a whole, while VLM_TableRowGetNumColumns counts the cells of one row; the two
// need not agree when rows have different lengths.
VLM_Exception VLM_TableGetNumColumns(VLM_Table self, uint32_t* result) {
  return Serve(result, &Table::column_count, self);
}

VLM_Exception VLM_TableSetBorder(VLM_Table self, double thickness, uint8_t red, uint8_t green, uint8_t blue) {
  return Serve(SetBorder<Table>, self, thickness, red, green, blue);
}

VLM_Exception VLM_TableGetBorderThickness(VLM_Table self, double* result) {
  return Serve(result, BorderThickness<Table>, self);
}

VLM_Exception VLM_TableRowAddTableCell(VLM_TableRow self, VLM_TableCell* result) {
  return Serve(result, AddTo<Row, Cell>, self);
}

// Limited to 0 to kMaxLength, as the table's default sizes are. It sets this row alone and leaves
// Table::default_row_height as it was.
VLM_Exception VLM_TableRowSetRowHeight(VLM_TableRow self, double val) {
  return Serve(AssignWithin<&Row::height, 0, kMaxLength>, self, val);
}

// Here size() counts cells, as the children of a row are cells and not rows.
VLM_Exception VLM_TableRowGetNumColumns(VLM_TableRow self, uint32_t* result) {
  return Serve(
      result, [](const Row& row) { return row.size(); }, self);
}

VLM_Exception VLM_TableCellAddParagraph(VLM_TableCell self, VLM_Paragraph* result) {
  return Serve(result, AddTo<Cell, Paragraph>, self);
}

VLM_Exception VLM_TableCellAddParagraphWithText(VLM_TableCell self, VLM_UString text, VLM_Paragraph* result) {
  return Serve(result, AddParagraphTo<Cell>, self, text);
}

VLM_Exception VLM_TableCellAddTable(VLM_TableCell self, VLM_Table* result) {
  return Serve(result, AddTo<Cell, Table>, self);
}

// Returns a cell handle as well as merging; take that one for further work on the merged area
// instead of assuming that it equals `self`.
VLM_Exception VLM_TableCellMergeCellsRight(VLM_TableCell self, uint32_t num, VLM_TableCell* result) {
  return Serve(result, &Cell::MergeRight, self, num);
}

VLM_Exception VLM_TableCellMergeCellsDown(VLM_TableCell self, uint32_t num, VLM_TableCell* result) {
  return Serve(result, &Cell::MergeDown, self, num);
}

VLM_Exception VLM_TableCellSetBackgroundColor(VLM_TableCell self, uint8_t red, uint8_t green, uint8_t blue) {
  return Serve([](Cell& cell, uint8_t r, uint8_t g, uint8_t b) { cell.background = ColorOfBytes(r, g, b); },
               self, red, green, blue);
}

VLM_Exception VLM_TableCellSetBorder(VLM_TableCell self, double thickness, uint8_t red, uint8_t green,
                                     uint8_t blue) {
  return Serve(SetBorder<Cell>, self, thickness, red, green, blue);
}

VLM_Exception VLM_TableCellGetBorderThickness(VLM_TableCell self, double* result) {
  return Serve(result, BorderThickness<Cell>, self);
}

// Assigned as a plain field, while the horizontal alignment below is optional; so only the
// horizontal one can be unset.
VLM_Exception VLM_TableCellSetVerticalAlignment(VLM_TableCell self, int32_t val) {
  return Serve(Assign<&Cell::vertical_alignment>, self, val);
}

VLM_Exception VLM_TableCellGetVerticalAlignment(VLM_TableCell self, int32_t* result) {
  return Serve(result, ValueOf<&Cell::vertical_alignment>, self);
}

// The parameter type HorizontalAlignment makes Serve convert the int32_t, as C++ has no implicit
// conversion from an integer to the enum.
VLM_Exception VLM_TableCellSetHorizontalAlignment(VLM_TableCell self, int32_t val) {
  return Serve([](Cell& cell, HorizontalAlignment alignment) { cell.horizontal_alignment = alignment; }, self,
               val);
}

// An unset alignment reads as kLeft, the same as one set to kLeft, so the caller cannot see the
// difference.
VLM_Exception VLM_TableCellGetHorizontalAlignment(VLM_TableCell self, int32_t* result) {
  return Serve(
      result, [](const Cell& cell) { return cell.horizontal_alignment.value_or(HorizontalAlignment::kLeft); },
      self);
}

VLM_Exception VLM_TableCellSetHeight(VLM_TableCell self, double val) {
  return Serve(&Cell::SetHeight, self, val);
}

// height() returns more than a number, and only its `length` part goes to the caller. Nothing in
// the result tells how that length is to be understood.
VLM_Exception VLM_TableCellGetHeight(VLM_TableCell self, double* result) {
  return Serve(
      result, [](const Cell& cell) { return cell.height().length; }, self);
}

VLM_Exception VLM_TableCellSetWidth(VLM_TableCell self, double val) {
  return Serve(&Cell::SetWidth, self, val);
}

// Gives the `length` of the cell's own width, and does not look at Table::default_column_width.
VLM_Exception VLM_TableCellGetWidth(VLM_TableCell self, double* result) {
  return Serve(
      result, [](const Cell& cell) { return cell.width().length; }, self);
}
