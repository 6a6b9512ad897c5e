/*
 * Reads and edits a document's outline, a tree of dictionaries joined by /Parent, /Prev, /Next,
 * /First and /Last. Reading steps go through Follow to the document's OutlineLinks, which walks
 * the tree by /First and /Next and answers with links that agree with that walk. The first
 * structural edit has OutlineLinks write those links and counts into the objects, and from then on
 * reads take the objects' own entries. So such an edit must call BeginEdit before it reads a link,
 * and must keep /Count right through AddLines.
 */
#include "pdf/bookmark.h"

#include <unordered_map>
#include <unordered_set>

#include "sdf/document.h"
#include "sdf/walk.h"

namespace corvex {
namespace {

Obj RootOf(Document& document) {
  return document.Catalog()["Outlines"];
}

bool IsRoot(const Obj& node) {
  return node == RootOf(node.document());
}

// /Count 0 on an item without children remembers that it is to be open.
bool IsOpenNode(const Obj& node) {
  // A missing /Count reads as -1 and so as closed. The root is open whatever its /Count says.
  return IsRoot(node) || node["Count"].AsInt(-1) >= 0;
}

// The lines that an item takes up when its parent is open.
int64_t LinesOf(const Obj& item) {
  // An open item with /Count 3 takes 4 lines; a closed one with -3 takes only its own.
  return 1 + int64_t{std::max(item["Count"].AsInt(), 0)};
}

void PutLink(const Obj& node, Key key, const Obj& target) {
  // Writing only on a difference leaves objects that are already right unmodified.
  if (node[key] != target) node.Put(key, target);
}

// The links of a document's outline as they ought to be: a tree, by /First and /Next.
class OutlineLinks final : public Attachment {
 public:
  struct Node {
    Obj self, parent, prev, next, first, last;
  };

  explicit OutlineLinks(Document& document) : m_document(document) {}

  // Only notes that the links are out of date; the next Follow reads them again. The numbers
  // watched are those of the catalog and the items read.
  void WillChange(int number) override { m_stale = m_stale || m_numbers.contains(number); }

  Obj Follow(const Obj& item, Key key, Obj Node::*link) {
    if (m_stale && !m_mended) Read();
    const auto found = m_places.find(item.Identity());
    // An item outside the tree that was read answers with its own entry. After Mend this holds for
    // all items, as m_places is then empty.
    const Obj target = found == m_places.end() ? item[key] : m_nodes[found->second].*link;
    return target.IsDict() ? target : Obj();
  }

  // From here on the objects themselves are right.
  void Mend() {
    if (m_mended) return;
    Read();
    std::vector<int64_t> lines(m_nodes.size());
    // Going backwards meets children before their parents, so lines[i] is complete when node i is
    // reached. An item with a childless child and an open child of /Count 3 has 1 + 4 = 5 lines:
    // /Count 5 if open, -5 if closed.
    for (size_t i = m_nodes.size(); i-- > 0;) {
      const Node& node = m_nodes[i];
      PutLink(node.self, "First", node.first);
      PutLink(node.self, "Last", node.last);
      const int64_t count = IsOpenNode(node.self) ? lines[i] : -lines[i];
      if (node.self["Count"].AsInt() != count) node.self.Put("Count", count);
      // The root has no parent or siblings, and looking up its parent would throw.
      if (i == 0) break;
      PutLink(node.self, "Parent", node.parent);
      PutLink(node.self, "Prev", node.prev);
      PutLink(node.self, "Next", node.next);
      // LinesOf reads the /Count written just above, so this must come after it.
      lines[m_places.at(node.parent.Identity())] += LinesOf(node.self);
    }
    Clear();
    m_mended = true;
  }

 private:
  void Clear() {
    m_nodes.clear();
    m_places.clear();
    m_numbers.clear();
  }

  bool Enter(const Node& node) {
    // The first place where an item is reached wins. A second arrival is refused, which ends the
    // walk on a loop.
    if (!node.self.IsDict() || !m_places.emplace(node.self.Identity(), m_nodes.size()).second) return false;
    m_numbers.insert(node.self.number());
    m_nodes.push_back(node);
    return true;
  }

  void Read() {
    Clear();
    // The catalog is watched too, because a change to it may replace the root.
    m_numbers.insert(m_document.Catalog().number());
    Enter({RootOf(m_document)});
    for (size_t i = 0; i < m_nodes.size(); ++i) {
      // A copy, since Enter may reallocate m_nodes and leave a reference dangling.
      const Obj parent = m_nodes[i].self;
      // Siblings are appended one after another, so the entry before the newest is the previous
      // sibling. For children A and B, A becomes first and last; then B enters with A as prev, A
      // gets B as next, and B becomes last.
      for (Obj item = parent["First"]; Enter({item, parent, m_nodes[i].last}); item = item["Next"]) {
        (m_nodes[i].first ? m_nodes[m_nodes.size() - 2].next : m_nodes[i].first) = item;
        m_nodes[i].last = item;
      }
    }
    m_stale = false;
  }

  Document& m_document;
  std::vector<Node> m_nodes;  // Parents before their children.
  std::unordered_map<uintptr_t, size_t> m_places;
  std::unordered_set<int> m_numbers;
  // Starting stale makes the first Follow read the outline. Once m_mended is set it stays set.
  bool m_stale = true, m_mended = false;
};

Bookmark Follow(const Obj& item, Key key, Obj OutlineLinks::Node::*link) {
  if (!item.IsDict()) return {};
  return Bookmark(item.document().Attached<OutlineLinks>().Follow(item, key, link));
}

void BeginEdit(const Bookmark& item) {
  Require(item.obj().IsDict() && item.obj().IsIndirect(), "The object is not a bookmark");
  item.document().Attached<OutlineLinks>().Mend();
}

// Tells `parent`, and each ancestor that shows it, of lines that came or went beneath it.
void AddLines(const Obj& parent, int64_t lines) {
  for (const Obj& node : Lineage(parent)) {
    // Openness is taken from the old /Count, before the new one is written.
    const bool open = IsOpenNode(node);
    const int64_t count = node["Count"].AsInt() + (open ? lines : -lines);
    // Two more lines turn 3 into 5, or -3 into -5 on a closed node, where the walk stops because
    // its ancestors do not show them. A count that comes to 0 is erased, so an item that loses its
    // last child reads as closed.
    count == 0 ? node.Erase("Count") : void(node.Put("Count", count));
    if (!open) return;
  }
}

// Takes `item` from its place, once it is certain that it can go beneath `parent`.
void Detach(const Bookmark& item, const Obj& parent) {
  BeginEdit(item);
  Require(&item.document() == &parent.document(), "The bookmark belongs to another document");
  // The lineage includes the parent itself, so an item is refused both beneath itself and beneath
  // its descendants. The checks precede Unlink, so a refused item keeps its place.
  Require(!IsRoot(item.obj()) && std::ranges::count(Lineage(parent), item.obj()) == 0,
          "A bookmark cannot be linked beneath itself");
  item.Unlink();
}

void LinkBetween(const Obj& item, const Obj& parent, const Obj& prev, const Obj& next) {
  item.Put("Parent", parent);
  item.Put("Prev", prev);
  item.Put("Next", next);
  // Without a neighbour on one side, the item becomes the parent's first or last child.
  prev ? prev.Put("Next", item) : parent.Put("First", item);
  next ? next.Put("Prev", item) : parent.Put("Last", item);
  AddLines(parent, LinesOf(item));
}

// Detaches `item` to become a sibling of `anchor`, and returns their parent.
Obj DetachBeside(const Bookmark& item, const Bookmark& anchor) {
  BeginEdit(anchor);
  const Obj parent = anchor.obj()["Parent"];
  Require(parent.IsDict(), "A bookmark needs a place in the outline before it can have siblings");
  Require(item != anchor, "A bookmark cannot be linked beside itself");
  Detach(item, parent);
  return parent;
}

}  // namespace

Bookmark Bookmark::Create(Document& document, std::string_view title) {
  return Bookmark(document.NewIndirect(Dict{{"Title", Text(title)}}));
}

Bookmark Bookmark::First(Document& document) {
  return Bookmark(RootOf(document)).FirstChild();
}

void Bookmark::AddRoot(Document& document, const Bookmark& item) {
  const Obj root = RootOf(document);
  // The root has to be an indirect object before items can be linked to it. A direct dictionary is
  // moved into a new object with its content, and a missing one is created.
  if (!root.IsDict() || !root.IsIndirect()) {
    const Value content = root.IsDict() ? Value(root) : Dict{{"Type", Name("Outlines")}};
    document.Catalog().Put("Outlines", document.NewIndirect(content));
  }
  // The root is looked up again, since the one read above may have been replaced.
  Bookmark(RootOf(document)).AddChild(item);
}

bool Bookmark::IsValid() const {
  return obj().IsDict() && (obj()["Title"] || (!obj()["Type"] && obj()["Parent"]));
}

Bookmark Bookmark::Next() const {
  return Follow(obj(), "Next", &OutlineLinks::Node::next);
}

Bookmark Bookmark::Prev() const {
  return Follow(obj(), "Prev", &OutlineLinks::Node::prev);
}

Bookmark Bookmark::FirstChild() const {
  return Follow(obj(), "First", &OutlineLinks::Node::first);
}

Bookmark Bookmark::LastChild() const {
  return Follow(obj(), "Last", &OutlineLinks::Node::last);
}

Bookmark Bookmark::Parent() const {
  const Bookmark parent = Follow(obj(), "Parent", &OutlineLinks::Node::parent);
  return parent.obj() && !IsRoot(parent.obj()) ? parent : Bookmark();
}

std::vector<Bookmark> Bookmark::Onwards() const {
  std::vector<Bookmark> items, pending{*this};
  std::unordered_set<uintptr_t> seen;
  while (!pending.empty()) {
    const Bookmark item = std::move(pending.back());
    pending.pop_back();
    if (!item.obj() || !seen.insert(item.obj().Identity()).second) continue;
    items.push_back(item);
    // The last one pushed is popped first, so an item's children come before its next sibling: for
    // A with child A1 and sibling B the order is A, A1, B.
    pending.insert(pending.end(), {item.Next(), item.FirstChild()});
  }
  return items;
}

Bookmark Bookmark::Find(std::string_view title) const {
  for (const Bookmark& item : Onwards()) {
    if (kTitle.Get(item.obj()) == title) return item;
  }
  return {};
}

int Bookmark::Indent() const {
  std::unordered_set<uintptr_t> seen;
  // Counts the item and its ancestors below the root, so a child of a top-level item gives 2 and
  // an empty view 0. The set also ends the climb if /Parent links form a loop.
  for (Bookmark item = *this; item.obj() && seen.insert(item.obj().Identity()).second;) item = item.Parent();
  return static_cast<int>(seen.size());
}

void Bookmark::AddChild(const Bookmark& item) const {
  BeginEdit(*this);
  Detach(item, obj());
  // /Last is read after Detach, because the item may itself have been the last child.
  LinkBetween(item.obj(), obj(), obj()["Last"], {});
}

void Bookmark::AddNext(const Bookmark& item) const {
  const Obj parent = DetachBeside(item, *this);
  // Reading /Next after the detaching matters when the item already follows this one: with A, B,
  // C, moving B after A first joins A to C, and B then goes between them.
  LinkBetween(item.obj(), parent, obj(), obj()["Next"]);
}

void Bookmark::AddPrev(const Bookmark& item) const {
  const Obj parent = DetachBeside(item, *this);
  LinkBetween(item.obj(), parent, obj()["Prev"], obj());
}

void Bookmark::Unlink() const {
  BeginEdit(*this);
  const Obj parent = obj()["Parent"], prev = obj()["Prev"], next = obj()["Next"];
  if (parent.IsDict()) {
    prev ? prev.Put("Next", next) : parent.Put("First", next);
    next ? next.Put("Prev", prev) : parent.Put("Last", prev);
    // The item's own children stay with it, so the parent loses the item's line and those shown
    // beneath it.
    AddLines(parent, -LinesOf(obj()));
  }
  for (const char* key : {"Parent", "Prev", "Next"}) obj().Erase(key);
}

void Bookmark::Delete() const {
  Require(IsValid(), "The object is not a bookmark");
  // Unlinking first erases /Next, so that Onwards yields this item and its descendants but not the
  // siblings that followed it.
  Unlink();
  for (const Bookmark& item : Onwards()) {
    if (item.obj().IsIndirect() && item.IsValid()) document().Replace(item.obj().number(), nullptr);
  }
}

bool Bookmark::IsOpen() const {
  return obj().IsDict() && IsOpenNode(obj());
}

void Bookmark::SetOpen(bool open) const {
  BeginEdit(*this);
  if (open == IsOpen() || IsRoot(obj())) return;
  // Opening an item with -3 gives 3 and adds 3 lines to its parent; closing it reverses both.
  // Widening before the negation avoids overflow at the smallest int.
  const int64_t count = -int64_t{OpenCount()};
  // Without children, open is stored as 0 and closed as no entry, which is how IsOpenNode tells
  // them apart.
  count == 0 && !open ? obj().Erase("Count") : void(obj().Put("Count", count));
  AddLines(obj()["Parent"], count);
}

std::array<double, 3> Bookmark::Rgb() const {
  const Obj color = obj()["C"];
  return {color.At(0).AsNumber(), color.At(1).AsNumber(), color.At(2).AsNumber()};
}

void Bookmark::SetRgb(double red, double green, double blue) const {
  const auto limited = [](double value) { return std::clamp(value, 0.0, 1.0); };
  obj().Put("C", Array{limited(red), limited(green), limited(blue)});
}

void Bookmark::RemoveAction() const {
  // An item can lead somewhere through either entry, so both must go.
  obj().Erase("A");
  obj().Erase("Dest");
}

}  // namespace corvex
