// Filters, the byte streams of the interface, and their readers and writers.
#pragma once

#include "corvex/types.h"

VLM_BEGIN_DECLS

VLM_DECLARE_HANDLE(VLM_FilterWriter);

// Memory grows as it is needed, so no `buf_sz` has an effect.
VLM_Exception VLM_FilterCreateMemoryFilter(uint32_t buf_sz, VLM_Bool is_input, VLM_Filter* result);
VLM_Exception VLM_FilterCreateFromMemory(VLM_Bytes buf, VLM_Filter* result);
VLM_Exception VLM_FilterCreateMappedFileFromUString(VLM_UString filename, VLM_Filter* result);
VLM_Exception VLM_FilterCreateFlateEncode(VLM_Filter input_filter, int32_t compression_level, uint32_t buf_sz,
                                          VLM_Filter* result);
// Takes `input_filter` over.
VLM_Exception VLM_FilterCreateASCII85Encode(VLM_Filter input_filter, uint32_t line_width, uint32_t buf_sz,
                                            VLM_Filter* result);
VLM_Exception VLM_FilterDestroy(VLM_Filter handle);

// Takes `attach_filter` over; releasing gives it back.
VLM_Exception VLM_FilterAttachFilter(VLM_Filter filter, VLM_Filter attach_filter);
VLM_Exception VLM_FilterReleaseAttachedFilter(VLM_Filter filter, VLM_Filter* result);
VLM_Exception VLM_FilterGetAttachedFilter(VLM_Filter filter, VLM_Filter* result);
VLM_Exception VLM_FilterGetSourceFilter(VLM_Filter filter, VLM_Filter* result);

VLM_Exception VLM_FilterGetName(VLM_Filter filter, const char** result);
VLM_Exception VLM_FilterGetDecodeName(VLM_Filter filter, const char** result);
VLM_Exception VLM_FilterGetFilePath(VLM_Filter filter, VLM_UString* result);
VLM_Exception VLM_FilterIsInputFilter(VLM_Filter filter, VLM_Bool* result);
// Every filter can, since each keeps its bytes in memory.
VLM_Exception VLM_FilterCanSeek(VLM_Filter filter, VLM_Bool* result);
VLM_Exception VLM_FilterSize(VLM_Filter filter, size_t* result);
VLM_Exception VLM_FilterConsume(VLM_Filter filter, size_t num_bytes);
VLM_Exception VLM_FilterCount(VLM_Filter filter, size_t* result);
VLM_Exception VLM_FilterSetCount(VLM_Filter filter, size_t new_count, size_t* result);
VLM_Exception VLM_FilterSetStreamLength(VLM_Filter filter, size_t bytes);
VLM_Exception VLM_FilterSeek(VLM_Filter filter, int64_t offset, int32_t origin);
VLM_Exception VLM_FilterTell(VLM_Filter filter, int64_t* result);
VLM_Exception VLM_FilterTruncate(VLM_Filter filter, size_t new_size, size_t* result);
VLM_Exception VLM_FilterFlush(VLM_Filter filter);
VLM_Exception VLM_FilterFlushAll(VLM_Filter filter);
VLM_Exception VLM_FilterWriteToFile(VLM_Filter filter, VLM_UString path, VLM_Bool append);
VLM_Exception VLM_FilterCreateInputIterator(VLM_Filter filter, VLM_Iterator* result);
VLM_Exception VLM_FilterMappedFileFileSize(VLM_Filter filter, size_t* result);
VLM_Exception VLM_FilterMappedFileCompare(VLM_Filter mf1, VLM_Filter mf2, VLM_Bool* result);
VLM_Exception VLM_FilterMemoryFilterSetAsInputFilter(VLM_Filter filter);
VLM_Exception VLM_FilterMemoryFilterReset(VLM_Filter filter);

VLM_Exception VLM_FilterReaderCreate(VLM_Filter filter, VLM_FilterReader* result);
VLM_Exception VLM_FilterReaderDestroy(VLM_FilterReader handle);
VLM_Exception VLM_FilterReaderAttachFilter(VLM_FilterReader reader, VLM_Filter filter);
VLM_Exception VLM_FilterReaderGetAttachedFilter(VLM_FilterReader reader, VLM_Filter* result);
VLM_Exception VLM_FilterReaderSeek(VLM_FilterReader reader, int64_t offset, int32_t origin);
VLM_Exception VLM_FilterReaderTell(VLM_FilterReader reader, int64_t* result);
VLM_Exception VLM_FilterReaderCount(VLM_FilterReader reader, size_t* result);
VLM_Exception VLM_FilterReaderFlush(VLM_FilterReader reader);
VLM_Exception VLM_FilterReaderFlushAll(VLM_FilterReader reader);
// A byte, or -1 at the end.
VLM_Exception VLM_FilterReaderGet(VLM_FilterReader reader, int32_t* result);
VLM_Exception VLM_FilterReaderPeek(VLM_FilterReader reader, int32_t* result);
VLM_Exception VLM_FilterReaderRead(VLM_FilterReader reader, int32_t buf_size, VLM_Bytes* result);
VLM_Exception VLM_FilterReaderReadAllIntoBuffer(VLM_FilterReader reader, VLM_Bytes* result);

VLM_Exception VLM_FilterWriterCreate(VLM_Filter filter, VLM_FilterWriter* result);
VLM_Exception VLM_FilterWriterDestroy(VLM_FilterWriter handle);
VLM_Exception VLM_FilterWriterAttachFilter(VLM_FilterWriter writer, VLM_Filter filter);
VLM_Exception VLM_FilterWriterGetAttachedFilter(VLM_FilterWriter writer, VLM_Filter* result);
VLM_Exception VLM_FilterWriterSeek(VLM_FilterWriter writer, int64_t offset, int32_t origin);
VLM_Exception VLM_FilterWriterTell(VLM_FilterWriter writer, int64_t* result);
VLM_Exception VLM_FilterWriterCount(VLM_FilterWriter writer, size_t* result);
VLM_Exception VLM_FilterWriterFlush(VLM_FilterWriter writer);
VLM_Exception VLM_FilterWriterFlushAll(VLM_FilterWriter writer);
VLM_Exception VLM_FilterWriterWriteUChar(VLM_FilterWriter writer, uint8_t ch);
// Integers are written at their width, the least significant byte first.
VLM_Exception VLM_FilterWriterWriteInt16(VLM_FilterWriter writer, int16_t num);
VLM_Exception VLM_FilterWriterWriteUInt16(VLM_FilterWriter writer, uint16_t num);
VLM_Exception VLM_FilterWriterWriteInt32(VLM_FilterWriter writer, int32_t num);
VLM_Exception VLM_FilterWriterWriteUInt32(VLM_FilterWriter writer, uint32_t num);
VLM_Exception VLM_FilterWriterWriteInt64(VLM_FilterWriter writer, int64_t num);
VLM_Exception VLM_FilterWriterWriteUInt64(VLM_FilterWriter writer, uint64_t num);
VLM_Exception VLM_FilterWriterWriteString(VLM_FilterWriter writer, const char* str);
VLM_Exception VLM_FilterWriterWriteLine(VLM_FilterWriter writer, const char* line, uint8_t eol);
VLM_Exception VLM_FilterWriterWriteFilter(VLM_FilterWriter writer, VLM_FilterReader reader);
VLM_Exception VLM_FilterWriterWriteBuffer(VLM_FilterWriter writer, VLM_Bytes buf, size_t* result);

VLM_END_DECLS
