#include "corvex/document.h"
#include "corvex/download.h"
#include "sharedcommands/commandtable.h"

namespace velmora {

void RegisterDocumentCommands(CommandTable& table) {
  table.Add<VLM_PDFDocCreate>("pdfDocCreate");
  table.Add<VLM_PDFDocCreateFromBuffer>("pdfDocCreateFromBuffer", "buf");
  table.Add<VLM_PDFDocCreateFromUFilePath>("pdfDocCreateFromUFilePath", "filepath");
  table.Add<VLM_PDFDocCreateFromFilter>("pdfDocCreateFromFilter", "no_own_stream");
  table.Add<VLM_PDFDocCreateShallowCopy>("PDFDoc.createShallowCopy", "source");
  table.Add<VLM_PDFDocDestroy>("PDFDoc.destroy", "auto_dealloc_obj");
  table.Add<VLM_PDFDocIsModified>("PDFDoc.isModified", "doc");
  table.Add<VLM_PDFDocHasRepairedXRef>("PDFDoc.hasRepairedXRef", "doc");
  table.Add<VLM_PDFDocGetDownloadedByteCount>("PDFDoc.getDownloadedByteCount", "doc");
  table.Add<VLM_PDFDocGetTotalRemoteByteCount>("PDFDoc.getTotalRemoteByteCount", "doc");
  table.Add<VLM_PDFDocIsLinearized>("PDFDoc.isLinearized", "doc");
  table.Add<VLM_PDFDocIsXFA>("PDFDoc.isXFA", "doc");
  table.Add<VLM_PDFDocIsTagged>("PDFDoc.isTagged", "doc");
  table.Add<VLM_PDFDocSave>("PDFDoc.save", "doc", "path", "flags");
  table.Add<VLM_PDFDocSaveMemoryBuffer>("PDFDoc.saveMemoryBuffer", "doc", "flags");
  table.Add<VLM_PDFDocSaveStream>("PDFDoc.saveStream", "doc", "stream", "flags");

  table.Add<VLM_PDFDocCreateFromUFilePath>("sdfDocCreateFromFileUString", "filepath");
  table.Add<VLM_PDFDocCreateShallowCopy>("SDFDoc.createShallowCopy", "source");
  table.Add<VLM_PDFDocIsModified>("SDFDoc.isModified", "doc");
  table.Add<VLM_PDFDocHasRepairedXRef>("SDFDoc.hasRepairedXRef", "doc");
  table.Add<VLM_PDFDocIsLinearized>("SDFDoc.isLinearized", "doc");
  table.Add<VLM_SDFDocIsFullSaveRequired>("SDFDoc.isFullSaveRequired", "doc");
  table.Add<VLM_SDFDocGetHeader>("SDFDoc.getHeader", "doc");
  table.Add<VLM_SDFDocGetFileName>("SDFDoc.getFileName", "doc");
  table.Add<VLM_SDFDocGetLinearizationDict>("SDFDoc.getLinearizationDict", "doc");
  table.Add<VLM_SDFDocGetHintStream>("SDFDoc.getHintStream", "doc");
  table.Add<VLM_SDFDocReleaseFileHandles>("SDFDoc.releaseFileHandles", "doc");
  table.Add<VLM_SDFDocEnableDiskCaching>("SDFDoc.enableDiskCaching", "doc", "use_cache_flag");
  table.Add<VLM_SDFDocSave>("SDFDoc.save", "doc", "path", "flags", "header");
  table.Add<VLM_SDFDocSaveMemory>("SDFDoc.saveMemory", "doc", "flags", "header");
  table.Add<VLM_SDFDocSaveStream>("SDFDoc.saveStream", "doc", "stream", "flags", "header");
}

}  // namespace velmora
