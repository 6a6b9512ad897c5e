#include "corvex/pagetree.h"
#include "sharedcommands/commandtable.h"

namespace velmora {

void RegisterPageTreeCommands(CommandTable& table) {
  table.Add<VLM_PDFDocGetPageCount>("PDFDoc.getPageCount", "doc");
  table.Add<VLM_PDFDocGetPage>("PDFDoc.getPage", "doc", "page_number");
  table.Add<VLM_PDFDocGetPageIterator>("PDFDoc.getPageIterator", "doc", "page_number");
  table.Add<VLM_PDFDocGetPages>("PDFDoc.getPages", "doc");
  table.Add<VLM_PDFDocPageCreate>("PDFDoc.pageCreate", "doc", "media_box");
  table.Add<VLM_PDFDocPageInsert>("PDFDoc.pageInsert", "doc", "where", "page");
  table.Add<VLM_PDFDocPagePushFront>("PDFDoc.pagePushFront", "doc", "page");
  table.Add<VLM_PDFDocPagePushBack>("PDFDoc.pagePushBack", "doc", "page");
  table.Add<VLM_PDFDocPageRemove>("PDFDoc.pageRemove", "doc", "page_itr");
  table.Add<VLM_PDFDocInsertPages>("PDFDoc.insertPages", "dest_doc", "insert_before_page_number", "src_doc",
                                   "start_page", "end_page", "flag");
  table.Add<VLM_PDFDocInsertPageSet>("PDFDoc.insertPageSet", "dest_doc", "insert_before_page_number",
                                     "src_doc", "source_page_set", "flag");
  table.Add<VLM_PDFDocMovePages>("PDFDoc.movePages", "dest_doc", "move_before_page_number", "src_doc",
                                 "start_page", "end_page", "flag");
  table.Add<VLM_PDFDocMovePageSet>("PDFDoc.movePageSet", "dest_doc", "move_before_page_number", "src_doc",
                                   "source_page_set", "flag");
  table.Add<VLM_PDFDocImportPages>("PDFDoc.importPages", "doc", "page_arr", "import_bookmarks");
  table.Add<VLM_PDFDocGenerateThumbnails>("PDFDoc.generateThumbnails", "doc", "size");
}

}  // namespace velmora
