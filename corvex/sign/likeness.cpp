/*
 * Compares two object graphs with a list of pending pairs instead of recursion, so deep nesting
 * does not use up the call stack. FindDifference takes a pair, and AreAlike compares it and adds
 * its parts to the list. Pairs found alike are remembered across calls.
 */
#include "sign/likeness.h"

namespace corvex {

void Likeness::SetApart(const Obj& earlier) {
  if (earlier.IsDict() && earlier.IsIndirect()) m_apart.insert(earlier.number());
}

std::optional<int> Likeness::FindDifference(const Obj& earlier, const Obj& later, int owner) {
  std::set<std::pair<uintptr_t, uintptr_t>> visited;
  std::set<std::pair<int, int>> compared;
  std::vector<Pair> pending{{earlier, later, owner}};
  while (!pending.empty()) {
    Pair pair = std::move(pending.back());
    pending.pop_back();
    const std::pair numbers(pair.earlier.number(), pair.later.number());
    // For an object set apart the same number is enough, and its contents are not visited.
    if (m_apart.contains(numbers.first)) {
      if (numbers.first != numbers.second) return pair.owner;
      continue;
    }
    if (numbers.first && numbers.second && m_alike.contains(numbers)) continue;
    // Every cycle passes an indirect object on each side, though not always on both at once.
    if ((numbers.first || numbers.second) &&
        !visited.emplace(pair.earlier.Identity(), pair.later.Identity()).second)
      continue;
    if (numbers.first && numbers.second) compared.insert(numbers);
    // A difference is reported at the nearest enclosing indirect object of the later side: a
    // direct value inside object 12 gives 12.
    if (numbers.second) pair.owner = numbers.second;
    if (!AreAlike(pair, pending)) return pair.owner;
  }
  // Only a finished walk proves these pairs alike; before that, their parts may still be pending.
  m_alike.merge(compared);
  return std::nullopt;
}

bool Likeness::AreAlike(const Pair& pair, std::vector<Pair>& parts) {
  const auto& [a, b, owner] = pair;
  if (a.type() != b.type()) return false;
  switch (a.type()) {
    case Obj::Type::kNull: return true;
    case Obj::Type::kBool: return a.AsBool() == b.AsBool();
    case Obj::Type::kNumber: return a.AsNumber() == b.AsNumber();
    case Obj::Type::kName: return a.AsName() == b.AsName();
    case Obj::Type::kString: return a.AsBytes() == b.AsBytes();
    case Obj::Type::kArray:
      for (size_t i = 0; i < a.size(); ++i) parts.push_back({a.At(i), b.At(i), owner});
      // Unequal sizes make FindDifference return at once, so the pairs already added are never
      // looked at.
      return a.size() == b.size();
    default:
      for (const std::string& key : KeysOf(a, b)) {
        if (key != "Length" || !a.IsStream()) parts.push_back({a[key], b[key], owner});
      }
      return a.RawStreamData() == b.RawStreamData();
  }
}

std::set<std::string> KeysOf(const Obj& a, const Obj& b) {
  std::set<std::string> keys;
  for (const Obj* dict : {&a, &b}) {
    for (auto& [key, value] : dict->Entries()) keys.insert(std::move(key));
  }
  return keys;
}

}  // namespace corvex
