/*
 * Finds what differs between two integer sequences by divide and conquer. Compare strips equal
 * ends, matches items in what is left and calls itself on the gaps, from left to right, so the
 * hunks come out in order. A small range is matched exactly with a table, a larger one is first
 * split at rare pairs, and a range without a match becomes one hunk.
 */
#include "edit/sequencediff.h"

#include <algorithm>
#include <cstdint>
#include <unordered_map>

namespace corvex {
namespace {

// This counts the extra row and column. At the limit the shorter side has at most 4095 items, so a
// length fits the table's uint16_t.
constexpr size_t kMaxTableCells = 16 << 20;
constexpr int kMaxDepth = 32;

// A position in both sequences.
using Match = std::pair<size_t, size_t>;

class Differ {
 public:
  Differ(std::span<const int> before, std::span<const int> after) : m_before(before), m_after(after) {}

  std::vector<Hunk> Run() {
    Compare({0, m_before.size(), 0, m_after.size()}, 0);
    return std::move(m_hunks);
  }

 private:
  // Before 1 2 3 4 and after 1 3 5 4 shrink to 2 3 against 3 5. Matching the 3 then leaves the
  // hunks {1, 2, 1, 1} and {3, 3, 2, 3}.
  void Compare(Hunk range, int depth) {
    auto& [a, a_end, b, b_end] = range;
    while (a < a_end && b < b_end && m_before[a] == m_after[b]) ++a, ++b;
    while (a < a_end && b < b_end && m_before[a_end - 1] == m_after[b_end - 1]) --a_end, --b_end;
    if (a == a_end && b == b_end) return;

    const bool is_small = (a_end - a + 1) * (b_end - b + 1) <= kMaxTableCells;
    const std::vector<Match> matches = depth >= kMaxDepth ? std::vector<Match>()
                                       : is_small         ? LongestCommon(range)
                                                          : Anchors(range);
    if (matches.empty()) return m_hunks.push_back(range);
    for (const auto& [x, y] : matches) {
      // Between the matches of a longest common subsequence nothing is left to match, so kMaxDepth
      // turns those gaps into hunks without another table. An anchor matches just the first item
      // of its pair; the second can be stripped as an equal start in the next call.
      Compare({a, x, b, y}, is_small ? kMaxDepth : depth + 1);
      a = x + 1, b = y + 1;
    }
    Compare(range, is_small ? kMaxDepth : depth + 1);
  }

  std::vector<Match> LongestCommon(const Hunk& range) const {
    const size_t rows = range.old_end - range.old_begin, columns = range.new_end - range.new_begin;
    std::vector<uint16_t> table((rows + 1) * (columns + 1));
    const auto length = [&](size_t x, size_t y) -> uint16_t& { return table[x * (columns + 1) + y]; };
    const auto same = [&](size_t x, size_t y) {
      return m_before[range.old_begin + x] == m_after[range.new_begin + y];
    };
    // A cell holds the longest common length of what follows from x and y. Filling from the end
    // lets the walk below go forward, and the last row and column stay zero as its base.
    for (size_t x = rows; x-- > 0;) {
      for (size_t y = columns; y-- > 0;)
        length(x, y) = same(x, y) ? length(x + 1, y + 1) + 1 : std::max(length(x + 1, y), length(x, y + 1));
    }
    std::vector<Match> matches;
    for (size_t x = 0, y = 0; x < rows && y < columns;) {
      if (same(x, y)) {
        matches.emplace_back(range.old_begin + x++, range.new_begin + y++);
      } else {
        ++(length(x + 1, y) >= length(x, y + 1) ? x : y);
      }
    }
    return matches;
  }

  // The most pairs of neighbours that occur once on each side and keep their order, as in a patience diff.
  std::vector<Match> Anchors(const Hunk& range) const {
    struct Seen {
      size_t before = 0, after = 0, position = 0;
    };
    const auto pair_at = [](std::span<const int> items, size_t index) {
      return int64_t{items[index]} << 32 | items[index + 1];
    };
    std::unordered_map<int64_t, Seen> seen;
    for (size_t x = range.old_begin; x + 1 < range.old_end; ++x) ++seen[pair_at(m_before, x)].before;
    for (size_t y = range.new_begin; y + 1 < range.new_end; ++y) {
      Seen& entry = seen[pair_at(m_after, y)];
      ++entry.after, entry.position = y;
    }

    struct Link {
      Match match;
      size_t previous;
    };
    std::vector<Link> links;
    std::vector<size_t> tails;  // The last link of the best chain of each length.
    for (size_t x = range.old_begin; x + 1 < range.old_end; ++x) {
      const Seen& entry = seen[pair_at(m_before, x)];
      if (entry.before != 1 || entry.after != 1) continue;
      // A chain of a given length is kept with the lowest end, which leaves the most room to go
      // on. Positions 5, 2, 3 first give a chain ending at 5, then 2 replaces it, and 3 extends
      // that to 2, 3.
      const auto tail = std::ranges::partition_point(
          tails, [&](size_t link) { return links[link].match.second < entry.position; });
      links.push_back({{x, entry.position}, tail == tails.begin() ? SIZE_MAX : tail[-1]});
      (tail == tails.end() ? tails.emplace_back() : *tail) = links.size() - 1;
    }
    std::vector<Match> matches;
    for (size_t link = tails.empty() ? SIZE_MAX : tails.back(); link != SIZE_MAX; link = links[link].previous)
      matches.push_back(links[link].match);
    std::ranges::reverse(matches);
    return matches;
  }

  std::span<const int> m_before, m_after;
  std::vector<Hunk> m_hunks;
};

}  // namespace

std::vector<Hunk> DiffSequences(std::span<const int> before, std::span<const int> after) {
  return Differ(before, after).Run();
}

}  // namespace corvex
