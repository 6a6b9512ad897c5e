/*
 * Finds the columns of a page by cutting its text blocks at gaps, first into horizontal strips,
 * then side by side. FindBands joins as many consecutive strips as still make columns of prose
 * into one band, and merges the strips between such bands into bands of a single column. Last, the
 * blocks of each column are put in reading order. The result points into the caller's vector,
 * which must outlive it unchanged.
 */
#include "convert/export/columns.h"

#include <cmath>

namespace corvex {
namespace {

using Blocks = std::vector<const TextBlock*>;

// In points.
constexpr double kMinGutter = 6, kMinColumnWidth = 70, kTouch = 2;
constexpr size_t kMaxColumns = 4, kMaxBlocks = 2000;

// The groups that gaps of more than `gap` leave along one axis.
std::vector<TextColumn> Split(Blocks blocks, double Rect::*start, double Rect::*end, double gap) {
  // Sorted by start, a block can only join the last group or open a new one. With a gap of 6 and a
  // group that ends at 100, a block at 106 joins and one at 107 does not. A gap of -2 demands an
  // overlap: the block must start by 98.
  std::ranges::stable_sort(blocks, {}, [&](const TextBlock* block) { return BoxOf(*block).*start; });
  std::vector<TextColumn> groups;
  for (const TextBlock* block : blocks) {
    const Rect& box = BoxOf(*block);
    if (groups.empty() || box.*start > groups.back().box.*end + gap) groups.push_back({box});
    groups.back().box = groups.back().box.United(box);
    groups.back().blocks.push_back(block);
  }
  return groups;
}

TextBand ColumnsOf(const Blocks& blocks) {
  return Split(blocks, &Rect::x1, &Rect::x2, kMinGutter);
}

// A block that is not a paragraph counts as wrapped, so it lets a column pass as prose and shares
// no line.
bool IsWrapped(const TextBlock* block) {
  const auto* paragraph = std::get_if<TextParagraph>(block);
  return !paragraph || paragraph->lines > 1;
}

bool AreColumnsOfProse(const TextBand& band) {
  return band.size() > 1 && band.size() <= kMaxColumns &&
         std::ranges::all_of(band, [](const TextColumn& column) {
           return column.box.Width() >= kMinColumnWidth && std::ranges::any_of(column.blocks, IsWrapped);
         });
}

void Order(Blocks& blocks) {
  std::ranges::stable_sort(blocks, {}, [](const TextBlock* block) { return BoxOf(*block).y1; });
  for (auto first = blocks.begin(); first != blocks.end();) {
    // Both directions are tried because the right-hand block may have the higher top and so come
    // first.
    const auto end = std::find_if(first + 1, blocks.end(), [&](const TextBlock* other) {
      return !ShareLine(**first, *other) && !ShareLine(*other, **first);
    });
    std::ranges::stable_sort(first, end, {}, [](const TextBlock* block) { return BoxOf(*block).x1; });
    first = end;
  }
}

}  // namespace

bool ShareLine(const TextBlock& first, const TextBlock& second) {
  if (IsWrapped(&first) || IsWrapped(&second)) return false;
  const auto &left = std::get<TextParagraph>(first), &right = std::get<TextParagraph>(second);
  return left.angle == 0 && right.angle == 0 && std::abs(left.baseline - right.baseline) < 0.3 * left.size &&
         left.box.x2 <= right.box.x1;
}

std::vector<TextBand> FindBands(const std::vector<TextBlock>& blocks) {
  Blocks all;
  for (const TextBlock& block : blocks) all.push_back(&block);
  const std::vector<TextColumn> strips = Split(all, &Rect::y1, &Rect::y2, -kTouch);

  std::vector<TextBand> bands;
  for (size_t first = 0; first < strips.size();) {
    // The most strips from here on that make columns.
    TextBand best;
    size_t end = first + 1;
    Blocks gathered;
    // Failing the prose test does not end the search, since a later strip may bring the wrapped
    // paragraph that a column lacks. With more than kMaxBlocks blocks the loop is skipped and the
    // page becomes one plain band.
    for (size_t next = first; next < strips.size() && all.size() <= kMaxBlocks; ++next) {
      gathered.insert(gathered.end(), strips[next].blocks.begin(), strips[next].blocks.end());
      TextBand columns = ColumnsOf(gathered);
      if (columns.size() < 2) break;
      if (AreColumnsOfProse(columns)) best = std::move(columns), end = next + 1;
    }
    if (!best.empty()) {
      bands.push_back(std::move(best));
    } else if (bands.empty() || bands.back().size() > 1) {
      bands.push_back({strips[first]});
    } else {
      TextColumn& column = bands.back().front();
      column.box = column.box.United(strips[first].box);
      column.blocks.insert(column.blocks.end(), strips[first].blocks.begin(), strips[first].blocks.end());
    }
    first = end;
  }
  // A page without blocks gets one band with one empty column.
  if (bands.empty()) bands.emplace_back(1);
  for (TextBand& band : bands) {
    for (TextColumn& column : band) Order(column.blocks);
  }
  return bands;
}

}  // namespace corvex
