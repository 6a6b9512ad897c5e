// The outline. Where there is no item to give, the result is the null handle.
#pragma once

#include "corvex/types.h"

// Reads and edits the outline, a tree of titled items that lead to places or actions. A walk
// starts at the document's first item and goes on by next and first child, and it ends on the null
// handle, not with an exception. A new item is either made alone and then placed, or made and
// placed in one call beside or beneath an item already there. Every call returns its error as a
// VLM_Exception and gives its answer through a pointer.
VLM_BEGIN_DECLS

VLM_DECLARE_HANDLE(VLM_Bookmark);

VLM_Exception VLM_PDFDocGetFirstBookmark(VLM_PDFDoc doc, VLM_Bookmark* result);
VLM_Exception VLM_PDFDocAddRootBookmark(VLM_PDFDoc doc, VLM_Bookmark root_bookmark);

// Takes a document and a title but no position, so placing the item is a second step:
// VLM_PDFDocAddRootBookmark for the top level, or one of the VLM_BookmarkAdd calls.
VLM_Exception VLM_BookmarkCreate(VLM_PDFDoc in_doc, VLM_UString in_title, VLM_Bookmark* result);
VLM_Exception VLM_BookmarkCreateFromObj(VLM_Obj in_bookmark_dict, VLM_Bookmark* result);
VLM_Exception VLM_BookmarkCopy(VLM_Bookmark in_bookmark, VLM_Bookmark* result);
VLM_Exception VLM_BookmarkGetSDFObj(VLM_Bookmark bm, VLM_Obj* result);
VLM_Exception VLM_BookmarkCompare(VLM_Bookmark bm, VLM_Bookmark in_bookmark, VLM_Bool* result);
VLM_Exception VLM_BookmarkIsValid(VLM_Bookmark bm, VLM_Bool* result);

VLM_Exception VLM_BookmarkHasChildren(VLM_Bookmark bm, VLM_Bool* result);
VLM_Exception VLM_BookmarkGetNext(VLM_Bookmark bm, VLM_Bookmark* result);
VLM_Exception VLM_BookmarkGetPrev(VLM_Bookmark bm, VLM_Bookmark* result);
VLM_Exception VLM_BookmarkGetFirstChild(VLM_Bookmark bm, VLM_Bookmark* result);
VLM_Exception VLM_BookmarkGetLastChild(VLM_Bookmark bm, VLM_Bookmark* result);
VLM_Exception VLM_BookmarkGetParent(VLM_Bookmark bm, VLM_Bookmark* result);
// Searches this item, those that follow it on its level, and all beneath them.
VLM_Exception VLM_BookmarkFind(VLM_Bookmark bm, VLM_UString in_title, VLM_Bookmark* result);
// 1 on the top level.
VLM_Exception VLM_BookmarkGetIndent(VLM_Bookmark bm, int32_t* result);

// The AddNew calls take a title and hand back the item they made; the plain Add calls take an item
// that exists and give nothing back.
VLM_Exception VLM_BookmarkAddNewChild(VLM_Bookmark bm, VLM_UString in_title, VLM_Bookmark* result);
VLM_Exception VLM_BookmarkAddChild(VLM_Bookmark bm, VLM_Bookmark in_bookmark);
VLM_Exception VLM_BookmarkAddNewNext(VLM_Bookmark bm, VLM_UString in_title, VLM_Bookmark* result);
VLM_Exception VLM_BookmarkAddNext(VLM_Bookmark bm, VLM_Bookmark in_bookmark);
VLM_Exception VLM_BookmarkAddNewPrev(VLM_Bookmark bm, VLM_UString in_title, VLM_Bookmark* result);
VLM_Exception VLM_BookmarkAddPrev(VLM_Bookmark bm, VLM_Bookmark in_bookmark);
VLM_Exception VLM_BookmarkDelete(VLM_Bookmark bm);
VLM_Exception VLM_BookmarkUnlink(VLM_Bookmark bm);

VLM_Exception VLM_BookmarkIsOpen(VLM_Bookmark bm, VLM_Bool* result);
VLM_Exception VLM_BookmarkSetOpen(VLM_Bookmark bm, VLM_Bool in_open);
// The PDF format keeps the open state and the count in one signed number, negative when the item
// is closed. An open item with three children, one of them open with two of its own, has 5.
VLM_Exception VLM_BookmarkGetOpenCount(VLM_Bookmark bm, int32_t* result);
VLM_Exception VLM_BookmarkGetTitle(VLM_Bookmark bm, VLM_UString* result);
VLM_Exception VLM_BookmarkGetTitleObj(VLM_Bookmark bm, VLM_Obj* result);
VLM_Exception VLM_BookmarkSetTitle(VLM_Bookmark bm, VLM_UString title);
// A bare /Dest shows as a go-to action.
VLM_Exception VLM_BookmarkGetAction(VLM_Bookmark bm, VLM_Action* result);
// In the PDF format an item carries either a /Dest or an action, not both.
VLM_Exception VLM_BookmarkSetAction(VLM_Bookmark bm, VLM_Action in_action);
VLM_Exception VLM_BookmarkRemoveAction(VLM_Bookmark bm);
// 1 italic, 2 bold.
VLM_Exception VLM_BookmarkGetFlags(VLM_Bookmark bm, int32_t* result);
// The bits combine, so 3 is bold italic and 0 is plain.
VLM_Exception VLM_BookmarkSetFlags(VLM_Bookmark bm, int32_t in_flags);
// Components run from 0 to 1 in the PDF format, and an item without a colour is black.
VLM_Exception VLM_BookmarkGetColor(VLM_Bookmark bm, double* r, double* g, double* b);
VLM_Exception VLM_BookmarkSetColor(VLM_Bookmark bm, double in_r, double in_g, double in_b);

VLM_END_DECLS
