/*
 * Finds, lists, adds and removes the pairs of name and number trees, with one set of algorithms
 * for both key types. Lookups and changes record the nodes from the root down to a leaf as a path;
 * after a change, rebalancing follows that path back up, so that limits and splits reach each
 * parent after its kid. Reading puts up with missing limits, unsorted leaves and cycles, while
 * adding a key to a tree with a cycle on its way down fails.
 */
#include "sdf/tree.h"

#include <unordered_set>

#include "base/error.h"
#include "sdf/document.h"

namespace corvex {
namespace {

// The root is at depth 0, so a walk enters at most 64 levels.
constexpr size_t kMaxDepth = 64;
// Of the pairs in a leaf, and of the kids of another node.
constexpr size_t kMaxFill = 64;

template <class K>
struct Keys;

template <>
struct Keys<Bytes> {
  static constexpr const char* kLeaf = "Names";
  static Bytes Read(const Obj& key) { return key.IsName() ? key.AsName() : key.AsBytes(); }
  static Value Write(const Bytes& key) { return String(key); }
};

template <>
struct Keys<int> {
  static constexpr const char* kLeaf = "Nums";
  static int Read(const Obj& key) { return key.AsInt(); }
  static Value Write(int key) { return key; }
};

// The nodes from the root down.
using Path = std::vector<Obj>;

// Keeps a walk from entering a node twice or going too deep.
class Walk {
 public:
  bool Enter(const Obj& node, size_t depth) {
    // The identity is recorded last, so a node refused for its depth or type does not count as
    // seen.
    return depth < kMaxDepth && node.HasKeys() && m_seen.insert(node.Identity()).second;
  }

 private:
  std::unordered_set<uintptr_t> m_seen;
};

template <class K>
struct Nodes : Keys<K> {
  using Keys<K>::kLeaf, Keys<K>::Read, Keys<K>::Write;
  using Limits = std::optional<std::pair<K, K>>;
  using Items = std::vector<typename Tree<K>::Item>;

  // None where the file's are absent or make no sense.
  static Limits StatedLimits(const Obj& node) {
    const Obj limits = node["Limits"];
    if (limits.size() < 2) return std::nullopt;
    std::pair range(Read(limits.At(0)), Read(limits.At(1)));
    return range.first <= range.second ? Limits(std::move(range)) : std::nullopt;
  }

  // Takes both pairs and kids from a node, so one that has both loses neither. A key at the end of
  // an array without its value is passed over.
  static void Collect(const Obj& node, size_t depth, Walk& walk, Items& items) {
    if (!walk.Enter(node, depth)) return;
    const std::vector<Obj> pairs = node[kLeaf].Items();
    for (size_t i = 0; i + 1 < pairs.size(); i += 2)
      items.push_back({Read(pairs[i]), pairs[i], pairs[i + 1]});
    for (const Obj& kid : node["Kids"].Items()) Collect(kid, depth + 1, walk, items);
  }

  static Items SortedItems(const Obj& node) {
    Items items;
    Walk walk;
    Collect(node, 0, walk, items);
    // Stable, so that pairs with equal keys stay in the order in which the walk met them.
    std::ranges::stable_sort(items, {}, &Items::value_type::key);
    return items;
  }

  // Where in a sorted leaf's array the key is or belongs.
  static size_t LowerBound(const Obj& pairs, const K& key) {
    // Searches by pair but returns an index into the array. With keys 3, 7, 9 and the key 8, low
    // goes from 0 to 2, high from 3 to 2, and the result is 4, where 9 stands.
    size_t low = 0, high = pairs.size() / 2;
    while (low < high) {
      const size_t middle = (low + high) / 2;
      Read(pairs.At(2 * middle)) < key ? low = middle + 1 : high = middle;
    }
    return 2 * low;
  }

  static std::optional<size_t> FindInLeaf(const Obj& pairs, const K& key) {
    const size_t size = pairs.size(), guess = LowerBound(pairs, key);
    // The bound asks for a value after the key, so callers can use the index plus one.
    if (guess + 1 < size && Read(pairs.At(guess)) == key) return guess;
    // Files do not always keep their keys in order.
    for (size_t i = 0; i + 1 < size; i += 2) {
      if (Read(pairs.At(i)) == key) return i;
    }
    return std::nullopt;
  }

  // The key's place in the array of the leaf that `path` then ends with.
  static std::optional<size_t> Find(const Obj& node, const K& key, Walk& walk, Path& path) {
    // The path's length serves as the depth. One walk is shared by the whole search, so a node
    // reached by two ways is searched once.
    if (!walk.Enter(node, path.size())) return std::nullopt;
    path.push_back(node);
    if (const auto at = FindInLeaf(node[kLeaf], key)) return at;
    for (const Obj& kid : node["Kids"].Items()) {
      const Limits limits = StatedLimits(kid);
      // Only limits that make sense can rule a kid out; one without them is searched.
      if (limits && (key < limits->first || key > limits->second)) continue;
      if (const auto at = Find(kid, key, walk, path)) return at;
    }
    // Only dead ends are taken off, so on success the path still ends with the leaf, and on
    // failure it is as it was before.
    path.pop_back();
    return std::nullopt;
  }

  static std::optional<size_t> Find(const Obj& root, const K& key, Path& path) {
    Walk walk;
    return Find(root, key, walk, path);
  }

  static Limits LimitsOf(const Obj& node) {
    // Stated limits are taken as they are; the whole subtree is read only where there are none.
    if (Limits stated = StatedLimits(node)) return stated;
    const Items items = SortedItems(node);
    return items.empty() ? Limits() : std::pair(items.front().key, items.back().key);
  }

  // To the leaf in which a new key belongs.
  static Path Descend(const Obj& root, const K& key) {
    Path path;
    Walk walk;
    for (Obj node = root; node.Exists();) {
      Require(walk.Enter(node, path.size()), "The tree is damaged");
      // Leaves the node empty, so the loop ends here unless a kid takes its place.
      path.push_back(std::exchange(node, {}));
      for (const Obj& kid : path.back()["Kids"].Items()) {
        if (!kid.HasKeys()) continue;
        node = kid;
        // Picks the first kid whose upper limit reaches the key, or else the last one. With kids
        // ending at 10, 20 and 30, the key 15 goes to the second and 40 to the third.
        if (const Limits limits = LimitsOf(kid); limits && key <= limits->second) break;
      }
    }
    return path;
  }

  // Relies on the limits of the kids, so those have to be updated first. A node without any keys
  // keeps what it has, and limits that are right already are not written again.
  static void UpdateLimits(const Obj& node) {
    Limits limits;
    const auto include = [&](const K& key) {
      limits = limits ? std::pair(std::min(limits->first, key), std::max(limits->second, key))
                      : std::pair(key, key);
    };
    const Obj pairs = node[kLeaf];
    for (size_t i = 0, size = pairs.size(); i + 1 < size; i += 2) include(Read(pairs.At(i)));
    for (const Obj& kid : node["Kids"].Items()) {
      if (const Limits inner = LimitsOf(kid)) {
        include(inner->first);
        include(inner->second);
      }
    }
    if (limits && limits != StatedLimits(node))
      node.Put("Limits", Array{Write(limits->first), Write(limits->second)});
  }

  // New nodes, half full, that share out what an overfull one holds.
  static std::vector<Obj> Split(const Obj& node) {
    const bool is_leaf = node["Kids"].size() == 0;
    std::vector<Obj> content = node["Kids"].Items();
    if (is_leaf) {
      // Sorting here means that the parts of an unordered leaf have ranges that do not overlap.
      for (const auto& item : SortedItems(node)) content.insert(content.end(), {item.key_obj, item.value});
    }
    const size_t width = is_leaf ? 2 : 1, count = content.size() / width;
    // 65 pairs make 65 / 32 = 2 parts, of 32 and 33.
    const size_t part_count = std::max<size_t>(1, count / (kMaxFill / 2));
    std::vector<Obj> parts;
    for (size_t part = 0; part < part_count; ++part) {
      Array share;
      // The division comes before the multiplication by the width, so a cut never falls between a
      // key and its value.
      share.items.assign(content.begin() + count * part / part_count * width,
                         content.begin() + count * (part + 1) / part_count * width);
      parts.push_back(node.document().NewIndirect(Dict{{is_leaf ? kLeaf : "Kids", share}}));
      UpdateLimits(parts.back());
    }
    return parts;
  }

  static size_t Fill(const Obj& node) { return node["Kids"].size() + node[kLeaf].size() / 2; }

  // After a change to the last node of `path`: splits what is overfull, drops what is empty, and sets limits.
  static void Rebalance(const Path& path) {
    // The root is left to its own function, as it has no siblings to be split into. Going upwards
    // matters: splitting or dropping a node changes the fill of its parent, which is looked at
    // next.
    for (size_t level = path.size() - 1; level > 0; --level) {
      const Obj& node = path[level];
      const size_t fill = Fill(node);
      if (fill > 0 && fill <= kMaxFill) {
        UpdateLimits(node);
        continue;
      }
      const Obj siblings = path[level - 1]["Kids"];
      size_t at = siblings.IndexOf(node).value();
      siblings.EraseAt(at);
      if (fill == 0) continue;
      // The parts take the old node's place in order, which keeps the kids sorted.
      for (const Obj& part : Split(node)) siblings.Insert(at++, part);
    }
    RebalanceRoot(path.front());
  }

  static void RebalanceRoot(const Obj& root) {
    // The root stays the same object, since its owner refers to it, and its content moves one
    // level down. The loop runs again if there are more than 64 parts.
    while (Fill(root) > kMaxFill) {
      const std::vector<Obj> parts = Split(root);
      root.Erase(kLeaf);
      const Obj kids = root.Put("Kids", Array{});
      for (const Obj& part : parts) kids.PushBack(part);
    }
    if (Fill(root) == 0) MakeLeaf(root);
    // Only nodes below the root carry limits.
    root.Erase("Limits");
  }

  static Obj MakeLeaf(const Obj& node) {
    // Loses no pairs when adding a key, since the descent stops only where no kid is a dictionary.
    node.Erase("Kids");
    return node.EnsureArray(kLeaf);
  }
};

template <class K>
Tree<K> EnsureTree(const Obj& owner, Key key) {
  // Anything that is not a dictionary is replaced by an empty leaf.
  if (!owner[key].IsDict()) owner.Put(key, owner.document().NewIndirect(Dict{{Keys<K>::kLeaf, Array{}}}));
  return Tree<K>(owner[key]);
}

}  // namespace

template <class K>
K Tree<K>::KeyOf(const Obj& key_obj) {
  return Keys<K>::Read(key_obj);
}

template <class K>
Obj Tree<K>::Get(const K& key) const {
  Path path;
  const auto at = Nodes<K>::Find(obj(), key, path);
  return at ? path.back()[Keys<K>::kLeaf].At(*at + 1) : Obj();
}

template <class K>
std::vector<typename Tree<K>::Item> Tree<K>::Items() const {
  return Nodes<K>::SortedItems(obj());
}

template <class K>
Obj Tree<K>::Put(const K& key, const Value& value) const {
  Require(IsValid(), "The root of a tree must be a dictionary");
  Path path;
  if (const auto at = Nodes<K>::Find(obj(), key, path))
    return path.back()[Keys<K>::kLeaf].SetAt(*at + 1, value);

  path = Nodes<K>::Descend(obj(), key);
  const Obj pairs = Nodes<K>::MakeLeaf(path.back());
  const size_t at = Nodes<K>::LowerBound(pairs, key);
  pairs.Insert(at, value);  // First, since it may be refused.
  // Goes in at the same index, which pushes the value to the place after it.
  pairs.Insert(at, Keys<K>::Write(key));
  Nodes<K>::Rebalance(path);
  // Looked up again, because a split may have moved the pair to a new leaf.
  return Get(key);
}

template <class K>
bool Tree<K>::Erase(const K& key) const {
  Path path;
  const auto at = Nodes<K>::Find(obj(), key, path);
  if (!at) return false;
  const Obj pairs = path.back()[Keys<K>::kLeaf];
  // The value goes first, so that the key's index still holds.
  pairs.EraseAt(*at + 1);
  pairs.EraseAt(*at);
  Nodes<K>::Rebalance(path);
  return true;
}

template class Tree<Bytes>;
template class Tree<int>;

// Creates nothing: without a dictionary there, the result views a missing object.
NameTree FindNameTree(Document& document, Key name) {
  const Obj root = document.Catalog()["Names"][name];
  return NameTree(root.IsDict() ? root : Obj());
}

NameTree EnsureNameTree(Document& document, Key name) {
  return EnsureTree<Bytes>(document.Catalog().EnsureDict("Names"), name);
}

NumberTree EnsureNumberTree(const Obj& owner, Key key) {
  return EnsureTree<int>(owner, key);
}

}  // namespace corvex
