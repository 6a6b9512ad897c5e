#include "layout/tracks.h"

#include <algorithm>
#include <numeric>
#include <span>

namespace corvex::flow {
namespace {

// What a column without a width claims when the others leave it less.
constexpr double kLeastColumnWidth = 36;

// The widths or the heights that cells were given.
std::vector<Extent> ExtentsOf(const Table& table, const Extent& (Cell::*extent)() const) {
  std::vector<Extent> extents;
  for (size_t index = 0; index < table.size(); ++index) {
    const Row& row = table.row(index);
    for (size_t column = 0; column < row.size(); ++column) {
      if (const Extent& given = (row.cell(column).*extent)(); given.length > 0) extents.push_back(given);
    }
  }
  return extents;
}

void SortBySpan(std::vector<Extent>& extents) {
  std::ranges::stable_sort(extents, {}, [](const Extent& extent) { return extent.span.count; });
}

// Gives the columns without a width equal shares of what the span lacks. False if all have one.
bool ShareOut(std::vector<double>& widths, const Extent& extent, double least) {
  const std::span spanned = std::span(widths).subspan(extent.span.first, extent.span.count);
  const auto open = std::ranges::count(spanned, 0.0);
  if (open > 0)
    std::ranges::replace(spanned, 0.0, std::max(least, (extent.length - Total(widths, extent.span)) / open));
  return open > 0;
}

void Stretch(std::vector<double>& lengths, const Extent& extent) {
  const auto& [span, length] = extent;
  const double share = std::max(0.0, length - Total(lengths, span)) / span.count;
  for (size_t i = span.first; i < span.end(); ++i) lengths[i] += share;
}

}  // namespace

double Total(const std::vector<double>& lengths, const Span& span) {
  return std::accumulate(lengths.begin() + span.first, lengths.begin() + span.end(), 0.0);
}

void Stretch(std::vector<double>& lengths, std::vector<Extent> extents) {
  SortBySpan(extents);
  for (const Extent& extent : extents) Stretch(lengths, extent);
}

std::vector<double> ColumnWidths(const Table& table, double room) {
  std::vector<double> widths(table.column_count());
  std::vector<Extent> extents = ExtentsOf(table, &Cell::width);
  SortBySpan(extents);
  for (const Extent& extent : extents) {
    if (!ShareOut(widths, extent, 0)) Stretch(widths, extent);
  }
  std::ranges::replace(widths, 0.0, table.default_column_width);
  const Span all{0, widths.size()};
  ShareOut(widths, {all, room}, kLeastColumnWidth);
  if (const double total = Total(widths, all); total > room) {
    for (double& width : widths) width *= room / total;
  }
  return widths;
}

std::vector<double> LeastRowHeights(const Table& table) {
  std::vector<double> heights;
  for (size_t index = 0; index < table.size(); ++index) {
    const double own = table.row(index).height;
    heights.push_back(own > 0 ? own : table.default_row_height);
  }
  Stretch(heights, ExtentsOf(table, &Cell::height));
  return heights;
}

}  // namespace corvex::flow
