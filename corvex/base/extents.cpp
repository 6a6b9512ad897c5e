/*
 * Merges byte ranges, either a whole list at once or one at a time into an ordered map of disjoint
 * runs. The lookups rely on Add having joined all that touches, so the last run that begins at or
 * before an offset is the one that can hold it.
 */
#include "base/extents.h"

#include <algorithm>

namespace corvex {

std::vector<Extent> Joined(std::vector<Extent> extents, size_t gap) {
  std::ranges::sort(extents, {}, &Extent::begin);
  std::vector<Extent> joined;
  for (const Extent extent : extents) {
    if (joined.empty() || extent.begin > joined.back().end + gap) joined.push_back(extent);
    joined.back().end = std::max(joined.back().end, extent.end);
  }
  return joined;
}

void ExtentSet::Add(Extent extent) {
  if (extent.empty()) return;
  auto run = m_runs.upper_bound(extent.begin);
  // With 0-10 present, adding 10-20 steps back to that run, whose end equals the new beginning,
  // and the loop makes 0-20 of both.
  if (run != m_runs.begin() && std::prev(run)->second >= extent.begin) --run;
  for (; run != m_runs.end() && run->first <= extent.end; run = m_runs.erase(run)) {
    extent = {std::min(extent.begin, run->first), std::max(extent.end, run->second)};
    m_count -= run->second - run->first;
  }
  m_runs.emplace(extent.begin, extent.end);
  m_count += extent.size();
}

size_t ExtentSet::EndOfRun(size_t offset) const {
  const auto next = m_runs.upper_bound(offset);
  return next == m_runs.begin() ? offset : std::max(offset, std::prev(next)->second);
}

Extent ExtentSet::FirstGap(Extent within) const {
  const size_t begin = EndOfRun(within.begin);
  const auto next = m_runs.upper_bound(begin);
  return {begin, next == m_runs.end() ? within.end : std::min(within.end, next->first)};
}

}  // namespace corvex
