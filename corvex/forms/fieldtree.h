// The tree of named nodes that a form (ISO 32000-1, 12.7.3.2) and an FDF file (12.7.7.3.2) both have.
// `roots` is the /Fields array of either.
#pragma once

#include "sdf/obj.h"

namespace corvex {

struct NamedNode {
  std::string name;  // Fully qualified.
  Obj node;
};

// A kid with neither a name nor kids of its own is no field, only a widget of its parent.
bool IsBareWidget(const Obj& kid);
// Whether any kid is a field.
bool HasChildFields(const Obj& node);
std::string JoinNames(std::string_view parent, std::string_view partial);

// The nodes that hold values, in the order of the tree. With a name, only those at or below it.
std::vector<NamedNode> TerminalNodes(const Obj& roots, std::string_view name = {});
// The first node of that name, terminal or not; missing if there is none.
Obj FindNode(const Obj& roots, std::string_view name);
// From a root down to the node; only the node if it is not in the tree.
std::vector<Obj> PathTo(const Obj& roots, const Obj& node);

// An FDF file's nodes do not name their parents.
enum class ParentLinks { kWith, kWithout };

// The node of that name, made with whatever of its ancestors is missing.
Obj EnsureNode(const Obj& roots, std::string_view name, ParentLinks links);
// An error unless every part between the dots has a character.
void RequireFieldName(std::string_view name);

}  // namespace corvex
