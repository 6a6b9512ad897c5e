#include "corvex/elementreader.h"
#include "sharedcommands/commandtable.h"

namespace velmora {

void RegisterElementReaderCommands(CommandTable& table) {
  table.Add<VLM_ElementReaderCreate>("elementReaderCreate");
  table.Add<VLM_ElementReaderDestroy>("ElementReader.destroy", "auto_dealloc_obj");
  table.Add<VLM_ElementReaderBeginOnPage>("ElementReader.beginOnPage", "r", "page", "ctx");
  table.Add<VLM_ElementReaderBegin>("ElementReader.begin", "r", "content_stream", "resource_dict", "ctx");
  table.Add<VLM_ElementReaderAppendResource>("ElementReader.appendResource", "r", "res");
  table.Add<VLM_ElementReaderNext>("ElementReader.next", "r");
  table.Add<VLM_ElementReaderCurrent>("ElementReader.current", "r");

  table.Add<VLM_ElementReaderFormBegin>("ElementReader.formBegin", "r");
  table.Add<VLM_ElementReaderPatternBegin>("ElementReader.patternBegin", "r", "fill_pattern",
                                           "reset_ctm_tfm");
  table.Add<VLM_ElementReaderType3FontBegin>("ElementReader.type3FontBegin", "r", "char_data",
                                             "resource_dict");
  table.Add<VLM_ElementReaderEnd>("ElementReader.end", "r");

  table.Add<VLM_ElementReaderGetChangesIterator>("ElementReader.getChangesIterator", "r");
  table.Add<VLM_ElementReaderIsChanged>("ElementReader.isChanged", "r", "attrib");
  table.Add<VLM_ElementReaderClearChangeList>("ElementReader.clearChangeList", "r");

  table.Add<VLM_ElementReaderGetFont>("ElementReader.getFont", "r", "name");
  table.Add<VLM_ElementReaderGetXObject>("ElementReader.getXObject", "r", "name");
  table.Add<VLM_ElementReaderGetShading>("ElementReader.getShading", "r", "name");
  table.Add<VLM_ElementReaderGetColorSpace>("ElementReader.getColorSpace", "r", "name");
  table.Add<VLM_ElementReaderGetPattern>("ElementReader.getPattern", "r", "name");
  table.Add<VLM_ElementReaderGetExtGState>("ElementReader.getExtGState", "r", "name");
}

}  // namespace velmora
