// The widths of a table's columns and the heights of its rows.
#pragma once

#include "layout/table.h"

namespace corvex::flow {

double Total(const std::vector<double>& lengths, const Span& span);
// Adds evenly to the lengths of each extent's span what they lack of its length.
void Stretch(std::vector<double>& lengths, std::vector<Extent> extents);

// Columns without a width share what the others leave of `room`, and all shrink alike if they exceed it.
std::vector<double> ColumnWidths(const Table& table, double room);
// What was asked for, whatever the content needs.
std::vector<double> LeastRowHeights(const Table& table);

}  // namespace corvex::flow
