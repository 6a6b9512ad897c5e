#include "layout/tracks.h"
#include "layout/typesetter.h"

namespace corvex::flow {
namespace {

// Between the border of a cell and its content.
constexpr Point kCellPadding{4, 2};
constexpr double kUnlimited = std::numeric_limits<double>::infinity();

double ThickestBorder(const Table& table) {
  double thickness = table.border.thickness;
  for (size_t index = 0; index < table.size(); ++index) {
    const Row& row = table.row(index);
    for (size_t column = 0; column < row.size(); ++column)
      thickness = std::max(thickness, row.cell(column).Shown().border.thickness);
  }
  return thickness;
}

// Rows stay whole, and those that a cell spans stay together, unless they are too tall for any page.
class TableBox final : public Box {
 public:
  TableBox(Typesetter& typesetter, const Table& table, const Column& column)
      : m_table(table),
        m_margin(ThickestBorder(table) / 2),
        m_padding(kCellPadding.y + m_margin),
        m_pageHeight(column.page_height - 2 * m_margin),
        m_leastHeights(LeastRowHeights(table)),
        m_cells(table.size()) {
    SetColumns(column.Narrowed(m_margin, m_margin));
    SetCells(typesetter);
    SetRows();
  }

  bool IsDone() const override { return m_next == m_heights.size() || m_table.column_count() == 0; }
  double Height() const override { return m_remaining + 2 * m_margin; }
  double Lead() const override { return LeadOf(m_next) + 2 * m_margin; }

  double Place(ContentWriter& sheet, double top, double room) override {
    const Slice slice = SliceWithin(top - m_margin, room - 2 * m_margin);
    for (size_t row = m_next; row < m_next + slice.RowCount(); ++row) {
      for (CellBox& cell : std::exchange(m_cells[row], {})) m_open.push_back(std::move(cell));
    }
    for (CellBox& cell : m_open) DrawCell(sheet, cell, slice);
    DrawBorders(sheet, slice);
    Advance(slice);
    return top - slice.edges.back() + m_margin;
  }

 private:
  struct CellBox {
    const Cell* cell;
    std::unique_ptr<Stack> content;
    bool has_begun = false;
  };

  // The rows from the next on that go on one page.
  struct Slice {
    size_t RowCount() const { return edges.size() - 1; }

    // The top of each, and the bottom of the last.
    std::vector<double> edges;
    // Whether the last goes on over the page.
    bool is_cut = false;
  };

  void SetColumns(const Column& column) {
    const std::vector<double> widths = ColumnWidths(m_table, column.width());
    const double spare = column.width() - Total(widths, {0, widths.size()});
    m_edges = {column.left + spare * static_cast<int>(column.align.value_or(TextAlign::kLeft)) / 2};
    for (const double width : widths) m_edges.push_back(m_edges.back() + width);
  }

  void SetCells(Typesetter& typesetter) {
    for (size_t index = 0; index < m_table.size(); ++index) {
      const Row& row = m_table.row(index);
      for (size_t column = 0; column < row.size(); ++column) {
        const Cell& cell = row.cell(column);
        if (!cell.IsCovered()) m_cells[index].push_back({&cell, ContentOf(typesetter, cell)});
      }
    }
  }

  std::unique_ptr<Stack> ContentOf(Typesetter& typesetter, const Cell& cell) const {
    Column column{m_edges[cell.columns().first], m_edges[cell.columns().end()], m_pageHeight - 2 * m_padding};
    if (cell.horizontal_alignment) column.align = static_cast<TextAlign>(*cell.horizontal_alignment);
    column = column.Narrowed(kCellPadding.x + m_margin, kCellPadding.x + m_margin);
    Boxes boxes;
    for (const Cell* part : cell.Parts())
      std::ranges::move(typesetter.SetBlocks(*part, column), std::back_inserter(boxes));
    return std::make_unique<Stack>(std::move(boxes));
  }

  void SetRows() {
    std::vector<Extent> needs;
    m_groupSizes.resize(m_cells.size());
    for (size_t row = 0, first = 0, end = 0; row < m_cells.size(); ++row) {
      if (row >= end) first = row;
      ++m_groupSizes[first];
      for (const CellBox& box : m_cells[row]) {
        needs.push_back({box.cell->rows(), box.content->Height() + 2 * m_padding});
        end = std::max(end, box.cell->rows().end());
      }
    }
    m_heights = m_leastHeights;
    Stretch(m_heights, std::move(needs));
    m_remaining = Total(m_heights, {0, m_heights.size()});
  }

  double LeadOf(size_t row) const {
    const double group = Total(m_heights, {row, m_groupSizes[row]});
    if (m_groupSizes[row] > 0 && Fits(group, m_pageHeight)) return group;
    if (Fits(m_heights[row], m_pageHeight)) return m_heights[row];
    double lead = 0;
    for (const CellBox& box : m_cells[row]) lead = std::max(lead, box.content->Lead());
    if (row == m_next) {
      for (const CellBox& box : m_open) lead = std::max(lead, box.content->Lead());
    }
    return lead + 2 * m_padding;
  }

  Slice SliceWithin(double top, double room) const {
    Slice slice{{top}};
    for (size_t row = m_next; row < m_heights.size() && !slice.is_cut; ++row) {
      if (row > m_next && !Fits(LeadOf(row), room)) break;
      slice.is_cut = !Fits(m_heights[row], room);
      const double height = slice.is_cut ? std::max(room, 2 * m_padding) : m_heights[row];
      slice.edges.push_back(slice.edges.back() - height);
      room -= height;
    }
    return slice;
  }

  // The part of the cell that lies on this page.
  Rect AreaOf(const Cell& cell, const Slice& slice) const {
    const size_t first = std::max(cell.rows().first, m_next) - m_next;
    const size_t end = std::min(cell.rows().end() - m_next, slice.RowCount());
    return {m_edges[cell.columns().first], slice.edges[end], m_edges[cell.columns().end()],
            slice.edges[first]};
  }

  void DrawCell(ContentWriter& sheet, CellBox& box, const Slice& slice) const {
    const Rect area = AreaOf(*box.cell, slice);
    FillArea(sheet, area, box.cell->background);
    const double top = area.y2 - m_padding, room = area.Height() - 2 * m_padding;
    const bool ends_here = box.cell->rows().end() <= m_next + slice.RowCount() - slice.is_cut;
    if (const double height = box.content->Height(); ends_here || Fits(height, room)) {
      const double share = box.has_begun ? 0 : static_cast<int>(box.cell->vertical_alignment) / 2.0;
      box.content->Place(sheet, top - (room - height) * share, kUnlimited);
    } else if (Fits(box.content->Lead(), room) || (slice.is_cut && slice.RowCount() == 1)) {
      box.content->Place(sheet, top, room);
      box.has_begun = true;
    }
  }

  // Where borders meet, the thicker lies on top.
  void DrawBorders(ContentWriter& sheet, const Slice& slice) const {
    std::vector<std::pair<Rect, const Border*>> borders;
    for (const CellBox& box : m_open) borders.emplace_back(AreaOf(*box.cell, slice), &box.cell->border);
    borders.emplace_back(Rect{m_edges.front(), slice.edges.back(), m_edges.back(), slice.edges.front()},
                         &m_table.border);
    std::ranges::stable_sort(borders, {}, [](const auto& each) { return each.second->thickness; });
    for (const auto& [area, border] : borders) DrawBorder(sheet, area, *border);
  }

  void Advance(const Slice& slice) {
    const size_t whole = slice.RowCount() - slice.is_cut;
    m_remaining -= Total(m_heights, {m_next, whole});
    m_next += whole;
    if (slice.is_cut) {
      double& least = m_leastHeights[m_next];
      least = std::max(0.0, least - (slice.edges[whole] - slice.edges.back()));
      Resize(m_next, least);
    }
    MakeRoomForOpenCells();
    if (slice.is_cut && Fits(m_heights[m_next], 0)) ++m_next;
    std::erase_if(m_open, [&](const CellBox& box) { return box.cell->rows().end() <= m_next; });
  }

  // Content breaks between its lines, so more of it may be left than of the rows that were measured for it.
  void MakeRoomForOpenCells() {
    std::multimap<size_t, double> needs;  // By the row before which they end.
    for (const CellBox& box : m_open) {
      if (!box.content->IsDone())
        needs.emplace(box.cell->rows().end(), box.content->Height() + 2 * m_padding);
    }
    for (const auto& [end, need] : needs) {
      const double lack = need - Total(m_heights, {m_next, end - m_next});
      if (lack > 0) Resize(end - 1, m_heights[end - 1] + lack);
    }
  }

  void Resize(size_t row, double height) { m_remaining += height - std::exchange(m_heights[row], height); }

  const Table& m_table;
  // Borders are centred on the grid, so half the thickest lies around the table and within each cell.
  double m_margin, m_padding;
  double m_pageHeight;
  // Of the columns.
  std::vector<double> m_edges;
  // For each row: what is left of it, and of the height that was asked for it.
  std::vector<double> m_heights, m_leastHeights;
  // For the first of some rows that cells join, how many they are; 0 for the others.
  std::vector<size_t> m_groupSizes;
  // The cells that wait, by their first row, and those that have reached a page and go on.
  std::vector<std::vector<CellBox>> m_cells;
  std::vector<CellBox> m_open;
  size_t m_next = 0;
  double m_remaining = 0;
};

}  // namespace

std::unique_ptr<Box> SetTable(Typesetter& typesetter, const Table& table, const Column& column) {
  return std::make_unique<TableBox>(typesetter, table, column);
}

}  // namespace corvex::flow
