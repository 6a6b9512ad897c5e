/*
 * Clears what annotations, form fields and the structure tree still say about content that was
 * taken out. RedactAnnots works on one page and returns the object numbers of what it emptied.
 * RedactStructure takes those numbers and the losses of the pages together and goes through the
 * tree, first down to find the page of each node and then up to carry a loss from the kids to
 * their ancestors.
 */
#include "edit/redactiontraces.h"

#include "annots/appearance.h"
#include "annots/outline.h"
#include "edit/redactedcontent.h"
#include "sdf/document.h"
#include "sdf/tree.h"
#include "sdf/walk.h"

namespace corvex {
namespace {

// In points, and as a share of its size: the rim of an annotation, which those of neighbouring lines overlap.
constexpr double kMaxRim = 3, kRimShare = 0.25;

bool LiesIn(const Annot& annot, const Area& area) {
  // A pop-up goes with its parent and not by where its own window lies; AnnotsIn sees to that.
  if (annot.type() == AnnotType::kPopup && annot.obj()["Parent"]) return false;
  // Negative, so that the box shrinks: one of 100 by 8 points loses 3 at the left and right, and 2
  // above and below.
  const auto rim = [](double size) { return -std::min(kRimShare * size, kMaxRim); };
  std::vector<Quad> quads = CoveredQuads(annot);
  // Readers ignore quadrilaterals that lie outside the rectangle (ISO 32000-1, table 173).
  if (std::ranges::none_of(quads, [&](const Quad& quad) { return quad.Bounds().Overlaps(annot.rect()); }))
    quads.push_back(Quad::Of(annot.rect()));
  return std::ranges::any_of(quads, [&](const Quad& quad) {
    const Rect box = quad.Bounds();
    return area.Touches(box.Inflated(rim(box.Width()), rim(box.Height())));
  });
}

// Pop-ups and replies outside the area wait under the identity of the annotation they belong to,
// and are fetched when that one is found.
std::vector<Annot> AnnotsIn(const Page& page, const Area& area) {
  std::vector<Annot> found;
  std::multimap<uintptr_t, Annot> dependents;
  for (const Annot& annot : AnnotsOf(page)) {
    if (LiesIn(annot, area)) {
      found.push_back(annot);
    } else if (const Obj owner = annot.obj()[annot.type() == AnnotType::kPopup ? "Parent" : "IRT"]) {
      dependents.emplace(owner.Identity(), annot);
    }
  }
  // The list grows while it is walked, so it is read by index, and replies to replies are reached
  // in turn. Each dependent leaves the map when it is found, so replies that refer to each other
  // in a circle come to an end.
  for (size_t i = 0; i < found.size(); ++i) {
    while (auto dependent = dependents.extract(found[i].obj().Identity()))
      found.push_back(dependent.mapped());
  }
  return found;
}

void RemoveFromForm(const Annot& widget) {
  // Read before the widget is detached, which may cut its way up to the ancestors.
  const std::vector<Obj> fields = Lineage(widget.obj());
  TheWidgetHooks().detach(widget);
  for (const Obj& field : fields) {
    // A field with kids left still serves other widgets, so its value stays, and so do those of
    // the fields after it.
    if (field["Kids"].size() > 0) break;
    for (const char* key : {"V", "DV", "RV", "Opt", "TU"}) field.Erase(key);
  }
  // It has a copy of every value.
  if (const Obj form = widget.document().Catalog()["AcroForm"]; form["XFA"]) form.Erase("XFA");
}

// Actions, the structure tree and the order of calculation may still refer to it.
void Empty(const Annot& annot) {
  for (const auto& [key, value] : annot.obj().Entries()) {
    if (key != "Type" && key != "Subtype" && key != "Rect") annot.obj().Erase(key);
  }
  // Set last, because the loop also erases the entry that holds the flags.
  annot.SetFlag(AnnotFlag::kHidden, true);
}

// Refers to the losses and annotations of the caller, which must outlive it. A node is affected if
// it had lost content, and gone if what it refers to no longer exists; gone nodes are taken out of
// the kids of their element.
class StructureRedactor {
 public:
  StructureRedactor(const std::map<int, Losses>& losses, const std::set<int>& annots)
      : m_losses(losses), m_annots(annots) {}

  void Redact(const Obj& root) {
    // Both passes count on parents standing before their kids: forwards, a page is handed down to
    // kids that have none yet, and backwards, every kid has been judged before its parent asks.
    const std::vector<Obj> nodes = Descendants(root["K"], "K");
    // The parent tree comes first, so that a page named by the node itself overrides it.
    NotePagesByParentTree(root);
    // Some files name the page only at an ancestor.
    for (const Obj& node : nodes) {
      if (node["Pg"]) m_pages[node.Identity()] = node["Pg"].number();
      for (const Obj& kid : OneOrMany(node["K"])) {
        if (kid.IsDict()) m_pages.try_emplace(kid.Identity(), m_pages[node.Identity()]);
      }
    }
    for (auto node = nodes.rbegin(); node != nodes.rend(); ++node) {
      // A node with kids is handled as a structure element, and another as a reference.
      if ((*node)["K"] ? RedactElement(*node) : RedactReference(*node)) m_affected.insert(node->Identity());
    }
  }

 private:
  // For elements that do not name their page (ISO 32000-1, 14.7.4.4).
  void NotePagesByParentTree(const Obj& root) {
    for (const auto& [number, losses] : m_losses) {
      const Obj key = root.document().Object(number)["StructParents"];
      if (!key.IsNumber()) continue;
      for (const Obj& element : OneOrMany(NumberTree(root["ParentTree"]).Get(key.AsInt()))) {
        if (element.IsDict()) m_pages[element.Identity()] = number;
      }
    }
  }

  // Else by what a reference leads to.
  void NotePageByTarget(const Obj& reference, int target) {
    // This creates a 0 where no page was noted. A page that is known already is not replaced.
    int& page = m_pages[reference.Identity()];
    for (const auto& [number, losses] : m_losses) {
      if (page == 0 && losses.successors.contains(target)) page = number;
    }
  }

  const Losses* LossesAt(const Obj& node) {
    // A node whose page is unknown reads as 0 here, which is no valid object number for a page, so
    // it finds no losses.
    const auto found = m_losses.find(m_pages[node.Identity()]);
    return found == m_losses.end() ? nullptr : &found->second;
  }

  // Every stream numbers its marked content by itself, so an identifier counts only together with
  // the object that holds it. A `holder` of 0 means the page: identifier 3 of an element on page
  // object 12 is looked up as {12, 3}.
  bool HasLost(const Obj& node, int holder, const Obj& identifier) {
    const Losses* losses = LossesAt(node);
    return losses && identifier.IsNumber() &&
           losses->identifiers.contains({holder ? holder : m_pages[node.Identity()], identifier.AsInt()});
  }

  // Each returns whether the node had lost content.
  bool RedactElement(const Obj& element) {
    const Obj kids = element["K"];
    const bool is_affected = std::ranges::any_of(OneOrMany(kids), [&](const Obj& kid) {
      return kid.IsDict() ? m_affected.contains(kid.Identity()) : HasLost(element, 0, kid);
    });
    if (!is_affected) return false;
    for (const char* key : kReplacementTextKeys) element.Erase(key);
    const auto is_gone = [&](const Obj& kid) { return kid.IsDict() && m_gone.contains(kid.Identity()); };
    // A single kid may stand in `K` without an array, and then the entry itself has to go.
    is_gone(kids) ? element.Erase("K") : EraseItemsIf(kids, is_gone);
    return true;
  }

  bool RedactReference(const Obj& reference) {
    const char* key = reference["Obj"] ? "Obj" : "Stm";
    NotePageByTarget(reference, reference[key].number());
    const Losses* losses = LossesAt(reference);
    // The page's own content needs no mention, which would keep the old stream in the file.
    if (losses && losses->contents.contains(reference["Stm"].number())) reference.Erase("Stm");
    // Read again, as `Stm` may just have been erased. HasLost takes a target of 0 for the page's
    // own content.
    const int target = reference[key].number();
    const bool has_lost = HasLost(reference, target, reference["MCID"]);
    // A successor that exists is the copy now in use, and the reference is moved to it. If it
    // names no marked content, it means the whole object, which has changed, so the node counts as
    // affected.
    if (losses && losses->successors.contains(target) && losses->successors.at(target)) {
      reference.Put(key, losses->successors.at(target));
      return has_lost || !reference["MCID"];
    }
    // A target listed without a copy has been dropped. The stream of an annotation is gone with
    // its owner, even if it is not listed itself.
    const bool is_gone = (losses && losses->successors.contains(target)) || m_annots.contains(target) ||
                         m_annots.contains(reference["StmOwn"].number());
    if (is_gone) m_gone.insert(reference.Identity());
    return has_lost || is_gone;
  }

  const std::map<int, Losses>& m_losses;
  const std::set<int>& m_annots;
  // All by the identity of a node.
  std::map<uintptr_t, int> m_pages;
  std::set<uintptr_t> m_affected, m_gone;
};

}  // namespace

std::set<int> RedactAnnots(const Page& page, const Area& area) {
  const std::vector<Annot> annots = AnnotsIn(page, area);
  RemoveAnnots(page, annots);
  std::set<int> numbers;
  for (const Annot& annot : annots) {
    // This has to come before the emptying, which erases the link to the parent fields.
    if (annot.type() == AnnotType::kWidget) RemoveFromForm(annot);
    Empty(annot);
    // Structure references are matched by object number, which a direct object does not have.
    if (annot.obj().IsIndirect()) numbers.insert(annot.obj().number());
  }
  return numbers;
}

void RedactStructure(Document& document, const std::map<int, Losses>& losses, const std::set<int>& annots) {
  if (const Obj root = document.Catalog()["StructTreeRoot"]) StructureRedactor(losses, annots).Redact(root);
}

}  // namespace corvex
