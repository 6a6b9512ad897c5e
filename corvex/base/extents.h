#pragma once

#include <cstddef>
#include <map>
#include <vector>

namespace corvex {

// The bytes from `begin` up to, but without, `end`.
struct Extent {
  bool empty() const { return begin >= end; }
  size_t size() const { return end - begin; }
  bool Overlaps(Extent other) const { return begin < other.end && other.begin < end; }

  size_t begin = 0, end = 0;
};

// Sorted, with those joined that lie at most `gap` bytes apart.
std::vector<Extent> Joined(std::vector<Extent> extents, size_t gap);

// Which bytes of a file are present.
class ExtentSet {
 public:
  void Add(Extent extent);

  size_t count() const { return m_count; }
  // Where the present bytes that start at `offset` end; `offset` itself if that byte is missing.
  size_t EndOfRun(size_t offset) const;
  // The first missing bytes of an extent; empty if it has none.
  Extent FirstGap(Extent within) const;

 private:
  std::map<size_t, size_t> m_runs;  // From the beginning of each to its end; no two touch.
  size_t m_count = 0;
};

}  // namespace corvex
