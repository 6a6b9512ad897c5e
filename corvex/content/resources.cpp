/*
 * Finds out which resources a form or Type 3 font draws on without having its own, gives it a copy
 * that carries them, and hands out names in resource dictionaries. Content is parsed for names,
 * the names are looked up in the dictionary around it, and what is found goes into the target
 * document. ResourceKey decides throughout which resources count as the same. ResourceNamer copies
 * a shared category before it adds to it, so other pages keep theirs.
 */
#include "content/resources.h"

#include "content/parser.h"
#include "sdf/document.h"

namespace corvex {
namespace {

bool LacksResources(const Obj& obj) {
  return (obj["Subtype"].IsName("Form") || obj["Subtype"].IsName("Type3")) && !obj["Resources"].HasKeys();
}

// Takes names from operands whatever their operator, so it may return too many. That does no harm,
// as ResourcesUsedBy keeps only those that `around` defines.
std::set<std::string> NamesUsedBy(const Obj& user) {
  std::vector<Obj> streams{user};
  for (const auto& [glyph, description] : user["CharProcs"].Entries()) streams.push_back(description);
  std::set<std::string> names;
  for (const Obj& stream : streams) {
    const Bytes content = stream.StreamData();
    ContentParser parser(content);
    while (const Operation* operation = parser.Next()) {
      for (const Operand& operand : operation->operands) {
        const Operand* name = operand.type == Obj::Type::kName ? &operand : operand.Find("ColorSpace");
        if (name) names.insert(name->bytes);
      }
    }
  }
  return names;
}

Obj ResourcesUsedBy(const Obj& user, const Obj& around) {
  Obj used = around.document().NewDirect(Dict{});
  for (std::vector<Obj> users{user}; !users.empty();) {
    const std::set<std::string> names = NamesUsedBy(users.back());
    users.pop_back();
    for (const auto& [category, entries] : around.Entries()) {
      for (const std::string& name : names) {
        // A name that is already in `used` is skipped, which also ends the loop when two forms
        // without resources draw each other.
        if (!entries[name] || used[category][name]) continue;
        used.EnsureDict(category).Put(name, entries[name]);
        // A nested form or font without resources draws on `around` too, so its names are gathered
        // in turn.
        if (LacksResources(entries[name])) users.push_back(entries[name]);
      }
    }
  }
  return used;
}

}  // namespace

std::string ResourceKey(const Obj& resource) {
  const auto document = reinterpret_cast<uintptr_t>(&resource.document());
  return resource.IsIndirect() ? Concat(document, 'R', resource.number())
                               : Concat(document, ' ', resource.Serialize());
}

bool IsSelfContained(const Obj& obj) {
  // The recursion stops at the first reference, so objects that refer to each other in a circle
  // cannot make it endless.
  return !obj.IsIndirect() && std::ranges::all_of(obj.Items(), IsSelfContained) &&
         std::ranges::all_of(obj.Entries(), [](const auto& entry) { return IsSelfContained(entry.second); });
}

Obj Duplicate(const Obj& resource) {
  Obj copy = resource.document().NewIndirect(resource.Clone());
  if (resource.IsStream()) copy.SetRawStreamData(resource.RawStreamData());
  return copy;
}

Obj WithOwnResources(Document& target, const Obj& user, const Obj& around) {
  if (!around.HasKeys() || !LacksResources(user)) return user;
  const Obj used = ResourcesUsedBy(user, around);
  if (used.size() == 0) return user;
  // The imported object may serve others as well, so /Resources is put into a duplicate of it.
  Obj copy = Duplicate(ImportResource(target, user));
  copy.Put("Resources", ImportResource(target, used));
  return copy;
}

void DocumentSet::Add(const Obj& obj) {
  if (!obj.Exists() || std::ranges::count(m_documents, &obj.document(), &DocumentPtr::get) > 0) return;
  m_documents.push_back(obj.document().Share());
}

void DocumentSet::Hold() const {
  for (const DocumentPtr& document : m_documents) document->Hold();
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
      // A name already taken keeps its resource, since existing content may refer to it.
      if (!own[name]) own.Put(name, resource);
    }
  }
}

// The first call for a category records what the dictionary already holds, so such a resource
// keeps its name. A new name is the first letter of the category and a number: if X1 and X2 are
// taken, an XObject becomes X3.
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
