/*
 * A set is kept as a list of ranges with inclusive ends and a step of 1 or 2, never merged or
 * sorted. Order and duplicates are settled only when pages are listed, by testing each page of the
 * document in turn.
 */
#include "pdf/pageset.h"

#include <algorithm>

#include "base/error.h"

namespace corvex {

PageSet PageSet::Of(int first, int last, Parity parity) {
  PageSet set;
  set.AddRange(first, last, parity);
  return set;
}

void PageSet::AddRange(int first, int last, Parity parity) {
  if (first > last) std::swap(first, last);
  const auto is_left_out = [&](int page) { return parity == (page % 2 ? Parity::kEven : Parity::kOdd); };
  if (first == last && is_left_out(first)) return;
  // The ends move inwards to pages that belong to the set, because Contains counts steps from
  // `first`: 1 to 10 with kEven is stored as {2, 10, 2}.
  m_ranges.push_back({first + is_left_out(first), last - is_left_out(last), parity == Parity::kAll ? 1 : 2});
}

bool PageSet::Contains(int page) const {
  return std::ranges::any_of(m_ranges, [&](const Range& range) {
    return page >= range.first && page <= range.last && (int64_t{page} - range.first) % range.step == 0;
  });
}

std::vector<int> PageSet::Pages(int page_count) const {
  for (const Range& range : m_ranges) {
    for (int page : {range.first, range.last})
      Require(page >= 1 && page <= page_count, "The document has no page ", page);
  }
  return PagesWithin(page_count);
}

std::vector<int> PageSet::PagesWithin(int page_count) const {
  std::vector<int> pages;
  for (int index = 0; index < page_count; ++index) {
    if (Contains(index + 1)) pages.push_back(index + 1);
  }
  return pages;
}

}  // namespace corvex
