/*
 * Reads and edits the structure tree, whose nodes are thin views of PDF dictionaries: /K leads
 * down to the kids and /P up to the parent. The views keep no state of their own, so each call
 * reads the dictionaries afresh. Insert moves elements and must keep both directions in step,
 * while AddContent adds marked content as a kid. Page and root are found by climbing the /P chain.
 */
#include "structure/structtree.h"

#include "content/element.h"
#include "sdf/document.h"
#include "sdf/walk.h"
#include "structure/parenttree.h"

namespace corvex {
namespace {

StructElement ElementOrNone(const Obj& obj) {
  // The parent of a top element is the root, which has no /S and so becomes a view without an
  // object.
  const StructElement element(obj);
  return element.IsValid() ? element : StructElement();
}

// Only indirect objects can be pointed to from both sides.
void RequireLinkable(const Obj& node) {
  Require(node.IsDict() && node.IsIndirect(), "A node of the structure tree must be an indirect dictionary");
}

}  // namespace

StructElement StructContent::Parent() const {
  return ElementOrNone(m_parent);
}

StructContent::Type StructContent::type() const {
  // The kind is judged by the entries present, not by /Type: a bare number first, then /MCID, then
  // /Obj.
  if (m_item.IsNumber()) return Type::kMcid;
  if (m_item["MCID"].IsNumber()) return Type::kMarkedContentReference;
  return Referenced() ? Type::kObjectReference : Type::kUnknown;
}

int StructContent::Mcid() const {
  return m_item.AsInt(m_item["MCID"].AsInt(-1));
}

Page StructContent::GetPage() const {
  // An item's own page goes before that of its element.
  return m_item["Pg"].IsDict() ? Page(m_item["Pg"]) : Parent().GetPage();
}

Obj StructContent::Stream() const {
  if (m_item["Stm"]) return m_item["Stm"];
  // Without /Stm the content lies in a stream of the page itself, found by its identifier.
  return Mcid() < 0 ? Obj() : StreamWithMcid(GetPage(), Mcid());
}

Obj StructContent::StreamOwner() const {
  return m_item["Stm"] || Mcid() < 0 ? m_item["StmOwn"] : GetPage().obj();
}

size_t StructNode::KidCount() const {
  // /K may be an array, a lone kid or missing, which counts as its size, 1 or 0.
  const Obj kids = obj()["K"];
  return kids.IsArray() ? kids.size() : kids ? 1 : 0;
}

Obj StructNode::KidAt(int index) const {
  CheckedIndex(index, KidCount(), "Kid");
  const Obj kids = obj()["K"];
  return kids.IsArray() ? kids.At(index) : kids;
}

StructElement StructNode::ElementAt(int index) const {
  const StructElement kid(KidAt(index));
  Require(kid.IsValid(), "Kid ", index, " is not a structure element");
  return kid;
}

void StructNode::Insert(const StructElement& kid, int before) const {
  Require(kid.IsValid(), "The kid is not a structure element");
  RequireLinkable(obj());
  RequireLinkable(kid.obj());
  Require(&kid.document() == &document(), "The structure element belongs to another document");
  // Putting a node below one of its own descendants would close a loop in the /P chain.
  Require(!std::ranges::count(Lineage(obj(), "P"), kid.obj()),
          "A structure element cannot be put within itself");

  const StructNode former(kid.obj()["P"]);
  // Within the same parent, removal shifts the later kids down by one. Moving A before 2 in A B C
  // turns 2 into 1, and B A C results, with A still before C. A negative position stays as it is,
  // since cmp_less respects the sign.
  if (former == *this) {
    const std::optional<size_t> place = obj()["K"].IndexOf(kid.obj());
    if (place && std::cmp_less(*place, before)) --before;
  }
  // Removal has to come first: it erases every entry equal to the kid, and under the same parent
  // that would include the new one.
  former.RemoveKid(kid.obj());
  InsertKid(kid, before);
  kid.obj().Put("P", obj());
}

void StructNode::InsertKid(const Value& kid, int before) const {
  Obj kids = obj()["K"];
  // A lone kid is wrapped in an array so that there is a list to insert into. `kids` then takes
  // what Put returns, so that Insert changes the array held by the dictionary.
  if (!kids.IsArray()) kids = obj().Put("K", kids ? Array{kids} : Array());
  kids.Insert(before < 0 ? kids.size() : std::min<size_t>(before, kids.size()), kid);
}

void StructNode::RemoveKid(const Obj& kid) const {
  if (obj()["K"] == kid) obj().Erase("K");
  EraseItemsIf(obj()["K"], [&](const Obj& each) { return each == kid; });
}

StructTree StructTree::Of(Document& document) {
  const Obj root = document.Catalog()["StructTreeRoot"];
  return StructTree(root.IsDict() ? root : Obj());
}

StructTree StructTree::Ensure(Document& document) {
  if (const StructTree tree = Of(document); tree.obj()) return tree;
  const Obj catalog = document.Catalog();
  catalog.EnsureDict("MarkInfo").Put("Marked", true);
  // The root must be indirect, or RequireLinkable would refuse to put elements under it.
  return StructTree(
      catalog.Put("StructTreeRoot", document.NewIndirect(Dict{{"Type", Name("StructTreeRoot")}})));
}

StructElement StructElement::Create(Document& document, std::string_view type) {
  Require(!type.empty(), "A structure element needs a type");
  return StructElement(document.NewIndirect(Dict{{"Type", Name("StructElem")}, {"S", Name(type)}}));
}

StructElement StructElement::Owning(const Element& element) {
  // An object that belongs to an element as a whole is tried first, then the marked content around
  // it.
  const StructElement whole = ElementOrNone(StructParentOf(element.object));
  return whole.IsValid() ? whole : ElementOrNone(StructParentOf(element.id.holder, element.id.mcid));
}

StructElement StructElement::Parent() const {
  return ElementOrNone(obj()["P"]);
}

StructTree StructElement::Root() const {
  const std::vector<Obj> lineage = Lineage(obj(), "P");
  // An element whose chain does not end at a root, such as one just created, gets the document's
  // tree instead.
  const bool is_rooted = !lineage.empty() && lineage.back()["Type"].IsName("StructTreeRoot");
  return is_rooted ? StructTree(lineage.back()) : StructTree::Of(document());
}

// The standard does not let /Pg be inherited, but files rely on it.
Page StructElement::GetPage() const {
  for (const Obj& node : Lineage(obj(), "P")) {
    if (node["Pg"].IsDict()) return Page(node["Pg"]);
  }
  return {};
}

bool StructElement::IsContentAt(int index) const {
  const Obj kid = KidAt(index);
  // Whatever is neither null nor an element counts as content, even if its type is kUnknown.
  return kid && !StructElement(kid).IsValid();
}

StructContent StructElement::ContentAt(int index) const {
  Require(IsContentAt(index), "Kid ", index, " is not a content item");
  return {KidAt(index), obj()};
}

int StructElement::AddContent(const Page& page, int before) const {
  Require(IsValid(), "The object is not a structure element");
  RequireLinkable(obj());
  Require(page.IsValid() && page.obj().IsIndirect(), "The page is not valid");
  Require(&page.document() == &document(), "The page belongs to another document");

  const int mcid = NewMcid(StructTree::Ensure(document()).obj(), page, obj());
  // The first kid settles the element's page, so that content there can be a bare number. Later
  // content on another page needs a dictionary that names its own page; only the element's own /Pg
  // is compared, not an inherited one.
  if (KidCount() == 0) obj().Put("Pg", page);
  if (obj()["Pg"] == page.obj()) {
    InsertKid(mcid, before);
  } else {
    InsertKid(Dict{{"Type", Name("MCR")}, {"Pg", page}, {"MCID", mcid}}, before);
  }
  return mcid;
}

}  // namespace corvex
