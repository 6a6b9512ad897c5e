#include "convert/tablelookalikes.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace corvex {
namespace {

constexpr size_t kMinLineNumbers = 10, kMinLoneNumbers = 3, kMaxFirstNumbers = 64;
// The share of a column's cells that have an edge or the middle in common, and how nearly, in their heights.
constexpr double kAlignedShare = 0.75, kAlignedWithin = 0.4;
constexpr int kMinConnectors = 2;

// A proof has letters against some of its numbers, as in "32S".
std::string DigitsOf(const PageText& text, const PlacedWord& word) {
  std::string digits = text.Utf8(text.words[word.index].chars);
  std::erase_if(digits, [](unsigned char c) { return std::isalpha(c); });
  return digits;
}

// The words that count on from `first`, each right below the last. `words` are from the top down.
std::vector<PlacedWord> CountFrom(const PlacedWord& first, const PageText& text,
                                  const std::vector<PlacedWord>& words) {
  std::vector<PlacedWord> numbers{first};
  for (const PlacedWord& word : words) {
    const Rect& last = numbers.back().box;
    if (word.box.Center().y < last.y2 || word.box.x1 > last.x2 || word.box.x2 < last.x1) continue;
    if (DigitsOf(text, word) == std::to_string(numbers.size() + 1)) numbers.push_back(word);
  }
  return numbers;
}

// A table's row numbers each have a row on their baseline.
bool AreLineNumbers(const std::vector<PlacedWord>& numbers, const std::vector<PlacedWord>& words) {
  const auto is_lone = [&](const PlacedWord& number) {
    return std::ranges::none_of(words, [&](const PlacedWord& word) {
      return word.index != number.index && std::abs(word.box.y2 - number.box.y2) < number.box.Height() / 4;
    });
  };
  if (numbers.size() < kMinLineNumbers) return false;
  const double pitch = numbers[1].box.y2 - numbers[0].box.y2;
  const auto is_uneven = [&](const PlacedWord& above, const PlacedWord& below) {
    return std::abs(below.box.y2 - above.box.y2 - pitch) > pitch / 10;
  };
  return std::ranges::adjacent_find(numbers, is_uneven) == numbers.end() &&
         size_t(std::ranges::count_if(numbers, is_lone)) >= kMinLoneNumbers;
}

// "•", "3." or "b)".
bool IsListMark(const std::u32string& mark) {
  if (mark.size() == 1)
    return mark[0] == '-' || mark[0] == '*' || (mark[0] >= 0x2010 && mark[0] < 0x2C00) || mark[0] == U'·' ||
           (mark[0] >= 0xF000 && mark[0] < 0xF100);
  return mark.empty() || (mark.size() <= 4 && (mark.ends_with('.') || mark.ends_with(')')));
}

bool IsList(const FoundTable& table) {
  return table.columns == 2 && std::ranges::all_of(table.cells, [](const FoundCell& cell) {
           return cell.column > 0 || IsListMark(DecodeUtf8(cell.text));
         });
}

// The head may be set otherwise than the cells below it.
bool IsAligned(const std::vector<Rect>& column) {
  if (column.size() < 2) return false;
  const size_t needed = std::max<size_t>(2, std::ceil(kAlignedShare * (column.size() - 1)));
  const double within = kAlignedWithin * std::ranges::min(column, {}, &Rect::Height).Height();
  for (const double share : {0.0, 0.5, 1.0}) {
    std::vector<double> xs;
    for (const Rect& box : column) xs.push_back(std::lerp(box.x1, box.x2, share));
    std::ranges::sort(xs);
    for (size_t first = 0; first + needed <= xs.size(); ++first) {
      if (xs[first + needed - 1] - xs[first] < within) return true;
    }
  }
  return false;
}

bool IsRagged(const FoundTable& table, const PageText& text, const Matrix& shown) {
  const auto box_of = [&](uint32_t word) { return shown.Apply(text.words[word].quad).Bounds(); };
  std::vector<std::vector<Rect>> columns(table.columns);
  for (const FoundCell& cell : table.cells) {
    if (cell.words.empty() || cell.column_span > 1) continue;
    Rect& box = columns[cell.column].emplace_back(box_of(cell.words.front()));
    for (const uint32_t word : cell.words) box = box.United(box_of(word));
  }
  return 2 * std::ranges::count_if(columns, IsAligned) < table.columns;
}

// Lines that run up or down the page are no columns, nor their words rows.
bool IsSideways(const FoundTable& table, const PageText& text, const Matrix& shown) {
  int lead = 0;
  for (const FoundCell& cell : table.cells) {
    for (const uint32_t word : cell.words) {
      const Point along = shown.Apply(text.lines[text.words[word].line].direction) - shown.Apply(Point{});
      lead += std::abs(along.y) > std::abs(along.x) ? 1 : -1;
    }
  }
  return lead > 0;
}

// Arrows lead from row to row, which an icon in a cell does not.
bool IsDiagram(const FoundTable& table, const std::vector<Rect>& slants) {
  std::set<double> edges;
  for (const FoundCell& cell : table.cells) {
    if (cell.row > 0) edges.insert(cell.box.y1);
  }
  return std::ranges::count_if(slants, [&](const Rect& slant) {
           return table.box.Contains(slant.Center()) &&
                  edges.upper_bound(slant.y1) != edges.lower_bound(slant.y2);
         }) >= kMinConnectors;
}

}  // namespace

void DropLineNumbers(const PageText& text, std::vector<PlacedWord>& words) {
  std::ranges::stable_sort(words, {}, [](const PlacedWord& word) { return word.box.y2; });
  std::set<uint32_t> dropped;
  for (size_t tried = 0; const PlacedWord& word : words) {
    if (DigitsOf(text, word) != "1" || ++tried > kMaxFirstNumbers) continue;
    const std::vector<PlacedWord> numbers = CountFrom(word, text, words);
    if (!AreLineNumbers(numbers, words)) continue;
    for (const PlacedWord& number : numbers) dropped.insert(number.index);
  }
  std::erase_if(words, [&](const PlacedWord& word) { return dropped.contains(word.index); });
}

bool IsLookalike(const FoundTable& table, const PageText& text, const Matrix& shown,
                 const std::vector<Rect>& slants) {
  return IsList(table) || IsSideways(table, text, shown) || IsRagged(table, text, shown) ||
         IsDiagram(table, slants);
}

}  // namespace corvex
