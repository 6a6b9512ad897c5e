/*
 * Works out which listed resources are in use, by looking for their names in content rather than
 * going by the lists, and takes idle ones off. For a whole document, ResourceUsage walks from the
 * trailer; for a choice of pages, the idle XObjects are only reported; for removed pages, what
 * they paint is compared with what the remaining holders paint. A list shared by several holders
 * is handled once, by its identity. The searches go on until nothing new turns up, because a
 * resource in use may use others.
 */
#include "pdf/sharedresources.h"

#include <algorithm>
#include <map>
#include <unordered_map>
#include <unordered_set>

#include "sdf/document.h"
#include "sdf/walk.h"

namespace corvex {
namespace {

using Numbers = std::unordered_set<int>;

// Whatever looks like a name (ISO 32000-1, 7.3.5), also within strings: too many is the safe side.
std::unordered_set<std::string> NamesIn(ByteView content) {
  // The length is given because the first character is NUL, at which a plain literal would end.
  constexpr std::string_view kEnds{"\0\t\n\f\r ()<>[]{}/%", 16};
  std::unordered_set<std::string> names;
  for (size_t at = content.find('/'); at != content.npos; at = content.find('/', at)) {
    const size_t end = std::min(content.find_first_of(kEnds, at + 1), content.size());
    names.insert(DecodeName(content.substr(at + 1, end - at - 1)));
    // The character that ends a name may begin the next: in /Im1/Im2 the first ends at 4, where
    // the second is found.
    at = end;
  }
  return names;
}

Obj XObjectsOf(const Obj& holder) {
  return holder.Inherited("Resources")["XObject"];
}

// Adds the XObjects that a page or a form paints, and those that they paint. Any other holder of
// resources is taken to paint all that it lists.
void AddPainted(const Obj& start, Numbers& painted) {
  // Each holder is paired with the list in which its names are looked up; a form without
  // /Resources gets that of its painter.
  std::vector<std::pair<Obj, Obj>> pending{{start, XObjectsOf(start)}};
  while (!pending.empty()) {
    const auto [holder, listed] = std::move(pending.back());
    pending.pop_back();
    if (listed.size() == 0) continue;
    const auto add = [&, listed = listed](const Obj& xobject) {
      // The insertion also ends cycles, as a form that was painted before is not queued again.
      if (!xobject.IsStream() || !painted.insert(xobject.number()).second) return;
      if (xobject["Subtype"].IsName("Form"))
        pending.emplace_back(xobject, xobject["Resources"] ? XObjectsOf(xobject) : listed);
    };
    if (holder.IsStream() || Page(holder).IsValid()) {
      for (const std::string& name :
           NamesIn(holder.IsStream() ? holder.StreamData() : Page(holder).ContentData()))
        add(listed[name]);
    } else {
      for (const auto& [name, xobject] : listed.Entries()) add(xobject);
    }
  }
}

// Those in the document, other than the candidates themselves, that list one of the candidates.
std::vector<Obj> FindHolders(Document& document, const Numbers& candidates) {
  std::vector<Obj> holders;
  std::unordered_map<uintptr_t, bool> lists_one;
  VisitContainers(document.Trailer(), [&](const Obj& container) {
    // Candidates that paint each other must not keep each other listed, so the walk stops at them.
    if (candidates.contains(container.number())) return false;
    const Obj listed = XObjectsOf(container);
    if (!listed.IsDict()) return true;
    const auto [verdict, is_new] = lists_one.emplace(listed.Identity(), false);
    if (is_new) {
      for (const auto& [name, xobject] : listed.Entries())
        verdict->second |= candidates.contains(xobject.number());
    }
    if (verdict->second) holders.push_back(container);
    return true;
  });
  return holders;
}

// Follows the document from its trailer, but through lists of resources only by the names that content uses.
class ResourceUsage {
 public:
  explicit ResourceUsage(Document& document) : m_pending{document.Trailer()} {
    // Each round walks what the last one found in use, until a round adds nothing.
    while (!m_pending.empty()) {
      for (const Obj& start : std::exchange(m_pending, {}))
        VisitContainers(start, [&](const Obj& container) { return Visit(container); });
      for (auto& [identity, list] : m_lists) {
        // A copy, because Use takes entries out of list.idle during the loop.
        for (const auto& [name, resource] : std::map(list.idle)) {
          if (m_borrowed.contains(name)) Use(list, name);
        }
      }
    }
  }

  void UnlistIdle() const {
    for (const auto& [identity, list] : m_lists) {
      for (const auto& [name, resource] : list.idle) list.entries.Erase(name);
    }
  }

 private:
  struct List {
    Obj entries;
    std::map<std::string, Obj> idle;
  };

  bool Visit(const Obj& container) {
    if (m_lists.contains(container.Identity()) || !m_visited.insert(container.Identity()).second)
      return false;
    const bool is_page = container["Contents"].HasKeys() || container["Contents"].IsArray();
    const Obj resources = is_page ? container.Inherited("Resources") : container["Resources"];
    // The lists must be known before the walk goes on into the resources: it stops at a known
    // list, and would otherwise reach every entry as if it were used.
    const std::vector<List*> lists = ListsOf(resources);
    if (is_page) {
      if (!lists.empty()) UseNames(Page(container).ContentData(), resources, lists);
    } else if (container.IsStream() && (resources || container["BBox"])) {
      // A stream with a /BBox is read even without resources, since its names are then borrowed.
      UseNames(container.StreamData(), resources, lists);
    }
    // The resources of a form list the parts of its signatures' appearances once more.
    AddList(container["DR"], "XObject");
    for (const auto& [glyph, description] : container["CharProcs"].Entries())
      UseNames(description.StreamData(), resources, lists);
    return true;
  }

  std::vector<List*> ListsOf(const Obj& resources) {
    std::vector<List*> lists;
    for (const std::string category : {"XObject", "Pattern", "Shading", "ExtGState", "Properties", "Font"}) {
      if (List* list = AddList(resources, category); list && !list->idle.empty()) lists.push_back(list);
    }
    return lists;
  }

  List* AddList(const Obj& resources, const std::string& category) {
    const Obj entries = resources[category];
    if (!entries.IsDict()) return nullptr;
    // Pointers into the map stay valid as it grows, so ListsOf can collect them while adding more.
    const auto [known, added] = m_lists.try_emplace(entries.Identity(), List{entries});
    if (added) {
      for (const auto& [name, resource] : entries.Entries()) {
        // Fonts without /CharProcs never become idle and so stay listed.
        if (category != "Font" || resource["CharProcs"]) known->second.idle.emplace(name, resource);
      }
    }
    return &known->second;
  }

  void UseNames(ByteView content, const Obj& resources, const std::vector<List*>& lists) {
    const auto categories = resources.Entries();
    for (const std::string& name : NamesIn(content)) {
      for (List* list : lists) Use(*list, name);
      // A form whose content says /Im1 Do and whose resources lack Im1 borrows it, which puts Im1
      // in use in every list that has it.
      if (std::ranges::none_of(categories, [&](const auto& category) { return !!category.second[name]; }))
        m_borrowed.insert(name);
    }
  }

  void Use(List& list, const std::string& name) {
    if (auto entry = list.idle.extract(name)) m_pending.push_back(std::move(entry.mapped()));
  }

  std::vector<Obj> m_pending;
  std::unordered_set<uintptr_t> m_visited;
  std::unordered_map<uintptr_t, List> m_lists;
  // Names that content does not find among its own resources. Readers look for them in those around it.
  std::unordered_set<std::string> m_borrowed;
};

}  // namespace

void UnlistIdleResources(Document& document) {
  ResourceUsage(document).UnlistIdle();
}

std::vector<Obj> IdleXObjects(const std::vector<Page>& pages,
                              const std::function<bool(const Obj&)>& goes_along) {
  std::unordered_set<uintptr_t> lists, visited;
  std::vector<Obj> idle, pending;
  for (const Page& page : pages) {
    pending.push_back(page.obj());
    const Obj listed = XObjectsOf(page.obj());
    if (!lists.insert(listed.Identity()).second) continue;
    for (const auto& [name, xobject] : listed.Entries()) idle.push_back(xobject);
  }
  if (idle.empty()) return {};

  Numbers used;
  const auto visit = [&](const Obj& container) {
    const uintptr_t identity = container.Identity();
    // The pages' own lists are barred, or all that they name would count as used.
    if (lists.contains(identity) || !goes_along(container) || !visited.insert(identity).second) return false;
    AddPainted(container, used);
    used.insert(container.number());
    return true;
  };
  while (!pending.empty()) {
    for (const Obj& start : std::exchange(pending, {})) {
      VisitContainers(start, visit);
      VisitContainers(start.Inherited("Resources"), visit);
    }
    // The used ones land in the back part, which partition returns; they start the next round,
    // since what they hold can use others still in `idle`.
    const auto taken =
        std::ranges::partition(idle, [&](const Obj& xobject) { return !used.contains(xobject.number()); });
    pending.assign(taken.begin(), taken.end());
    idle.erase(taken.begin(), taken.end());
  }
  return idle;
}

void UnlistXObjectsOf(Document& document, const std::vector<Page>& removed) {
  Numbers candidates, needed;
  for (const Page& page : removed) AddPainted(page.obj(), candidates);
  if (candidates.empty()) return;
  const std::vector<Obj> holders = FindHolders(document, candidates);
  if (holders.empty()) return;
  for (const Obj& holder : holders) AddPainted(holder, needed);
  // Say a removed page painted Im1 and Im2, and a remaining page shares its list and paints Im2.
  // The candidates shrink from {Im1, Im2} to {Im1}, which then leaves the shared list.
  std::erase_if(candidates, [&](int number) { return needed.contains(number); });
  if (candidates.empty()) return;

  // Each removed page first gets a list of its own, so that its content still finds its XObjects
  // if the page is inserted again. This must come before the shared lists lose entries, as the
  // names are looked up there.
  for (const Page& page : removed) {
    const Obj listed = XObjectsOf(page.obj());
    if (!listed.IsDict()) continue;
    Dict own;
    for (const std::string& name : NamesIn(page.ContentData())) own.entries.emplace_back(name, listed[name]);
    Dict resources{{"XObject", own}};
    for (const auto& [category, named] : page.Resources().Entries()) {
      if (category != "XObject") resources.entries.emplace_back(category, named);
    }
    page.obj().Put("Resources", resources);
  }
  std::unordered_set<uintptr_t> done;
  for (const Obj& holder : holders) {
    const Obj listed = XObjectsOf(holder);
    if (!done.insert(listed.Identity()).second) continue;
    for (const auto& [name, xobject] : listed.Entries()) {
      if (candidates.contains(xobject.number())) listed.Erase(name);
    }
  }
}

}  // namespace corvex
