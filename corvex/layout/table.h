#pragma once

#include "layout/node.h"

namespace corvex::flow {

class Table;

enum class HorizontalAlignment { kLeft, kCenter, kRight, kLast = kRight };
enum class VerticalAlignment { kTop, kMiddle, kBottom, kLast = kBottom };

// Consecutive rows or columns.
struct Span {
  size_t end() const { return first + count; }
  bool Contains(const Span& other) const { return first <= other.first && other.end() <= end(); }

  size_t first = 0, count = 1;
};

// A length that was asked for some rows or columns together; 0 leaves it to the layout.
struct Extent {
  Span span;
  double length = 0;
};

// Its children are paragraphs and tables. A cell that was merged into another keeps its place in its row,
// and its content is shown in that other.
class Cell final : public Node {
 public:
  explicit Cell(Node* row);

  const Span& rows() const { return m_rows; }
  const Span& columns() const { return m_columns; }
  bool IsCovered() const { return m_cover; }
  // This cell, or the one that it was merged into.
  Cell& Shown() { return m_cover ? *m_cover : *this; }
  // This cell and those merged into it, in reading order.
  std::vector<Cell*> Parts() const;

  // Each takes in `count` more columns or rows, and returns the merged cell.
  Cell& MergeRight(uint32_t count) { return Shown().Grow(0, count); }
  Cell& MergeDown(uint32_t count) { return Shown().Grow(count, 0); }

  // They hold for what the cell spans when they are set.
  const Extent& width() const { return m_width; }
  const Extent& height() const { return m_height; }
  void SetWidth(double length);
  void SetHeight(double length);

  Border border;
  Color background;
  std::optional<HorizontalAlignment> horizontal_alignment;
  VerticalAlignment vertical_alignment = VerticalAlignment::kTop;

 private:
  Table& table() const;
  Cell& Grow(size_t more_rows, size_t more_columns);
  void RequireMergeable(const Span& rows, const Span& columns) const;

  Span m_rows, m_columns;
  Extent m_width, m_height;
  Cell* m_cover = nullptr;
};

// Its children are cells.
struct Row final : Node {
  using Node::Node;

  Cell& cell(size_t column) const { return static_cast<Cell&>(*children()[column]); }

  double height = 0;
};

// Its children are rows, which need not be equally long.
class Table final : public Node {
 public:
  using Node::Node;

  Row& row(size_t index) const { return static_cast<Row&>(*children()[index]); }
  size_t column_count() const { return m_columnCount; }
  // The cell that is shown at that place.
  Cell& CellAt(uint32_t column, uint32_t row) const;

  Border border;
  double default_column_width = 0, default_row_height = 0;

 private:
  friend class Cell;

  size_t m_columnCount = 0;
};

}  // namespace corvex::flow
