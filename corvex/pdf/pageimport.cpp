/*
 * Copies pages with what hangs on them, and builds inserting, moving and placing pages on that.
 * ImportPages gives each source document one PageCopier, which works in two passes. Add makes
 * empty objects for the pages, annotations and fields and maps the originals to them; Finish then
 * fills them, so that references among them lead to the copies even where they form cycles. The
 * copies get their places in the page tree only afterwards, from InsertPages.
 */
#include "pdf/pageimport.h"

#include <map>

#include "pdf/bookmark.h"
#include "pdf/layers.h"
#include "pdf/pagefields.h"
#include "pdf/pagetree.h"
#include "pdf/resourceimport.h"
#include "pdf/sharedresources.h"
#include "sdf/document.h"
#include "sdf/import.h"
#include "sdf/walk.h"

namespace corvex {
namespace {

// What means the same on any page of any call. A Type 3 font may list the resources of a whole page.
bool IsReusable(const Obj& obj) {
  // An ICC profile is a stream that gives its number of colour components in /N.
  const bool is_profile = obj.IsStream() && obj["N"].IsNumber();
  return is_profile || Layer(obj).IsValid() || obj["Subtype"].IsName("Image") ||
         (HasType(obj, {"Font", "FontDescriptor"}) && !obj["Subtype"].IsName("Type3"));
}

// Copies distinct pages of one document.
class PageCopier {
 public:
  PageCopier(Document& source, Document& target) : m_source(source), m_target(target), m_importer(target) {
    m_importer.ExcludeIf(BelongsElsewhere);
    m_importer.ShareIf([](const Obj& obj) {
      return BelongsElsewhere(obj) || HasType(obj, {"OCG", "OCMD", "Font", "Filespec"}) ||
             obj["Subtype"].IsName("Image");
    });
    // The callback reaches the target through this copier, so the copier must not move once it is
    // made.
    if (!IsLocal())
      m_importer.Delegate(
          [&](const Obj& obj) { return IsReusable(obj) ? CopyResourceOnce(m_target, obj) : Obj(); });
  }

  // The copy stays empty until Finish, so that the pages can refer to each other.
  Page Add(const Page& page) {
    const Obj copy = m_target.NewIndirect(Dict{});
    // A page that is mapped already keeps its mapping, so links go on leading to one copy.
    if (!Has(page)) m_importer.Map(page.obj(), copy);
    m_pages.push_back({page.obj(), copy});
    for (const Obj& annot : page.Annots().Items()) Reserve(annot);
    for (const Obj& widget : WidgetsOf(page)) {
      // The fields above a widget may have no other link from the page, so the whole line is
      // reserved. Fields met through several widgets are reserved once.
      for (const Obj& field : FieldsOf(widget)) Reserve(field);
    }
    // Resources mapped to themselves are found as their own copies, so the new page names the same
    // objects as the old.
    if (IsLocal()) ShareResources(page);
    return Page(copy);
  }

  bool Has(const Page& page) const { return m_importer.Find(page.obj()).Exists(); }

  void Finish(PageExtras extras) {
    // Comes before anything is filled, since filling a page imports the resources that list these
    // XObjects.
    if (!IsLocal() && !IsWhole()) ExcludeIdleXObjects();
    // Parts go before pages: FillPage retargets the annotations' copies, which must hold their
    // /Dest, /A and /AA by then.
    for (const Pair& part : m_parts) FillPart(part);
    for (const Pair& page : m_pages) FillPage(page);
    if (extras == PageExtras::kBookmarks) CopyBookmarks();
    if (IsLocal()) return;
    // Looks at the /T and /Parent of the copied parts, so it has to follow their filling.
    CopyFormDefaults();
    EnlistImportedLayers(m_target, m_source);
  }

 private:
  struct Pair {
    Obj source, copy;
  };

  bool IsLocal() const { return &m_source == &m_target; }
  // ImportPages adds each page of a source once, so comparing the counts is enough.
  bool IsWhole() const { return std::ssize(m_pages) >= PagesOf(m_source).Count(); }

  void ExcludeIdleXObjects() {
    std::vector<Page> pages;
    for (const Pair& page : m_pages) pages.emplace_back(page.source);
    const auto goes_along = [&](const Obj& obj) {
      return !obj.IsIndirect() || m_importer.Find(obj) || !BelongsElsewhere(obj);
    };
    for (const Obj& xobject : IdleXObjects(pages, goes_along)) m_importer.Exclude(xobject);
  }

  void Reserve(const Obj& part) {
    // A direct annotation is passed over here; FillPage gives its copy an object.
    if (!part.IsIndirect() || !part.IsDict() || m_importer.Find(part).Exists()) return;
    m_parts.push_back({part, m_target.NewIndirect(Dict{})});
    m_importer.Map(part, m_parts.back().copy);
  }

  void ShareResources(const Page& page) {
    for (const auto& [category, named] : page.Resources().Entries()) {
      for (const auto& [name, resource] : named.Entries()) m_importer.Map(resource, resource);
    }
  }

  void CopyEntries(const Pair& pair, std::initializer_list<std::string_view> left_out) {
    for (const auto& [key, value] : pair.source.Entries()) {
      if (std::ranges::count(left_out, key) == 0) pair.copy.Put(key, m_importer.Import(value));
    }
  }

  // An annotation or a field.
  void FillPart(const Pair& part) {
    // A /Parent that is no field, such as the page, would make the copy of its page a field.
    const bool has_parent = FieldsOf(part.source).size() > 1;
    // /Kids is rebuilt below and /P is set by FillPage. /StructParent is a key into the structure
    // tree of the source and would mean nothing on the copy.
    CopyEntries(part, {"Kids", "P", "StructParent", has_parent ? "" : "Parent"});
    for (const Obj& kid : part.source["Kids"].Items()) {
      // Looks up copies without making any. If a field has widgets on pages 1 and 2 and only page
      // 1 is copied, the widget of page 2 is dropped here.
      if (const Obj copy = m_importer.Find(kid)) part.copy.EnsureArray("Kids").PushBack(copy);
    }
    // A signature holds for the bytes of the file that it was made in.
    if (part.source["V"]["ByteRange"]) part.copy.Erase("V");
  }

  void FillPage(const Pair& page) {
    // The copy stands outside the tree and so has no /Parent. /Annots is rebuilt below; /B and
    // /StructParents refer to article threads and structure that are not copied with the page.
    CopyEntries(page, {"Parent", "Annots", "B", "StructParents"});
    page.copy.Put("Type", Name("Page"));
    // Without a /Parent the copy can inherit nothing, so these entries are written into it.
    for (const char* key : kInheritedPageKeys) {
      if (!page.copy.Has(key)) page.copy.Put(key, m_importer.Import(page.source.Inherited(key)));
    }
    if (!page.copy.Has("MediaBox")) page.copy.Put("MediaBox", kDefaultMediaBox);
    page.copy.EnsureDict("Resources");
    Retarget(page.copy);
    for (const Obj& annot : Page(page.source).Annots().Items()) {
      if (!annot.IsDict()) continue;
      const Obj imported = m_importer.Import(annot);
      // A reserved annotation comes back as its indirect copy, already filled. A direct one gets
      // an object of its own here.
      const Obj copy = imported.IsIndirect() ? imported : m_target.NewIndirect(imported);
      copy.Put("P", page.copy);
      Retarget(copy);
      page.copy.EnsureArray("Annots").PushBack(copy);
    }
  }

  // Makes a copied destination explicit, since its name means nothing in the target. False if it is dead.
  bool RetargetDestination(const Obj& owner, Key key) {
    const Destination destination(owner[key]);
    if (destination.IsNamed())
      owner.Put(key, m_importer.Import(Destination::Named(m_source, destination.name()).Explicit()));
    // The first item of an explicit destination is its page, which is missing if that page was not
    // copied.
    if (Destination(owner[key]).Explicit().At(0)) return true;
    owner.Erase(key);
    return false;
  }

  void RetargetAction(const Obj& owner, Key key) {
    const std::vector<Action> chain = Action(owner[key]).Chain();
    for (const Action& action : chain) {
      if (!action.obj().IsDict() || action.type() != Action::Type::kGoTo) continue;
      // In a longer chain a dead link stays without its destination, since erasing the entry would
      // take the other actions with it.
      if (!RetargetDestination(action.obj(), "D") && chain.size() == 1) owner.Erase(key);
    }
  }

  void Retarget(const Obj& owner) {
    // Within one document, names keep their meaning and pages that were not copied can still be
    // reached.
    if (IsLocal()) return;
    if (owner["Dest"]) RetargetDestination(owner, "Dest");
    RetargetAction(owner, "A");
    for (const auto& [trigger, action] : owner["AA"].Entries()) RetargetAction(owner["AA"], trigger);
  }

  // Those that lead to the copied pages, with the items above them and the pageless ones beneath.
  void CopyBookmarks() {
    // Parents have to come before their children here: both the choice below and the placing of
    // copies look up the parent's result.
    const std::vector<Bookmark> items = Bookmark::First(m_source).Onwards();
    std::unordered_set<uintptr_t> wanted, above;
    for (const Bookmark& item : items) {
      const Bookmark parent = item.Parent();
      const std::optional<Page> page = Action::Of(item.obj()).Dest().TargetPage();
      // An item with a page is wanted if that page was copied. One without follows its parent, and
      // at the top level it is wanted only if the whole document is copied.
      if (!(page ? Has(*page) : parent.obj() ? wanted.contains(parent.obj().Identity()) : IsWhole()))
        continue;
      wanted.insert(item.obj().Identity());
      // The climb stops at an item that is already in the set, since those above it were entered
      // then. This also ends a loop of parents.
      for (Bookmark up = parent; up.obj() && above.insert(up.obj().Identity()).second;) up = up.Parent();
    }

    std::map<uintptr_t, Bookmark> copies;
    for (const Bookmark& item : items) {
      const uintptr_t identity = item.obj().Identity();
      if (!wanted.contains(identity) && !above.contains(identity)) continue;
      const Bookmark copy = copies[identity] = CopyBookmark(item, wanted.contains(identity));
      const auto parent = copies.find(item.Parent().obj().Identity());
      // The ancestors of each wanted item are copied as well, so an item whose parent has no copy
      // belongs at the top.
      parent == copies.end() ? Bookmark::AddRoot(m_target, copy) : parent->second.AddChild(copy);
    }
  }

  Bookmark CopyBookmark(const Bookmark& item, bool with_action) {
    const Bookmark copy = Bookmark::Create(m_target, "");
    // The links and /Count describe the old outline, and AddRoot or AddChild places the copy in
    // the new one. /SE points into the source's structure tree.
    CopyEntries({item.obj(), copy.obj()}, {"Parent", "Prev", "Next", "First", "Last", "Count", "SE"});
    const Destination destination = Action::Of(item.obj()).Dest();
    // An item copied only for what lies beneath it becomes a plain heading.
    if (!with_action) {
      copy.RemoveAction();
    } else if (IsLocal() && destination.IsNamed() && destination.TargetPage()) {
      // Retarget does nothing within one document, and the name would still lead to the original
      // page. The explicit destination is imported, so it leads to the copy.
      Action(m_importer.Import(destination.Explicit())).AssignTo(copy.obj());
    }
    Retarget(copy.obj());
    // /Count was left out, so the open state is carried over separately.
    if (item.OpenCount() > 0) copy.SetOpen(true);
    return copy;
  }

  // What the copied fields took from their form.
  void CopyFormDefaults() {
    const Obj from = m_source.Catalog()["AcroForm"];
    bool has_fields = false;
    for (const Pair& part : m_parts) {
      // Leaves root fields only. A markup annotation has a /T too, for its title, but no /FT.
      if (!part.copy["T"] || part.copy["Parent"] || (part.copy["Subtype"] && !part.copy["FT"])) continue;
      has_fields = true;
      for (const char* key : {"DA", "Q"}) {
        // Written into the field itself, as the target's form may have other defaults.
        if (!part.copy[key]) part.copy.Put(key, m_importer.Import(from[key]));
      }
    }
    if (!has_fields) return;
    // Reached only with fields at hand, so that copying plain pages does not give the target a
    // form.
    const Obj to = EnsureForm(m_target);
    if (from["NeedAppearances"].AsBool()) to.Put("NeedAppearances", true);
    for (const auto& [name, font] : from["DR"]["Font"].Entries()) {
      // A font that the target already has under this name stays.
      if (!to["DR"]["Font"][name]) to.EnsureDict("DR").EnsureDict("Font").Put(name, m_importer.Import(font));
    }
  }

  Document& m_source;
  Document& m_target;
  Importer m_importer;
  std::vector<Pair> m_pages, m_parts;
};

}  // namespace

std::vector<Page> ImportPages(Document& target, const std::vector<Page>& pages, PageExtras extras) {
  // All pages are checked before the first is copied, so a bad one leaves the target as it was.
  for (const Page& page : pages) Require(page.IsValid(), "The object is not a page");
  std::vector<Page> copies(pages.size());
  // Held by pointer, since the vector may move its entries while the copiers have to stay in
  // place.
  std::vector<std::pair<Document*, std::unique_ptr<PageCopier>>> copiers;
  std::vector<std::pair<size_t, size_t>> repeats;
  std::map<std::pair<Document*, uintptr_t>, size_t> firsts;
  for (size_t i = 0; i < pages.size(); ++i) {
    Document* source = &pages[i].document();
    if (const auto [first, is_new] = firsts.emplace(std::pair(source, pages[i].obj().Identity()), i);
        !is_new) {
      // For pages A, B, A this notes (2, 0): the third result is made from the first once that is
      // filled.
      repeats.emplace_back(i, first->second);
      continue;
    }
    auto copier = std::ranges::find_if(copiers, [&](const auto& entry) { return entry.first == source; });
    if (copier == copiers.end())
      copier = copiers.emplace(copier, source, std::make_unique<PageCopier>(*source, target));
    copies[i] = copier->second->Add(pages[i]);
  }
  for (const auto& [source, copier] : copiers) copier->Finish(extras);
  // A page named again needs annotations of its own, and shares the rest with its first copy.
  for (const auto& [index, first] : repeats) copies[index] = ImportPages(target, {copies[first]}).front();
  return copies;
}

std::vector<Page> InsertPages(Document& target, int64_t before, const std::vector<Page>& pages,
                              PageExtras extras) {
  PageTree& tree = PagesOf(target);
  int64_t number = std::clamp<int64_t>(before, 1, tree.Count() + 1);
  const std::vector<Page> copies = ImportPages(target, pages, extras);
  // Counting up keeps the order: three pages placed before page 5 become 5, 6 and 7.
  for (const Page& copy : copies) tree.Insert(number++, copy);
  return copies;
}

void MovePages(Document& target, int64_t before, Document& source, const std::vector<Page>& pages,
               PageExtras extras) {
  if (&source == &target) return PagesOf(target).Move(before, pages);
  InsertPages(target, before, pages, extras);
  for (auto page = pages.rbegin(); page != pages.rend(); ++page) {
    // The number is asked for at each step, since removals shift the pages behind them. A page
    // listed twice has number 0 the second time and is skipped.
    if (const int number = page->Index()) PagesOf(source).Remove(number);
  }
}

Page PlacePage(Document& target, int64_t before, const Page& page) {
  if (&page.document() != &target || page.Index() != 0) return InsertPages(target, before, {page}).front();
  PagesOf(target).Insert(before, page);
  return page;
}

}  // namespace corvex
