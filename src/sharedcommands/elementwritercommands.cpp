#include "corvex/elementwriter.h"
#include "sharedcommands/commandtable.h"

namespace velmora {

void RegisterElementWriterCommands(CommandTable& table) {
  table.Add<VLM_ElementWriterCreate>("elementWriterCreate");
  table.Add<VLM_ElementWriterDestroy>("ElementWriter.destroy", "auto_dealloc_obj");
  table.Add<VLM_ElementWriterBeginOnPage>("ElementWriter.beginOnPage", "w", "page", "placement",
                                          "page_coord_sys", "compress", "resources");
  table.Add<VLM_ElementWriterBegin>("ElementWriter.begin", "w", "doc", "compress");
  table.Add<VLM_ElementWriterBeginOnObj>("ElementWriter.beginOnObj", "w", "stream_obj_to_update", "compress",
                                         "resources");
  table.Add<VLM_ElementWriterEnd>("ElementWriter.end", "w");

  table.Add<VLM_ElementWriterWriteElement>("ElementWriter.writeElement", "w", "element");
  table.Add<VLM_ElementWriterWritePlacedElement>("ElementWriter.writePlacedElement", "w", "element");
  table.Add<VLM_ElementWriterWriteGStateChanges>("ElementWriter.writeGStateChanges", "w", "element");
  table.Add<VLM_ElementWriterWriteBuffer>("ElementWriter.writeBuffer", "w", "data_buf");
  table.Add<VLM_ElementWriterWriteString>("ElementWriter.writeString", "w", "str");
  table.Add<VLM_ElementWriterFlush>("ElementWriter.flush", "w");
  table.Add<VLM_ElementWriterSetDefaultGState>("ElementWriter.setDefaultGState", "w", "reader");
}

}  // namespace velmora
