/*
 * At a save, takes the pages that were removed and have not come back, and cuts what still refers
 * to them. ReferenceCutter collects the numbers of what goes with the pages, then makes three
 * passes that build on each other. After that, the XObjects that only those pages painted leave
 * the lists shared with others.
 */
#include "pdf/removedpages.h"

#include "pdf/action.h"
#include "pdf/pagefields.h"
#include "pdf/pagetree.h"
#include "pdf/sharedresources.h"
#include "sdf/save.h"
#include "sdf/tree.h"
#include "sdf/walk.h"

namespace corvex {
namespace {

// Cuts every reference to some pages, to their annotations and fields, and to their part of the structure
// tree.
class ReferenceCutter {
 public:
  ReferenceCutter(Document& document, const std::vector<Page>& pages) : m_document(document) {
    for (const Page& page : pages) {
      m_gone.insert(page.obj().number());
      for (const Obj& annot : page.Annots().Items()) m_gone.insert(annot.number());
      for (const Obj& widget : WidgetsOf(page)) {
        for (const Obj& field : FieldsOf(widget)) {
          if (field["Kids"].size() == 0) m_gone.insert(field.number());
        }
      }
    }
    // An annotation that a remaining page lists too must keep its references.
    for (const Page& page : PagesOf(document).All()) {
      for (const Obj& annot : page.Annots().Items()) m_gone.erase(annot.number());
    }
    // Direct objects have no number of their own; with 0 in the set, each of them would count as
    // gone.
    m_gone.erase(0);
  }

  void Cut() {
    // The order matters: pruning adds emptied elements to m_gone, the second pass fills
    // m_deadNames, and the walk over the containers needs both complete.
    PruneStructure();
    EraseNamedDestinations();
    VisitContainers(m_document.Trailer(), [&](const Obj& container) {
      container.IsArray() ? CutItems(container) : CutEntries(container);
      return true;
    });
  }

 private:
  bool IsGone(const Obj& obj) const { return m_gone.contains(obj.number()); }

  bool IsDeadDestination(const Obj& obj) const {
    const Destination destination(obj);
    return destination.IsNamed() ? m_deadNames.contains(destination.name())
                                 : IsGone(destination.Explicit().At(0));
  }

  // An element's own texts, such as /ActualText, are content of its page too.
  void PruneStructure() {
    const std::vector<Obj> nodes = Descendants(m_document.Catalog()["StructTreeRoot"]["K"], "K");
    // Backwards, so that an element's kids are already in m_emptied when it is judged. An element
    // of a removed page with the kids 3 and a reference whose /Pg remains loses the 3, which has
    // no page of its own, and stays.
    for (auto element = nodes.rbegin(); element != nodes.rend(); ++element) {
      const Obj kids = (*element)["K"];
      const bool is_on_removed_page = IsGone((*element)["Pg"]);
      const auto is_lost = [&](const Obj& kid) {
        if (kid["S"]) return m_emptied.contains(kid.Identity());
        return IsGone(kid["Obj"]) || (kid["Pg"] ? IsGone(kid["Pg"]) : is_on_removed_page);
      };
      const std::vector<Obj> before = OneOrMany(kids);
      if (!(*element)["S"]) continue;
      // Without kids all_of would be true, so there the element's own page decides.
      if (before.empty() ? is_on_removed_page : std::ranges::all_of(before, is_lost)) {
        m_emptied.insert(element->Identity());
        if (element->IsIndirect()) m_gone.insert(element->number());
      } else {
        EraseItemsIf(kids, is_lost);
      }
    }
  }

  void EraseNamedDestinations() {
    const NameTree tree = FindNameTree(m_document, "Dests");
    for (const NameTree::Item& item : tree.Items()) {
      if (IsDeadDestination(item.value)) m_deadNames.insert(item.key);
    }
    for (const Bytes& name : m_deadNames) tree.Erase(name);
    const Obj dests = m_document.Catalog()["Dests"];
    for (const auto& [name, destination] : dests.Entries()) {
      if (!IsDeadDestination(destination)) continue;
      m_deadNames.insert(name);
      dests.Erase(name);
    }
  }

  // In most arrays an item means something by its place.
  void CutItems(const Obj& array) const {
    // [a b c] with b gone becomes [a null c], and c keeps index 2.
    for (size_t i = 0; i < array.size(); ++i) {
      if (IsGone(array.At(i))) array.SetAt(i, nullptr);
    }
  }

  void CutEntries(const Obj& dict) const {
    for (const auto& [key, value] : dict.Entries()) {
      const Action action = key == "Dest" ? Action::Of(dict) : Action(value);
      const bool leads_somewhere = key == "Dest" || key == "OpenAction" || value["S"].IsName("GoTo");
      // An action with a /Next is kept even if its destination is dead, since erasing it would
      // lose the actions that follow.
      if (IsGone(value) || (leads_somewhere && !value["Next"] && IsDeadDestination(action.Dest().obj()))) {
        dict.Erase(key);
      } else if (key == "K" || key == "Fields" || key == "T") {
        EraseItemsIf(value, [&](const Obj& item) { return IsGone(item); });
      }
    }
  }

  Document& m_document;
  std::unordered_set<int> m_gone;
  std::unordered_set<uintptr_t> m_emptied;
  std::unordered_set<Bytes> m_deadNames;
};

}  // namespace

void RemovedPages::Add(const Page& page) {
  m_pages.emplace(page.obj().number(), page);
}

void RemovedPages::BeforeSave() {
  std::vector<Page> pages;
  for (const auto& [number, page] : m_pages) {
    if (page.Index() == 0) pages.push_back(page);
  }
  for (const Page& page : pages) m_pages.erase(page.obj().number());
  if (pages.empty()) return;
  // The cutting comes first: a removed page still reachable from the trailer would count as a
  // holder of its own XObjects and keep them listed.
  ReferenceCutter(m_document, pages).Cut();
  UnlistXObjectsOf(m_document, pages);
  DropUnusedInNextFullSave(m_document);
}

}  // namespace corvex
