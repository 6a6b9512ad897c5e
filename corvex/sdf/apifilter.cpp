/*
 * Exposes filters, which are chained byte streams, through C functions. Filters are created over
 * memory or a file, and encoders are put on top of an input filter; attaching links one filter to
 * another. Most calls forward to one Filter member through Serve. Questions about the source, such
 * as its file path, go to the last filter of the chain. Handles whose filter becomes part of
 * another are disowned once the link is made.
 */
#include <unistd.h>
#include "base/files.h"
#include "base/iterator.h"
#include "base/serve.h"
#include "corvex/filter.h"
#include "sdf/encoder.h"

using namespace corvex;

namespace {

// Steps through a fixed run of bytes and gives each as an integer from 0 to 255.
class ByteIterator final : public Iterator {
 public:
  explicit ByteIterator(ByteView bytes) : m_bytes(bytes) {}

  bool HasNext() const override { return m_position < m_bytes.size(); }
  // Adds one while there is a byte left and zero at the end, so further calls leave the position
  // at the size.
  void Next() override { m_position += HasNext(); }
  VLM_ItemKind kind() const override { return VLM_ITEM_INT; }
  // `item` must point to an int32_t, in keeping with kind(), and HasNext() must be true, as the
  // index is not checked. The cast to unsigned makes the byte 0xFF come out as 255 and not as -1.
  void Current(void* item) const override {
    *static_cast<int32_t*>(item) = static_cast<uint8_t>(m_bytes[m_position]);
  }

 private:
  // A copy of its own, so the iterator does not depend on what later happens to the filter's
  // buffer.
  Bytes m_bytes;
  size_t m_position = 0;
};

// Appending rewrites the file whole: 3 old bytes and 5 available ones are written as 8 new ones.
// If the file does not exist, appending is the same as writing.
void WriteToFile(Filter& filter, const std::string& path, bool append) {
  // The old content has to be read before a writer is opened on the same path. If reading fails,
  // no writer is made at all.
  const Bytes before = append && access(path.c_str(), F_OK) == 0 ? ReadFile(path) : Bytes();
  FileWriter file(path);
  file.Write(before);
  file.Write(filter.Available());
  // Comes last, after both writes have succeeded; an error before it leaves the output
  // uncommitted.
  file.Commit();
}

}  // namespace

VLM_Exception VLM_FilterCreateMemoryFilter(uint32_t buf_sz, VLM_Bool is_input, VLM_Filter* result) {
  // The buffer size is accepted but not used; the filter starts empty whatever it is.
  return Serve(
      result, [](uint32_t, bool input) { return std::make_shared<MemoryFilter>(Bytes(), input); }, buf_sz,
      is_input);
}

VLM_Exception VLM_FilterCreateFromMemory(VLM_Bytes buf, VLM_Filter* result) {
  // The bytes are copied into the filter, so it does not rely on the caller's buffer after the
  // call.
  return Serve(
      result, [](ByteView bytes) { return std::make_shared<MemoryFilter>(Bytes(bytes), true); }, buf);
}

VLM_Exception VLM_FilterCreateMappedFileFromUString(VLM_UString filename, VLM_Filter* result) {
  return Serve(result, Make<FileFilter, std::string>, filename);
}

VLM_Exception VLM_FilterCreateFlateEncode(VLM_Filter input_filter, int32_t compression_level, uint32_t buf_sz,
                                          VLM_Filter* result) {
  // The level is handed to the encoder as it is, while the buffer size is ignored.
  return Serve(
      result, [](Filter* input, int level, uint32_t) { return Encoder::Flate(Share(input), level); },
      input_filter, compression_level, buf_sz);
}

VLM_Exception VLM_FilterCreateASCII85Encode(VLM_Filter input_filter, uint32_t line_width, uint32_t buf_sz,
                                            VLM_Filter* result) {
  return Serve(
      result,
      [](Filter* input, size_t width, uint32_t) {
        FilterPtr encoder = Encoder::Ascii85(Share(input), width);
        // Done only after the encoder exists, so if making it fails the caller's handle still owns
        // the input. No input at all is allowed for.
        if (input) input->Disown();
        return encoder;
      },
      input_filter, line_width, buf_sz);
}

VLM_Exception VLM_FilterDestroy(VLM_Filter handle) {
  return ServeDestroy<Filter>(handle);
}

VLM_Exception VLM_FilterAttachFilter(VLM_Filter filter, VLM_Filter attach_filter) {
  return Serve(
      [](Filter& self, Filter* other) {
        // Attached first and disowned second, so a failed attachment leaves `other` with its
        // owner. A null `other` is passed on to Attach, and there is then nothing to disown.
        self.Attach(Share(other));
        if (other) other->Disown();
      },
      filter, attach_filter);
}

VLM_Exception VLM_FilterReleaseAttachedFilter(VLM_Filter filter, VLM_Filter* result) {
  return Serve(result, &Filter::Detach, filter);
}

VLM_Exception VLM_FilterGetAttachedFilter(VLM_Filter filter, VLM_Filter* result) {
  return Serve(result, &Filter::attached, filter);
}

VLM_Exception VLM_FilterGetSourceFilter(VLM_Filter filter, VLM_Filter* result) {
  // The end of the chain is the source: where an encoder reads from a file filter, this gives the
  // file filter.
  return Serve(
      result, [](Filter& self) { return self.Chain().back(); }, filter);
}

VLM_Exception VLM_FilterGetName(VLM_Filter filter, const char** result) {
  return Serve(result, &Filter::name, filter);
}

VLM_Exception VLM_FilterGetDecodeName(VLM_Filter filter, const char** result) {
  return Serve(result, &Filter::DecodeName, filter);
}

VLM_Exception VLM_FilterGetFilePath(VLM_Filter filter, VLM_UString* result) {
  // Asked of the source and not of the filter given, so an encoder over a file reports that file's
  // path.
  return Serve(
      result, [](Filter& self) { return self.Chain().back()->FilePath(); }, filter);
}

VLM_Exception VLM_FilterIsInputFilter(VLM_Filter filter, VLM_Bool* result) {
  return Serve(result, &Filter::IsInput, filter);
}

VLM_Exception VLM_FilterCanSeek(VLM_Filter filter, VLM_Bool* result) {
  // The answer is the same for every filter and does not depend on its kind or state.
  return Serve(
      result, [](const Filter&) { return true; }, filter);
}

VLM_Exception VLM_FilterSize(VLM_Filter filter, size_t* result) {
  // Counts the bytes that Available() gives at this moment, the same ones that
  // VLM_FilterWriteToFile would write.
  return Serve(
      result, [](Filter& self) { return self.Available().size(); }, filter);
}

VLM_Exception VLM_FilterConsume(VLM_Filter filter, size_t num_bytes) {
  return Serve(&Filter::Consume, filter, num_bytes);
}

VLM_Exception VLM_FilterCount(VLM_Filter filter, size_t* result) {
  return Serve(result, &Filter::count, filter);
}

VLM_Exception VLM_FilterSetCount(VLM_Filter filter, size_t new_count, size_t* result) {
  return Serve(result, &Filter::SetCount, filter, new_count);
}

VLM_Exception VLM_FilterSetStreamLength(VLM_Filter filter, size_t bytes) {
  return Serve(&Filter::SetStreamLength, filter, bytes);
}

VLM_Exception VLM_FilterSeek(VLM_Filter filter, int64_t offset, int32_t origin) {
  // The offset is signed and goes on with the origin unchanged; Filter::Seek alone interprets the
  // two.
  return Serve(&Filter::Seek, filter, offset, origin);
}

VLM_Exception VLM_FilterTell(VLM_Filter filter, int64_t* result) {
  return Serve(result, &Filter::Tell, filter);
}

VLM_Exception VLM_FilterTruncate(VLM_Filter filter, size_t new_size, size_t* result) {
  return Serve(result, &Filter::Truncate, filter, new_size);
}

VLM_Exception VLM_FilterFlush(VLM_Filter filter) {
  return Serve(&Filter::Flush, filter);
}

VLM_Exception VLM_FilterFlushAll(VLM_Filter filter) {
  return Serve(&Filter::FlushAll, filter);
}

VLM_Exception VLM_FilterWriteToFile(VLM_Filter filter, VLM_UString path, VLM_Bool append) {
  return Serve(&WriteToFile, filter, path, append);
}

VLM_Exception VLM_FilterCreateInputIterator(VLM_Filter filter, VLM_Iterator* result) {
  // The iterator copies the available bytes when it is made, so it shows the filter as it was
  // then. For a large filter that costs as much memory again.
  return Serve(
      result, [](Filter& self) { return std::make_shared<ByteIterator>(self.Available()); }, filter);
}

VLM_Exception VLM_FilterMappedFileFileSize(VLM_Filter filter, size_t* result) {
  // A member of FileFilter, not of Filter, so this is meant for handles of mapped files, as is the
  // comparison below.
  return Serve(result, &FileFilter::FileSize, filter);
}

VLM_Exception VLM_FilterMappedFileCompare(VLM_Filter mf1, VLM_Filter mf2, VLM_Bool* result) {
  return Serve(result, &FileFilter::IsSameFile, mf1, mf2);
}

VLM_Exception VLM_FilterMemoryFilterSetAsInputFilter(VLM_Filter filter) {
  // This call and the reset below are members of MemoryFilter, and so are meant for memory filters
  // alone.
  return Serve(&MemoryFilter::SetAsInput, filter);
}

VLM_Exception VLM_FilterMemoryFilterReset(VLM_Filter filter) {
  return Serve(&MemoryFilter::Reset, filter);
}
