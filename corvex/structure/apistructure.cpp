/*
 * Offers the structure tree, its elements, maps, attributes and content items as flat C functions.
 * Each function passes its arguments and a callable, an entry or a test to one of the Serve
 * helpers, and the Marshal specializations here translate between the flat records and the C++
 * classes. The parameter type of a callable therefore matters: StructElement accepts a record that
 * names no object, while Existing refuses it. Results go to the caller's pointer, and the return
 * value is left for the exception.
 */
#include "content/clientelement.h"
#include "corvex/structure.h"
#include "sdf/entry.h"
#include "sdf/serve.h"
#include "structure/structtree.h"

namespace corvex {
namespace {

// For what has no answer where the record names no element.
struct Existing : StructElement {
  using StructElement::StructElement;
};

}  // namespace

template <>
struct Marshal<StructElement> {
  // A record without an object becomes an empty element and not an error, which leaves the
  // decision to the callable.
  static StructElement From(const VLM_SElement& record) {
    if (record.k) ResolveResource(record.k);
    return record.obj ? StructElement(FromFlat<Obj>(record.obj)) : StructElement();
  }
  // Writes obj alone; the record's k is not touched here.
  static void To(VLM_SElement& out, const StructElement& element) { ToFlat(out.obj, element.obj()); }
};

template <>
struct Marshal<Existing> {
  // The test has to come first, because the conversion that it guards turns a null obj into an
  // empty element without complaint.
  static Existing From(const VLM_SElement& record) {
    Require(record.obj, "The record names no structure element");
    return Existing(Marshal<StructElement>::From(record).obj());
  }
};

template <>
struct Marshal<StructContent> {
  // A content item travels with its parent: the first handle is the item's object and the second
  // the parent's. To writes them in the same places, so a record that was handed out can be handed
  // in again.
  static StructContent From(const VLM_ContentItem& record) {
    return {FromFlat<Obj>(record.o), FromFlat<Obj>(record.p)};
  }
  static void To(VLM_ContentItem& out, const StructContent& content) {
    ToFlat(out.o, content.obj());
    ToFlat(out.p, content.Parent().obj());
  }
};

}  // namespace corvex

using namespace corvex;

namespace {

// Shared by the Has and Get functions, so that both look under the same key.
constexpr TextEntry kTitle{"T"}, kActualText{"ActualText"}, kAlt{"Alt"};

// This is all that validity means for trees, role maps and class maps; the entries of the
// dictionary are not looked at.
bool IsDict(const Obj& obj) {
  return obj.IsDict();
}

// Asks for a string, not just for the key: an Alt entry that holds a number counts as absent. A
// record without an element is an error here, not a false.
VLM_Exception ServeHas(VLM_Bool* result, const TextEntry& entry, const VLM_SElement* e) {
  return Serve(
      result, [&](const Existing& element) { return entry.path.Find(element.obj()).IsString(); }, e);
}

int AddContent(const StructElement& element, const Document& document, const Page& page, int before) {
  // Compares addresses, so both handles must lead to the same Document. The test stands before the
  // call that changes the structure.
  Require(&page.document() == &document, "The page belongs to another document");
  return element.AddContent(page, before);
}

}  // namespace

VLM_Exception VLM_PDFDocGetStructTree(VLM_PDFDoc doc, VLM_STree* result) {
  return Serve(result, &StructTree::Of, doc);
}

// Creating, copying and getting the SDF object are all the same ServeCast between handle types,
// for trees as for role maps, class maps and attribute objects. Whether struct_dict is a
// dictionary is not tested in this function; VLM_STreeIsValid answers that.
VLM_Exception VLM_STreeCreate(VLM_Obj struct_dict, VLM_STree* result) {
  return ServeCast(result, struct_dict);
}

VLM_Exception VLM_STreeCreateFromPDFDoc(VLM_PDFDoc doc, VLM_STree* result) {
  return Serve(result, &StructTree::Ensure, doc);
}

// There is no result, so the callable comes first. The kid is taken as a StructElement, which
// leaves the treatment of an empty one to Insert.
VLM_Exception VLM_STreeInsert(VLM_STree tree, VLM_SElement* kid, int32_t insert_before) {
  return Serve(
      [](const StructTree& root, const StructElement& element, int before) { root.Insert(element, before); },
      tree, kid, insert_before);
}

VLM_Exception VLM_STreeCopy(VLM_STree c, VLM_STree* result) {
  return ServeCast(result, c);
}

VLM_Exception VLM_STreeIsValid(VLM_STree tree, VLM_Bool* result) {
  return ServeTest(result, IsDict, tree);
}

VLM_Exception VLM_STreeGetNumKids(VLM_STree tree, int32_t* result) {
  return Serve(result, &StructNode::KidCount, tree);
}

// The index is passed on as it came, so its range is a matter for ElementAt.
VLM_Exception VLM_STreeGetKid(VLM_STree tree, int32_t index, VLM_SElement* result) {
  return Serve(result, &StructNode::ElementAt, tree, index);
}

VLM_Exception VLM_STreeGetRoleMap(VLM_STree tree, VLM_RoleMap* result) {
  return ServeGet(result, ObjEntry{"RoleMap"}, tree);
}

VLM_Exception VLM_STreeGetClassMap(VLM_STree tree, VLM_ClassMap* result) {
  return ServeGet(result, ObjEntry{"ClassMap"}, tree);
}

VLM_Exception VLM_STreeGetSDFObj(VLM_STree tree, VLM_Obj* result) {
  return ServeCast(result, tree);
}

VLM_Exception VLM_RoleMapCreate(VLM_Obj dict, VLM_RoleMap* result) {
  return ServeCast(result, dict);
}

VLM_Exception VLM_RoleMapCopy(VLM_RoleMap p, VLM_RoleMap* result) {
  return ServeCast(result, p);
}

VLM_Exception VLM_RoleMapIsValid(VLM_RoleMap map, VLM_Bool* result) {
  return ServeTest(result, IsDict, map);
}

VLM_Exception VLM_RoleMapGetDirectMap(VLM_RoleMap map, const char* type, const char** result) {
  return Serve(
      result,
      [](const std::optional<Obj>& roles, const std::string& name) {
        // Takes a single step and does not follow chains: if Heading maps to Title and Title to
        // H1, asking for Heading gives Title. Without a map, the lookup is made in an empty
        // object.
        return roles.value_or(Obj())[name].AsName();
      },
      map, type);
}

VLM_Exception VLM_RoleMapGetSDFObj(VLM_RoleMap map, VLM_Obj* result) {
  return ServeCast(result, map);
}

VLM_Exception VLM_ClassMapCreate(VLM_Obj dict, VLM_ClassMap* result) {
  return ServeCast(result, dict);
}

VLM_Exception VLM_ClassMapCopy(VLM_ClassMap p, VLM_ClassMap* result) {
  return ServeCast(result, p);
}

VLM_Exception VLM_ClassMapIsValid(VLM_ClassMap map, VLM_Bool* result) {
  return ServeTest(result, IsDict, map);
}

VLM_Exception VLM_ClassMapGetSDFObj(VLM_ClassMap map, VLM_Obj* result) {
  return ServeCast(result, map);
}

VLM_Exception VLM_AttrObjCreate(VLM_Obj dict, VLM_AttrObj* result) {
  return ServeCast(result, dict);
}

VLM_Exception VLM_AttrObjCopy(VLM_AttrObj a, VLM_AttrObj* result) {
  return ServeCast(result, a);
}

VLM_Exception VLM_AttrObjGetOwner(VLM_AttrObj obj, const char** result) {
  return ServeGet(result, NameEntry{"O"}, obj);
}

VLM_Exception VLM_AttrObjGetSDFObj(VLM_AttrObj obj, VLM_Obj* result) {
  return ServeCast(result, obj);
}

VLM_Exception VLM_ElementGetParentStructElement(VLM_Element e, VLM_SElement* result) {
  return Serve(result, &StructElement::Owning, e);
}

VLM_Exception VLM_SElementCreate(VLM_Obj dict, VLM_SElement* result) {
  // An absent dictionary gives an empty element instead of an error. Functions that take Existing
  // refuse a record that names no object.
  return Serve(
      result, [](const std::optional<Obj>& obj) { return StructElement(obj.value_or(Obj())); }, dict);
}

VLM_Exception VLM_SElementCreateFromPDFDoc(VLM_PDFDoc doc, const char* struct_type, VLM_SElement* result) {
  return Serve(result, &StructElement::Create, doc, struct_type);
}

VLM_Exception VLM_SElementInsert(VLM_SElement* e, VLM_SElement* kid, int32_t insert_before) {
  return Serve([](const StructElement& parent, const StructElement& element,
                  int before) { parent.Insert(element, before); },
               e, kid, insert_before);
}

VLM_Exception VLM_SElementCreateContentItem(VLM_SElement* e, VLM_PDFDoc doc, VLM_Page page,
                                            int32_t insert_before, int32_t* result) {
  return Serve(result, AddContent, e, doc, page, insert_before);
}

VLM_Exception VLM_SElementIsValid(const VLM_SElement* e, VLM_Bool* result) {
  // The optional lets an absent record answer false, where a plain element would have to exist
  // before it could be asked.
  return Serve(
      result, [](const std::optional<StructElement>& element) { return element && element->IsValid(); }, e);
}

VLM_Exception VLM_SElementGetType(const VLM_SElement* e, const char** result) {
  // Naming Existing selects the strict conversion, so a record without an element fails with a
  // message of its own.
  return ServeGet<Existing>(result, NameEntry{"S"}, e);
}

VLM_Exception VLM_SElementGetNumKids(const VLM_SElement* e, int32_t* result) {
  // A pointer to KidCount would have StructNode as its class, even if written through Existing,
  // and the strict conversion would be lost. The lambda's parameter keeps it; the same holds for
  // ElementAt and Parent below.
  return Serve(
      result, [](const Existing& element) { return element.KidCount(); }, e);
}

// Elements and content items share one numbering among the kids, so this tells which of the two
// getters below suits an index.
VLM_Exception VLM_SElementIsContentItem(const VLM_SElement* e, int32_t index, VLM_Bool* result) {
  return Serve(result, &StructElement::IsContentAt, e, index);
}

VLM_Exception VLM_SElementGetAsContentItem(const VLM_SElement* e, int32_t index, VLM_ContentItem* result) {
  return Serve(result, &StructElement::ContentAt, e, index);
}

VLM_Exception VLM_SElementGetAsStructElem(const VLM_SElement* e, int32_t index, VLM_SElement* result) {
  return Serve(
      result, [](const Existing& element, int at) { return element.ElementAt(at); }, e, index);
}

VLM_Exception VLM_SElementGetParent(const VLM_SElement* e, VLM_SElement* result) {
  return Serve(
      result, [](const Existing& element) { return element.Parent(); }, e);
}

VLM_Exception VLM_SElementGetStructTreeRoot(const VLM_SElement* e, VLM_STree* result) {
  return Serve(result, &StructElement::Root, e);
}

VLM_Exception VLM_SElementHasTitle(const VLM_SElement* e, VLM_Bool* result) {
  return ServeHas(result, kTitle, e);
}

VLM_Exception VLM_SElementGetTitle(const VLM_SElement* e, VLM_UString* result) {
  return ServeGet<Existing>(result, kTitle, e);
}

VLM_Exception VLM_SElementGetID(const VLM_SElement* e, VLM_Obj* result) {
  // Hands out the object itself and not a text, because the PDF standard makes an ID a byte
  // string.
  return ServeGet<Existing>(result, ObjEntry{"ID"}, e);
}

VLM_Exception VLM_SElementHasActualText(const VLM_SElement* e, VLM_Bool* result) {
  return ServeHas(result, kActualText, e);
}

VLM_Exception VLM_SElementGetActualText(const VLM_SElement* e, VLM_UString* result) {
  return ServeGet<Existing>(result, kActualText, e);
}

VLM_Exception VLM_SElementHasAlt(const VLM_SElement* e, VLM_Bool* result) {
  return ServeHas(result, kAlt, e);
}

VLM_Exception VLM_SElementGetAlt(const VLM_SElement* e, VLM_UString* result) {
  return ServeGet<Existing>(result, kAlt, e);
}

VLM_Exception VLM_SElementGetSDFObj(const VLM_SElement* e, VLM_Obj* result) {
  // Takes StructElement and not Existing, so a record without an object is answered with an empty
  // object.
  return Serve(
      result, [](const StructElement& element) { return element.obj(); }, e);
}

VLM_Exception VLM_ContentItemCopy(const VLM_ContentItem* c, VLM_ContentItem* result) {
  // The copy is made by converting the record to a StructContent and back, so it carries the
  // item's object and its parent, nothing else.
  return Serve(
      result, [](const StructContent& content) { return content; }, c);
}

VLM_Exception VLM_ContentItemGetType(const VLM_ContentItem* item, int32_t* result) {
  return Serve(result, &StructContent::type, item);
}

VLM_Exception VLM_ContentItemGetParent(VLM_ContentItem* item, VLM_SElement* result) {
  return Serve(result, &StructContent::Parent, item);
}

VLM_Exception VLM_ContentItemGetPage(VLM_ContentItem* item, VLM_Page* result) {
  return Serve(result, &StructContent::GetPage, item);
}

VLM_Exception VLM_ContentItemGetSDFObj(const VLM_ContentItem* item, VLM_Obj* result) {
  return Serve(result, &StructContent::obj, item);
}

// An MCID is unique only within its content stream, so callers need the page or the containing
// stream along with it.
VLM_Exception VLM_ContentItemGetMCID(const VLM_ContentItem* item, int32_t* result) {
  return Serve(result, &StructContent::Mcid, item);
}

VLM_Exception VLM_ContentItemGetContainingStm(const VLM_ContentItem* item, VLM_Obj* result) {
  return Serve(result, &StructContent::Stream, item);
}

VLM_Exception VLM_ContentItemGetStmOwner(const VLM_ContentItem* item, VLM_Obj* result) {
  return Serve(result, &StructContent::StreamOwner, item);
}

// By the PDF standard an item stands either for marked content, known by its MCID, or for a whole
// object such as an annotation. The item's type tells whether to ask for this or for the MCID.
VLM_Exception VLM_ContentItemGetRefObj(const VLM_ContentItem* item, VLM_Obj* result) {
  return Serve(result, &StructContent::Referenced, item);
}
