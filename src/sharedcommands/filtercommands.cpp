#include "corvex/filter.h"
#include "sharedcommands/commandtable.h"

namespace velmora {

void RegisterFilterCommands(CommandTable& table) {
  table.Add<VLM_FilterCreateMemoryFilter>("filterCreateMemoryFilter", "buf_sz", "is_input");
  table.Add<VLM_FilterCreateFromMemory>("filterCreateFromMemory", "buf");
  table.Add<VLM_FilterCreateMappedFileFromUString>("filterCreateMappedFileFromUString", "filename");
  table.Add<VLM_FilterCreateFlateEncode>("Filter.createFlateEncode", "input_filter", "compression_level",
                                         "buf_sz");
  table.Add<VLM_FilterCreateASCII85Encode>("Filter.createASCII85Encode", "no_own_input_filter", "line_width",
                                           "buf_sz");
  table.Add<VLM_FilterDestroy>("Filter.destroy", "auto_dealloc_obj");

  table.Add<VLM_FilterAttachFilter>("Filter.attachFilter", "filter", "no_own_attach_filter");
  table.Add<VLM_FilterReleaseAttachedFilter>("Filter.releaseAttachedFilter", "filter");
  table.Add<VLM_FilterGetAttachedFilter>("Filter.getAttachedFilter", "filter");
  table.Add<VLM_FilterGetSourceFilter>("Filter.getSourceFilter", "filter");

  table.Add<VLM_FilterGetName>("Filter.getName", "filter");
  table.Add<VLM_FilterGetDecodeName>("Filter.getDecodeName", "filter");
  table.Add<VLM_FilterGetFilePath>("Filter.getFilePath", "filter");
  table.Add<VLM_FilterIsInputFilter>("Filter.isInputFilter", "filter");
  table.Add<VLM_FilterCanSeek>("Filter.canSeek", "filter");
  table.Add<VLM_FilterSize>("Filter.size", "filter");
  table.Add<VLM_FilterConsume>("Filter.consume", "filter", "num_bytes");
  table.Add<VLM_FilterCount>("Filter.count", "filter");
  table.Add<VLM_FilterSetCount>("Filter.setCount", "filter", "new_count");
  table.Add<VLM_FilterSetStreamLength>("Filter.setStreamLength", "filter", "bytes");
  table.Add<VLM_FilterSeek>("Filter.seek", "filter", "offset", "origin");
  table.Add<VLM_FilterTell>("Filter.tell", "filter");
  table.Add<VLM_FilterTruncate>("Filter.truncate", "filter", "new_size");
  table.Add<VLM_FilterFlush>("Filter.flush", "filter");
  table.Add<VLM_FilterFlushAll>("Filter.flushAll", "filter");
  table.Add<VLM_FilterWriteToFile>("Filter.writeToFile", "filter", "path", "append");
  table.Add<VLM_FilterCreateInputIterator>("Filter.createInputIterator", "filter");
  table.Add<VLM_FilterMappedFileFileSize>("Filter.mappedFileFileSize", "filter");
  table.Add<VLM_FilterMappedFileCompare>("Filter.mappedFileCompare", "mf1", "mf2");
  table.Add<VLM_FilterMemoryFilterSetAsInputFilter>("Filter.memoryFilterSetAsInputFilter", "filter");
  table.Add<VLM_FilterMemoryFilterReset>("Filter.memoryFilterReset", "filter");

  table.Add<VLM_FilterReaderCreate>("filterReaderCreate", "filter");
  table.Add<VLM_FilterReaderDestroy>("FilterReader.destroy", "auto_dealloc_obj");
  table.Add<VLM_FilterReaderAttachFilter>("FilterReader.attachFilter", "reader", "filter");
  table.Add<VLM_FilterReaderGetAttachedFilter>("FilterReader.getAttachedFilter", "reader");
  table.Add<VLM_FilterReaderSeek>("FilterReader.seek", "reader", "offset", "origin");
  table.Add<VLM_FilterReaderTell>("FilterReader.tell", "reader");
  table.Add<VLM_FilterReaderCount>("FilterReader.count", "reader");
  table.Add<VLM_FilterReaderFlush>("FilterReader.flush", "reader");
  table.Add<VLM_FilterReaderFlushAll>("FilterReader.flushAll", "reader");
  table.Add<VLM_FilterReaderGet>("FilterReader.get", "reader");
  table.Add<VLM_FilterReaderPeek>("FilterReader.peek", "reader");
  table.Add<VLM_FilterReaderReadAllIntoBuffer>("FilterReader.readAllIntoBuffer", "reader");

  table.Add<VLM_FilterWriterCreate>("filterWriterCreate", "filter");
  table.Add<VLM_FilterWriterDestroy>("FilterWriter.destroy", "auto_dealloc_obj");
  table.Add<VLM_FilterWriterAttachFilter>("FilterWriter.attachFilter", "writer", "filter");
  table.Add<VLM_FilterWriterGetAttachedFilter>("FilterWriter.getAttachedFilter", "writer");
  table.Add<VLM_FilterWriterSeek>("FilterWriter.seek", "writer", "offset", "origin");
  table.Add<VLM_FilterWriterTell>("FilterWriter.tell", "writer");
  table.Add<VLM_FilterWriterCount>("FilterWriter.count", "writer");
  table.Add<VLM_FilterWriterFlush>("FilterWriter.flush", "writer");
  table.Add<VLM_FilterWriterFlushAll>("FilterWriter.flushAll", "writer");
  table.Add<VLM_FilterWriterWriteUChar>("FilterWriter.writeUChar", "writer", "ch");
  table.Add<VLM_FilterWriterWriteInt16>("FilterWriter.writeInt16", "writer", "num");
  table.Add<VLM_FilterWriterWriteUInt16>("FilterWriter.writeUInt16", "writer", "num");
  table.Add<VLM_FilterWriterWriteInt32>("FilterWriter.writeInt32", "writer", "num");
  table.Add<VLM_FilterWriterWriteUInt32>("FilterWriter.writeUInt32", "writer", "num");
  table.Add<VLM_FilterWriterWriteInt64>("FilterWriter.writeInt64", "writer", "num");
  table.Add<VLM_FilterWriterWriteString>("FilterWriter.writeString", "writer", "str");
  table.Add<VLM_FilterWriterWriteLine>("FilterWriter.writeLine", "writer", OrNull("line"), "eol");
  table.Add<VLM_FilterWriterWriteFilter>("FilterWriter.writeFilter", "writer", "reader");
  table.Add<VLM_FilterWriterWriteBuffer>("FilterWriter.writeBuffer", "writer", "buf");
}

}  // namespace velmora
