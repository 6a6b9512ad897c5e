#include "forms/fieldtree.h"

#include <unordered_set>

#include "base/error.h"
#include "sdf/document.h"

namespace corvex {
namespace {

constexpr int kMaxDepth = 64;

bool IsAtOrBelow(std::string_view name, std::string_view ancestor) {
  return ancestor.empty() ||
         (name.starts_with(ancestor) && (name.size() == ancestor.size() || name[ancestor.size()] == '.'));
}

// Collects the nodes at or below one name, each once, and enters no branch that leads elsewhere.
class Walk {
 public:
  Walk(const Obj& roots, std::string_view name) : m_wanted(name) { Enter(roots, "", 0); }

  std::vector<NamedNode> found;

 private:
  void Enter(const Obj& kids, const std::string& parent, int depth) {
    if (depth > kMaxDepth || !kids.IsArray() || !m_seen.insert(kids.Identity()).second) return;
    for (const Obj& node : kids.Items()) {
      const std::string name = JoinNames(parent, node["T"].AsText());
      const bool wanted = IsAtOrBelow(name, m_wanted);
      if (!wanted && !IsAtOrBelow(m_wanted, name)) continue;
      if (!node.HasKeys() || (depth > 0 && IsBareWidget(node)) || !m_seen.insert(node.Identity()).second)
        continue;
      if (wanted) found.push_back({name, node});
      Enter(node["Kids"], name, depth + 1);
    }
  }

  std::string_view m_wanted;
  std::unordered_set<uintptr_t> m_seen;
};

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
    const bool terminal =
        !HasChildFields(parent) && (parent["FT"] || parent["Subtype"] || parent["Kids"].size());
    Require(!terminal, "The field \"", name.substr(0, dot),
            "\" holds a value and cannot have fields below it");
  }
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
