// Cuts a page into bands, each with the columns that a word processor would flow its text through.
#pragma once

#include "convert/export/pagelayout.h"

namespace corvex {

struct TextColumn {
  Rect box;
  // From the top down, and on one line from the left.
  std::vector<const TextBlock*> blocks;
};

using TextBand = std::vector<TextColumn>;

// From the top down. There is always one.
std::vector<TextBand> FindBands(const std::vector<TextBlock>& blocks);

// Whether both are single lines, the second to the right of the first.
bool ShareLine(const TextBlock& first, const TextBlock& second);

}  // namespace corvex
