/*
 * Follows links between objects in loops rather than by recursion, noting what was met so that a
 * link leading back does not repeat the walk.
 */
#include "sdf/walk.h"

#include <unordered_set>

namespace corvex {

std::vector<Obj> OneOrMany(const Obj& obj) {
  if (obj.IsArray()) return obj.Items();
  return obj ? std::vector{obj} : std::vector<Obj>();
}

void EraseItemsIf(const Obj& array, const std::function<bool(const Obj&)>& test) {
  // Counts down so that erasing an item leaves the indexes still to be tested unchanged.
  for (size_t i = array.IsArray() ? array.size() : 0; i-- > 0;) {
    if (test(array.At(i))) array.EraseAt(i);
  }
}

std::vector<Obj> Lineage(const Obj& dict, Key key) {
  std::vector<Obj> nodes;
  std::unordered_set<uintptr_t> seen;
  // A node met again ends the chain, so A, B, A gives A and B.
  for (Obj node = dict; node.IsDict() && seen.insert(node.Identity()).second; node = node[key])
    nodes.push_back(node);
  return nodes;
}

std::vector<Obj> Descendants(const Obj& roots, Key key) {
  std::vector<Obj> found, pending{roots};
  std::unordered_set<uintptr_t> seen;
  while (!pending.empty()) {
    const Obj obj = std::move(pending.back());
    pending.pop_back();
    if (!(obj.IsArray() || obj.HasKeys()) || !seen.insert(obj.Identity()).second) continue;
    if (obj.IsArray()) {
      // Pushed from last to first because the stack pops the last, so [A B] yields A and its
      // descendants before B.
      for (size_t i = obj.size(); i-- > 0;) pending.push_back(obj.At(i));
    } else {
      found.push_back(obj);
      pending.push_back(obj[key]);
    }
  }
  return found;
}

void VisitContainers(const Obj& start, const std::function<bool(const Obj&)>& visit) {
  std::vector<Obj> pending;
  std::unordered_set<int> seen;
  const auto reach = [&](Obj obj) {
    if (obj.IsIndirect() && !seen.insert(obj.number()).second) return;
    if (obj.HasKeys() || obj.IsArray()) pending.push_back(std::move(obj));
  };
  reach(start);
  while (!pending.empty()) {
    const Obj container = std::move(pending.back());
    pending.pop_back();
    // The contents are read only after `visit` returns, so its edits count.
    if (!visit(container)) continue;
    for (Obj& item : container.Items()) reach(std::move(item));
    for (auto& [key, value] : container.Entries()) reach(std::move(value));
  }
}

}  // namespace corvex
