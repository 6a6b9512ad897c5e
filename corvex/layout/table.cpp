/*
 * Builds tables and merges their cells. A merge removes nothing: the cell at its top left records
 * the rows and columns it spans, and the others point to it through m_cover. Grow checks the whole
 * merge before it changes anything.
 */
#include "layout/table.h"

#include "base/error.h"

namespace corvex::flow {
namespace {

constexpr size_t kMaxColumns = 1000;

Extent CheckedExtent(const Span& span, double length) {
  Require(length >= 0 && length <= kMaxLength, "The size of a cell must lie between 0 and ", kMaxLength);
  // The span is copied, so a later merge does not stretch the length over more rows or columns.
  return {span, length};
}

}  // namespace

Cell::Cell(Node* row) : Node(row), m_rows{row->index()}, m_columns{index()} {
  Require(index() < kMaxColumns, "A table cannot have more than ", kMaxColumns, " columns");
  // The longest row sets the column count.
  table().m_columnCount = std::max(table().m_columnCount, m_columns.end());
}

Table& Cell::table() const {
  return static_cast<Table&>(*parent()->parent());
}

void Cell::SetWidth(double length) {
  m_width = CheckedExtent(m_columns, length);
}

void Cell::SetHeight(double length) {
  m_height = CheckedExtent(m_rows, length);
}

std::vector<Cell*> Cell::Parts() const {
  std::vector<Cell*> parts;
  for (size_t row = m_rows.first; row < m_rows.end(); ++row) {
    for (size_t column = m_columns.first; column < m_columns.end(); ++column)
      parts.push_back(&table().row(row).cell(column));
  }
  return parts;
}

void Cell::RequireMergeable(const Span& rows, const Span& columns) const {
  Require(rows.end() <= table().size() && columns.end() <= table().column_count(),
          "Cells cannot be merged beyond the edge of the table");
  size_t missing = 0;
  for (size_t index = rows.first; index < rows.end(); ++index) {
    const Row& row = table().row(index);
    // Counts the cells that Grow will add: a row of two lacks three for a merge that ends after
    // the fifth column.
    missing += columns.end() - std::min(row.size(), columns.end());
    for (size_t column = columns.first; column < std::min(row.size(), columns.end()); ++column) {
      // A covered cell is judged by the whole merged cell it belongs to, which must lie entirely
      // inside the new one.
      const Cell& other = row.cell(column).Shown();
      Require(rows.Contains(other.m_rows) && columns.Contains(other.m_columns),
              "The merged cell would take in only a part of another");
    }
  }
  RequireRoomFor(missing);
}

Cell& Cell::Grow(size_t more_rows, size_t more_columns) {
  const Span rows{m_rows.first, m_rows.count + more_rows};
  const Span columns{m_columns.first, m_columns.count + more_columns};
  RequireMergeable(rows, columns);
  for (size_t index = rows.first; index < rows.end(); ++index) {
    for (Row& row = table().row(index); row.size() < columns.end();) row.Add<Cell>();
  }
  m_rows = rows;
  m_columns = columns;
  // Parts reads the new spans, so they are set first. Cells covered by an absorbed cell are
  // redirected too, which lets Shown get by with a single step.
  for (Cell* part : Parts()) {
    if (part != this) part->m_cover = this;
  }
  return *this;
}

Cell& Table::CellAt(uint32_t column, uint32_t index) const {
  const Row& found = row(CheckedIndex(index, size(), "Row"));
  // Rows differ in length, so the column is checked against the row that was found.
  return found.cell(CheckedIndex(column, found.size(), "Column")).Shown();
}

}  // namespace corvex::flow
