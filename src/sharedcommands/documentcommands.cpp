#include "corvex/document.h"
#include "sharedcommands/commandtable.h"

namespace velmora {

void RegisterDocumentCommands(CommandTable& table) {
  table.Add<VLM_PDFDocCreate>("pdfDocCreate");
  table.Add<VLM_PDFDocCreateFromBuffer>("pdfDocCreateFromBuffer", "buf");
  table.Add<VLM_PDFDocCreateFromUFilePath>("pdfDocCreateFromUFilePath", "filepath");
  table.Add<VLM_PDFDocSave>("PDFDoc.save", "doc", "path", "flags");
  table.Add<VLM_PDFDocSaveMemoryBuffer>("PDFDoc.saveMemoryBuffer", "doc", "flags");
  table.Add<VLM_PDFDocDestroy>("PDFDoc.destroy", "auto_dealloc_obj");
}

}  // namespace velmora
