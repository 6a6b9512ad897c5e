#include "corvex/filespec.h"
#include "sharedcommands/commandtable.h"

namespace velmora {

void RegisterFileSpecCommands(CommandTable& table) {
  table.Add<VLM_FileSpecCreate>("fileSpecCreate", "doc", "path", "embed");
  table.Add<VLM_FileSpecCreateURL>("fileSpecCreateURL", "doc", "url");
  table.Add<VLM_FileSpecCreateFromObj>("fileSpecCreateFromObj", "f");
  table.Add<VLM_FileSpecCopy>("FileSpec.copy", "d");
  table.Add<VLM_FileSpecGetSDFObj>("FileSpec.getSDFObj", "fs");
  table.Add<VLM_FileSpecCompare>("FileSpec.compare", "fs", "d");
  table.Add<VLM_FileSpecIsValid>("FileSpec.isValid", "fs");
  table.Add<VLM_FileSpecGetFilePath>("FileSpec.getFilePath", "fs");
  table.Add<VLM_FileSpecSetDesc>("FileSpec.setDesc", "fs", "desc");
  table.Add<VLM_FileSpecExport>("FileSpec.export", "fs", "save_as");
  table.Add<VLM_FileSpecGetFileData>("FileSpec.getFileData", "fs");
  table.Add<VLM_PDFDocAddFileAttachment>("PDFDoc.addFileAttachment", "doc", "file_key", "embedded_file");
}

}  // namespace velmora
