#include "corvex/bookmark.h"
#include "pdf/bookmark.h"
#include "sdf/serve.h"

using namespace corvex;

namespace {

template <void (Bookmark::*kAdd)(const Bookmark&) const>
Bookmark AddNew(const Bookmark& anchor, std::string_view title) {
  const Bookmark item = Bookmark::Create(anchor.document(), title);
  (anchor.*kAdd)(item);
  return item;
}

}  // namespace

VLM_Exception VLM_PDFDocGetFirstBookmark(VLM_PDFDoc doc, VLM_Bookmark* result) {
  return Serve(result, &Bookmark::First, doc);
}

VLM_Exception VLM_PDFDocAddRootBookmark(VLM_PDFDoc doc, VLM_Bookmark root_bookmark) {
  return Serve(&Bookmark::AddRoot, doc, root_bookmark);
}

VLM_Exception VLM_BookmarkCreate(VLM_PDFDoc in_doc, VLM_UString in_title, VLM_Bookmark* result) {
  return Serve(result, &Bookmark::Create, in_doc, in_title);
}

VLM_Exception VLM_BookmarkCreateFromObj(VLM_Obj in_bookmark_dict, VLM_Bookmark* result) {
  return ServeCast(result, in_bookmark_dict);
}

VLM_Exception VLM_BookmarkCopy(VLM_Bookmark in_bookmark, VLM_Bookmark* result) {
  return ServeCast(result, in_bookmark);
}

VLM_Exception VLM_BookmarkGetSDFObj(VLM_Bookmark bm, VLM_Obj* result) {
  return ServeCast(result, bm);
}

VLM_Exception VLM_BookmarkCompare(VLM_Bookmark bm, VLM_Bookmark in_bookmark, VLM_Bool* result) {
  return Serve(result, &IsSameObj, bm, in_bookmark);
}

VLM_Exception VLM_BookmarkIsValid(VLM_Bookmark bm, VLM_Bool* result) {
  return ServeTest(result, &Bookmark::IsValid, bm);
}

VLM_Exception VLM_BookmarkHasChildren(VLM_Bookmark bm, VLM_Bool* result) {
  return Serve(
      result, [](const Bookmark& item) { return item.FirstChild().obj().Exists(); }, bm);
}

VLM_Exception VLM_BookmarkGetNext(VLM_Bookmark bm, VLM_Bookmark* result) {
  return Serve(result, &Bookmark::Next, bm);
}

VLM_Exception VLM_BookmarkGetPrev(VLM_Bookmark bm, VLM_Bookmark* result) {
  return Serve(result, &Bookmark::Prev, bm);
}

VLM_Exception VLM_BookmarkGetFirstChild(VLM_Bookmark bm, VLM_Bookmark* result) {
  return Serve(result, &Bookmark::FirstChild, bm);
}

VLM_Exception VLM_BookmarkGetLastChild(VLM_Bookmark bm, VLM_Bookmark* result) {
  return Serve(result, &Bookmark::LastChild, bm);
}

VLM_Exception VLM_BookmarkGetParent(VLM_Bookmark bm, VLM_Bookmark* result) {
  return Serve(result, &Bookmark::Parent, bm);
}

VLM_Exception VLM_BookmarkFind(VLM_Bookmark bm, VLM_UString in_title, VLM_Bookmark* result) {
  return Serve(result, &Bookmark::Find, bm, in_title);
}

VLM_Exception VLM_BookmarkGetIndent(VLM_Bookmark bm, int32_t* result) {
  return Serve(result, &Bookmark::Indent, bm);
}

VLM_Exception VLM_BookmarkAddNewChild(VLM_Bookmark bm, VLM_UString in_title, VLM_Bookmark* result) {
  return Serve(result, AddNew<&Bookmark::AddChild>, bm, in_title);
}

VLM_Exception VLM_BookmarkAddChild(VLM_Bookmark bm, VLM_Bookmark in_bookmark) {
  return Serve(&Bookmark::AddChild, bm, in_bookmark);
}

VLM_Exception VLM_BookmarkAddNewNext(VLM_Bookmark bm, VLM_UString in_title, VLM_Bookmark* result) {
  return Serve(result, AddNew<&Bookmark::AddNext>, bm, in_title);
}

VLM_Exception VLM_BookmarkAddNext(VLM_Bookmark bm, VLM_Bookmark in_bookmark) {
  return Serve(&Bookmark::AddNext, bm, in_bookmark);
}

VLM_Exception VLM_BookmarkAddNewPrev(VLM_Bookmark bm, VLM_UString in_title, VLM_Bookmark* result) {
  return Serve(result, AddNew<&Bookmark::AddPrev>, bm, in_title);
}

VLM_Exception VLM_BookmarkAddPrev(VLM_Bookmark bm, VLM_Bookmark in_bookmark) {
  return Serve(&Bookmark::AddPrev, bm, in_bookmark);
}

VLM_Exception VLM_BookmarkDelete(VLM_Bookmark bm) {
  return Serve(&Bookmark::Delete, bm);
}

VLM_Exception VLM_BookmarkUnlink(VLM_Bookmark bm) {
  return Serve(&Bookmark::Unlink, bm);
}

VLM_Exception VLM_BookmarkIsOpen(VLM_Bookmark bm, VLM_Bool* result) {
  return Serve(result, &Bookmark::IsOpen, bm);
}

VLM_Exception VLM_BookmarkSetOpen(VLM_Bookmark bm, VLM_Bool in_open) {
  return Serve(&Bookmark::SetOpen, bm, in_open);
}

VLM_Exception VLM_BookmarkGetOpenCount(VLM_Bookmark bm, int32_t* result) {
  return Serve(result, &Bookmark::OpenCount, bm);
}

VLM_Exception VLM_BookmarkGetTitle(VLM_Bookmark bm, VLM_UString* result) {
  return ServeGet(result, Bookmark::kTitle, bm);
}

VLM_Exception VLM_BookmarkGetTitleObj(VLM_Bookmark bm, VLM_Obj* result) {
  return Serve(
      result, [](const Obj& item) { return item["Title"]; }, bm);
}

VLM_Exception VLM_BookmarkSetTitle(VLM_Bookmark bm, VLM_UString title) {
  return ServeSet(Bookmark::kTitle, bm, title);
}

VLM_Exception VLM_BookmarkGetAction(VLM_Bookmark bm, VLM_Action* result) {
  return Serve(result, &Action::Of, bm);
}

VLM_Exception VLM_BookmarkSetAction(VLM_Bookmark bm, VLM_Action in_action) {
  return Serve(&Action::AssignTo, in_action, bm);
}

VLM_Exception VLM_BookmarkRemoveAction(VLM_Bookmark bm) {
  return Serve(&Bookmark::RemoveAction, bm);
}

VLM_Exception VLM_BookmarkGetFlags(VLM_Bookmark bm, int32_t* result) {
  return ServeGet(result, Bookmark::kFlags, bm);
}

VLM_Exception VLM_BookmarkSetFlags(VLM_Bookmark bm, int32_t in_flags) {
  return ServeSet(Bookmark::kFlags, bm, in_flags);
}

VLM_Exception VLM_BookmarkGetColor(VLM_Bookmark bm, double* r, double* g, double* b) {
  return Serve(std::tuple(r, g, b), &Bookmark::Rgb, bm);
}

VLM_Exception VLM_BookmarkSetColor(VLM_Bookmark bm, double in_r, double in_g, double in_b) {
  return Serve(&Bookmark::SetRgb, bm, in_r, in_g, in_b);
}
