/*
 * Finds, lists and creates the named nodes under a /Fields array. Walk carries the full name down
 * through /Kids, enters only branches that can lead to the wanted name, and gathers nodes for
 * TerminalNodes and FindNode. In long arrays it takes candidates from NameIndex, which stays
 * attached to the document between calls, and then compares their present names itself. EnsureNode
 * builds on FindNode and calls itself for the ancestors, while PathTo searches for the object and
 * not for a name.
 */
#include "forms/fieldtree.h"

#include <map>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "base/error.h"
#include "sdf/document.h"

namespace corvex {
namespace {

// Bounds the recursion of Walk and Descend, and through RequireFieldName that of EnsureNode.
constexpr int kMaxDepth = 64;

// The match must end at a dot or at the end of the name: "a.b" is below "a", but "ab" is not.
bool IsAtOrBelow(std::string_view name, std::string_view ancestor) {
  return ancestor.empty() ||
         (name.starts_with(ancestor) && (name.size() == ancestor.size() || name[ancestor.size()] == '.'));
}

std::string FirstPart(std::string_view name) {
  return std::string(name.substr(0, name.find('.')));
}

// Finds a name among thousands of siblings without reading them all. A client can edit the tree in any way,
// so this remembers every name that an object has had, and only proposes.
class NameIndex final : public Attachment {
 public:
  void WillChange(int number) override { m_changed.insert(number); }

  // In their order, the kids whose name may begin with that part, and those without a name.
  std::vector<Obj> Candidates(const Obj& kids, const std::string& part) {
    if (kids.size() <= kFew || !Read(kids)) return kids.Items();
    // WillChange notes only the number, so the new name is read here, at the next lookup.
    for (const int number : std::exchange(m_changed, {})) Enter(kids.document().Object(number));
    std::map<size_t, Obj> found;
    // The empty key brings the kids that have /Kids but no /T: they add nothing to the full name,
    // so the wanted node may be below them.
    for (const std::string& key : {part, std::string()}) {
      const auto known = m_numbers.find(key);
      if (known == m_numbers.end()) continue;
      // With 1000 kids, more than 62 known numbers make it return the whole array instead of
      // looking each one up.
      if (known->second.size() > kids.size() / kFew) return kids.Items();
      for (const int number : known->second) {
        // The numbers come from all arrays read so far, so some may not be in this one. The map's
        // keys restore the array's order and merge a node found under both names.
        if (const auto index = kids.IndexOf(kids.document().Object(number))) found[*index] = kids.At(*index);
      }
    }
    std::vector<Obj> nodes;
    for (const auto& [index, node] : found) nodes.push_back(node);
    return nodes;
  }

 private:
  static constexpr size_t kFew = 16;

  struct Progress {
    Obj kids;  // Keeps its identity from passing to another array.
    size_t count = 0;
    Obj last;
  };

  // Enters the kids that were appended since the last time. False if one has no number to go by.
  bool Read(const Obj& kids) {
    Progress& read = m_read[kids.Identity()];
    // An array that has only grown is read on from where the last pass ended. If the last kid read
    // is no longer in its place, as after a removal before it, reading starts over.
    if (read.count == 0 || kids.At(read.count - 1) != read.last) read = {kids};
    for (; read.count < kids.size(); ++read.count) {
      if (!kids.At(read.count).IsIndirect()) return false;
      Enter(read.last = kids.At(read.count));
    }
    return true;
  }

  void Enter(const Obj& node) {
    // Only the first part is the key, because a /T may itself contain a dot.
    if (node["T"] || node["Kids"]) m_numbers[FirstPart(node["T"].AsText())].insert(node.number());
  }

  std::unordered_map<std::string, std::set<int>> m_numbers;
  std::unordered_map<uintptr_t, Progress> m_read;
  std::set<int> m_changed;
};

// Collects the nodes at or below one name, each once, and enters no branch that leads elsewhere.
class Walk {
 public:
  Walk(const Obj& roots, std::string_view name) : m_wanted(name) { Enter(roots, "", 0); }

  std::vector<NamedNode> found;

 private:
  void Enter(const Obj& kids, const std::string& parent, int depth) {
    // Identities already seen end the walk where /Kids lead back to an ancestor or two nodes share
    // an array.
    if (depth > kMaxDepth || !kids.IsArray() || !m_seen.insert(kids.Identity()).second) return;
    for (const Obj& node : WorthEntering(kids, parent)) {
      const std::string name = JoinNames(parent, node["T"].AsText());
      const bool wanted = IsAtOrBelow(name, m_wanted);
      // For "a.b", the node "a" is entered but not collected, "a.b" and "a.b.c" are collected, and
      // "ab" is skipped.
      if (!wanted && !IsAtOrBelow(m_wanted, name)) continue;
      // Among the roots, a node without name and kids has no parent whose widget it could be, so
      // it is kept there.
      if (!node.HasKeys() || (depth > 0 && IsBareWidget(node)) || !m_seen.insert(node.Identity()).second)
        continue;
      if (wanted) found.push_back({name, node});
      Enter(node["Kids"], name, depth + 1);
    }
  }

  std::vector<Obj> WorthEntering(const Obj& kids, const std::string& parent) const {
    if (IsAtOrBelow(parent, m_wanted)) return kids.Items();
    // The parent is an ancestor of the wanted name here: for "a.b.c" below "a", the rest is "b.c"
    // and the part to look up is "b".
    const std::string_view rest = m_wanted.substr(parent.empty() ? 0 : parent.size() + 1);
    return kids.document().Attached<NameIndex>().Candidates(kids, FirstPart(rest));
  }

  std::string_view m_wanted;
  std::unordered_set<uintptr_t> m_seen;
};

// On success the path holds the ancestors of the node without the node itself; on failure it is
// left as it was.
bool Descend(const Obj& kids, const Obj& node, std::vector<Obj>& path, std::unordered_set<uintptr_t>& seen) {
  if (path.size() > kMaxDepth || !kids.IsArray() || !seen.insert(kids.Identity()).second) return false;
  if (kids.IndexOf(node)) return true;
  for (const Obj& kid : kids.Items()) {
    path.push_back(kid);
    if (Descend(kid["Kids"], node, path, seen)) return true;
    path.pop_back();
  }
  return false;
}

}  // namespace

bool IsBareWidget(const Obj& kid) {
  return kid.HasKeys() && !kid["T"] && !kid["Kids"];
}

bool HasChildFields(const Obj& node) {
  return std::ranges::any_of(node["Kids"].Items(),
                             [](const Obj& kid) { return kid.HasKeys() && !IsBareWidget(kid); });
}

std::string JoinNames(std::string_view parent, std::string_view partial) {
  return Concat(parent, parent.empty() || partial.empty() ? "" : ".", partial);
}

std::vector<NamedNode> TerminalNodes(const Obj& roots, std::string_view name) {
  std::vector<NamedNode> nodes = Walk(roots, name).found;
  // A node with both child fields and widgets of its own stays in the list.
  std::erase_if(nodes, [](const NamedNode& named) {
    return HasChildFields(named.node) && std::ranges::none_of(named.node["Kids"].Items(), IsBareWidget);
  });
  return nodes;
}

Obj FindNode(const Obj& roots, std::string_view name) {
  for (const NamedNode& named : Walk(roots, name).found) {
    if (named.name == name) return named.node;
  }
  return {};
}

std::vector<Obj> PathTo(const Obj& roots, const Obj& node) {
  std::vector<Obj> path;
  std::unordered_set<uintptr_t> seen;
  Descend(roots, node, path, seen);
  path.push_back(node);
  return path;
}

Obj EnsureNode(const Obj& roots, std::string_view name, ParentLinks links) {
  RequireFieldName(name);
  if (Obj found = FindNode(roots, name)) return found;
  const size_t dot = name.rfind('.');
  const Obj parent = dot == name.npos ? Obj() : EnsureNode(roots, name.substr(0, dot), links);
  if (parent && links == ParentLinks::kWith) {
    // Child fields are tested first, since a parent may have an /FT just for them to inherit. A
    // parent made by this call has none of the three entries, so the error can only come before
    // anything is made.
    const bool terminal =
        !HasChildFields(parent) && (parent["FT"] || parent["Subtype"] || parent["Kids"].size());
    Require(!terminal, "The field \"", name.substr(0, dot),
            "\" holds a value and cannot have fields below it");
  }
  // Without a dot, npos + 1 wraps to 0 and the whole name is taken.
  const Obj node = roots.document().NewIndirect(Dict{{"T", Text(name.substr(dot + 1))}});
  if (parent.IsIndirect() && links == ParentLinks::kWith) node.Put("Parent", parent);
  (parent ? parent.EnsureArray("Kids") : roots).PushBack(node);
  return node;
}

void RequireFieldName(std::string_view name) {
  Require(!name.empty() && name.front() != '.' && name.back() != '.' && name.find("..") == name.npos, '"',
          name, "\" is not a field name");
  Require(std::ranges::count(name, '.') < kMaxDepth, "The field name has too many parts");
}

}  // namespace corvex
