// The one table finder. It follows a table's rules where it has them, and otherwise the gaps in its text.
#pragma once

#include "pdf/page.h"
#include "text/pagetext.h"

namespace corvex {

// Boxes are on the page as it is shown, from its upper left corner: Page::DefaultMatrix(true).
struct FoundCell {
  int row = 0, column = 0, row_span = 1, column_span = 1;
  Rect box;
  // Indices into PageText::words, in reading order.
  std::vector<uint32_t> words;
  std::string text;
};

struct FoundTable {
  int page = 0;
  Rect box;
  int rows = 0, columns = 0;
  bool ruled = false;
  // Row by row; together they cover the grid.
  std::vector<FoundCell> cells;
};

// From the top of the page down. `text` is the page's.
std::vector<FoundTable> FindTables(const Page& page, const PageText& text);

}  // namespace corvex
