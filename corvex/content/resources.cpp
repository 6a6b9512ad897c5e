#include "content/resources.h"

#include "sdf/document.h"

namespace corvex {

std::string ResourceKey(const Obj& resource) {
  const auto document = reinterpret_cast<uintptr_t>(&resource.document());
  return resource.IsIndirect() ? Concat(document, 'R', resource.number())
                               : Concat(document, ' ', resource.Serialize());
}

Obj CopyOfResources(Document& document, const Obj& resources) {
  return resources.HasKeys() ? resources.Clone() : document.NewDirect(Dict{});
}

Obj DefaultColorSpacesOf(Document& document, const Obj& resources) {
  Obj kept = document.NewDirect(Dict{});
  for (const char* name : {"DefaultGray", "DefaultRGB", "DefaultCMYK"}) {
    if (const Obj space = resources["ColorSpace"][name]) kept.EnsureDict("ColorSpace").Put(name, space);
  }
  return kept;
}

Obj ResourceNamer::OwnEntries(Key category) const {
  const Obj entries = m_resources.EnsureDict(category);
  return entries.IsIndirect() ? m_resources.Put(category, entries.Clone()) : entries;
}

void ResourceNamer::Include(const Obj& resources) {
  for (const auto& [category, entries] : resources.Entries()) {
    if (!entries.IsDict()) continue;
    const Obj own = OwnEntries(category);
    for (const auto& [name, resource] : entries.Entries()) {
      if (!own[name]) own.Put(name, resource);
    }
  }
}

std::string ResourceNamer::Enter(const char* category, const Obj& resource) {
  auto& [entries, names, last_number] = m_categories[category];
  if (!entries) {
    entries = OwnEntries(category);
    for (const auto& [name, present] : entries.Entries()) {
      if (present.Exists()) names.try_emplace(ResourceKey(present), name);
    }
  }
  const auto [entry, added] = names.try_emplace(ResourceKey(resource));
  if (added) {
    do entry->second = Concat(category[0], ++last_number);
    while (entries[entry->second].Exists());
    entries.Put(entry->second, resource);
  }
  return entry->second;
}

}  // namespace corvex
