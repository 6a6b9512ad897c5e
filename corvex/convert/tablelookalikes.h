// What has gaps in its text as a table has, but is none: numbered lines, lists, indexes and diagrams.
#pragma once

#include "convert/tables.h"

namespace corvex {

struct PlacedWord {
  uint32_t index;  // Into PageText::words.
  Rect box;
};

// Takes out the numbers that run down the margin of a proof or a legal text.
void DropLineNumbers(const PageText& text, std::vector<PlacedWord>& words);

// For a table without rules. `slants` are the boxes of the page's stroked curves and slanting lines.
bool IsLookalike(const FoundTable& table, const PageText& text, const Matrix& shown,
                 const std::vector<Rect>& slants);

}  // namespace corvex
