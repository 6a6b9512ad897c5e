#include "edit/duplicates.h"

#include <map>
#include <unordered_map>

#include "sdf/walk.h"

namespace corvex {
namespace {

// Merging two programs makes their descriptors equal, and so on up to the forms that use the fonts.
constexpr int kMaxRounds = 8;

// Only what has no identity: nothing points back from it, and nobody edits it for one user alone.
bool IsResource(const Obj& object) {
  if (object.IsStream()) return !object["StructParent"] && !object["StructParents"];
  if (object.IsArray()) return object.At(0).IsName() || (object.At(0).IsNumber() && object.size() > 6);
  const std::string type = object["Type"].AsName();
  return type == "Font" || type == "FontDescriptor" || type == "Encoding" || type == "ExtGState" ||
         object["FunctionType"] || object["Registry"];
}

// The resources of a document, each once. The contents of pages and annotations are not among them.
std::vector<Obj> ResourcesOf(Document& document) {
  std::map<int, Obj> found;
  std::set<uintptr_t> seen;
  VisitContainers(document.Catalog(), [&](const Obj& holder) {
    VisitContainers(holder["Resources"], [&](const Obj& object) {
      if (!seen.insert(object.Identity()).second || object["Type"].IsName("Page")) return false;
      if (object.IsIndirect() && IsResource(object)) found.emplace(object.number(), object);
      return true;
    });
    return true;
  });
  std::vector<Obj> resources;
  for (const auto& [number, object] : found) resources.push_back(object);
  return resources;
}

// The numbers of the later copies, each with the first.
std::map<int, Obj> FindCopies(const std::vector<Obj>& resources) {
  std::unordered_map<Bytes, std::vector<Obj>> alike;
  for (const Obj& object : resources) alike[object.Serialize()].push_back(object);
  std::map<int, Obj> copies;
  for (const auto& [syntax, objects] : alike) {
    if (objects.size() < 2) continue;
    std::unordered_map<size_t, Obj> by_data;
    for (const Obj& object : objects) {
      const Bytes data = object.RawStreamData();
      const auto [first, is_new] = by_data.try_emplace(std::hash<Bytes>()(data), object);
      if (!is_new && first->second.RawStreamData() == data) copies.emplace(object.number(), first->second);
    }
  }
  return copies;
}

}  // namespace

void MergeDuplicates(Document& document) {
  for (int round = 0; round < kMaxRounds; ++round) {
    const std::map<int, Obj> copies = FindCopies(ResourcesOf(document));
    if (copies.empty()) return;
    VisitContainers(document.Catalog(), [&](const Obj& container) {
      for (const auto& [key, value] : container.Entries()) {
        if (copies.contains(value.number())) container.Put(key, copies.at(value.number()));
      }
      for (size_t index = 0; const Obj& item : container.Items()) {
        if (copies.contains(item.number())) container.SetAt(index, copies.at(item.number()));
        ++index;
      }
      return true;
    });
  }
}

}  // namespace corvex
