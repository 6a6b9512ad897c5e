#pragma once

#include <cstddef>
#include <span>
#include <vector>

namespace corvex {

// The items [old_begin, old_end) of one sequence gave way to [new_begin, new_end) of the other.
struct Hunk {
  size_t old_begin, old_end, new_begin, new_end;
};

// The fewest changes where that is cheap to find, and otherwise a good approximation.
std::vector<Hunk> DiffSequences(std::span<const int> before, std::span<const int> after);

}  // namespace corvex
