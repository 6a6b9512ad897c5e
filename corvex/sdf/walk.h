// Ways through objects that end however the objects are linked.
#pragma once

#include <functional>

#include "sdf/obj.h"

namespace corvex {

// The items of an array, any other object alone, or nothing for null.
std::vector<Obj> OneOrMany(const Obj& obj);

// Takes the items for which `test` is true out of an array.
void EraseItemsIf(const Obj& array, const std::function<bool(const Obj&)>& test);

// A dictionary, its parent by `key`, and so on up, each once.
std::vector<Obj> Lineage(const Obj& dict, Key key = "Parent");

// The dictionaries of `roots` and those below them by `key`, each once, parents before their children.
// The roots and each entry are one object or an array.
std::vector<Obj> Descendants(const Obj& roots, Key key);

// Calls `visit` once for each dictionary, stream and array that `start` leads to. It may edit the
// container, and returns whether to go on into what that then holds.
void VisitContainers(const Obj& start, const std::function<bool(const Obj&)>& visit);

}  // namespace corvex
