#include "corvex/bookmark.h"
#include "sharedcommands/commandtable.h"

namespace velmora {

void RegisterBookmarkCommands(CommandTable& table) {
  table.Add<VLM_PDFDocGetFirstBookmark>("PDFDoc.getFirstBookmark", "doc");
  table.Add<VLM_PDFDocAddRootBookmark>("PDFDoc.addRootBookmark", "doc", "root_bookmark");
  table.Add<VLM_BookmarkCreate>("bookmarkCreate", "in_doc", "in_title");
  table.Add<VLM_BookmarkCreateFromObj>("bookmarkCreateFromObj", "in_bookmark_dict");
  table.Add<VLM_BookmarkCopy>("Bookmark.copy", "in_bookmark");
  table.Add<VLM_BookmarkGetSDFObj>("Bookmark.getSDFObj", "bm");
  table.Add<VLM_BookmarkCompare>("Bookmark.compare", "bm", "in_bookmark");
  table.Add<VLM_BookmarkIsValid>("Bookmark.isValid", "bm");
  table.Add<VLM_BookmarkHasChildren>("Bookmark.hasChildren", "bm");
  table.Add<VLM_BookmarkGetNext>("Bookmark.getNext", "bm");
  table.Add<VLM_BookmarkGetPrev>("Bookmark.getPrev", "bm");
  table.Add<VLM_BookmarkGetFirstChild>("Bookmark.getFirstChild", "bm");
  table.Add<VLM_BookmarkGetLastChild>("Bookmark.getLastChild", "bm");
  table.Add<VLM_BookmarkGetParent>("Bookmark.getParent", "bm");
  table.Add<VLM_BookmarkFind>("Bookmark.find", "bm", "in_title");
  table.Add<VLM_BookmarkGetIndent>("Bookmark.getIndent", "bm");
  table.Add<VLM_BookmarkAddNewChild>("Bookmark.addNewChild", "bm", "in_title");
  table.Add<VLM_BookmarkAddChild>("Bookmark.addChild", "bm", "in_bookmark");
  table.Add<VLM_BookmarkAddNewNext>("Bookmark.addNewNext", "bm", "in_title");
  table.Add<VLM_BookmarkAddNext>("Bookmark.addNext", "bm", "in_bookmark");
  table.Add<VLM_BookmarkAddNewPrev>("Bookmark.addNewPrev", "bm", "in_title");
  table.Add<VLM_BookmarkAddPrev>("Bookmark.addPrev", "bm", "in_bookmark");
  table.Add<VLM_BookmarkDelete>("Bookmark.delete", "bm");
  table.Add<VLM_BookmarkUnlink>("Bookmark.unlink", "bm");
  table.Add<VLM_BookmarkIsOpen>("Bookmark.isOpen", "bm");
  table.Add<VLM_BookmarkSetOpen>("Bookmark.setOpen", "bm", "in_open");
  table.Add<VLM_BookmarkGetOpenCount>("Bookmark.getOpenCount", "bm");
  table.Add<VLM_BookmarkGetTitle>("Bookmark.getTitle", "bm");
  table.Add<VLM_BookmarkGetTitleObj>("Bookmark.getTitleObj", "bm");
  table.Add<VLM_BookmarkSetTitle>("Bookmark.setTitle", "bm", "title");
  table.Add<VLM_BookmarkGetAction>("Bookmark.getAction", "bm");
  table.Add<VLM_BookmarkSetAction>("Bookmark.setAction", "bm", "in_action");
  table.Add<VLM_BookmarkRemoveAction>("Bookmark.removeAction", "bm");
  table.Add<VLM_BookmarkGetFlags>("Bookmark.getFlags", "bm");
  table.Add<VLM_BookmarkSetFlags>("Bookmark.setFlags", "bm", "in_flags");
  table.Add<VLM_BookmarkGetColor>("Bookmark.getColor", "bm", Out("r"), Out("g"), Out("b"));
  table.Add<VLM_BookmarkSetColor>("Bookmark.setColor", "bm", "in_r", "in_g", "in_b");
}

}  // namespace velmora
