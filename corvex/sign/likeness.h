#pragma once

#include <set>

#include "sdf/obj.h"

namespace corvex {

// Compares objects of two revisions of a document, with all that they refer to.
class Likeness {
 public:
  // The earlier object is compared on its own; a reference to it only has to name the same number.
  void SetApart(const Obj& earlier);

  // The number of an indirect object in which they differ, or `owner` if the difference is in them directly.
  std::optional<int> FindDifference(const Obj& earlier, const Obj& later, int owner);

 private:
  struct Pair {
    Obj earlier, later;
    int owner;
  };

  static bool AreAlike(const Pair& pair, std::vector<Pair>& parts);

  std::set<int> m_apart;
  std::set<std::pair<int, int>> m_alike;
};

// The keys of either.
std::set<std::string> KeysOf(const Obj& a, const Obj& b);

}  // namespace corvex
