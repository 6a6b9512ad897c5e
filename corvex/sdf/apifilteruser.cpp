#include <type_traits>

#include "base/serve.h"
#include "corvex/filter.h"
#include "sdf/filter.h"

using namespace corvex;

namespace {

template <class User, auto Method>
auto OnFilter(User& user) {
  return (user.filter().*Method)();
}

template <class User>
void Seek(User& user, int64_t offset, Filter::Origin origin) {
  user.filter().Seek(offset, origin);
}

int FirstByte(ByteView bytes) {
  return bytes.empty() ? -1 : static_cast<uint8_t>(bytes.front());
}

int Peek(FilterReader& reader) {
  reader.filter().Consume(0);  // Refuses an output filter.
  return FirstByte(reader.filter().Available());
}

size_t Write(FilterWriter& writer, ByteView bytes) {
  writer.filter().Write(bytes);
  return bytes.size();
}

// Fixed width, the least significant byte first, whatever the machine: as a DataView reads it with
// littleEndian set, and as typed arrays read it on the machines that we run on.
template <class Integer>
void WriteInteger(FilterWriter& writer, Integer number) {
  auto bits = static_cast<std::make_unsigned_t<Integer>>(number);
  Bytes bytes(sizeof bits, '\0');
  for (char& byte : bytes) {
    byte = static_cast<char>(bits & 0xFF);
    bits = static_cast<decltype(bits)>(bits >> 8);
  }
  Write(writer, bytes);
}

}  // namespace

VLM_Exception VLM_FilterReaderCreate(VLM_Filter filter, VLM_FilterReader* result) {
  return Serve(
      result, [](Filter* used) { return std::make_shared<FilterReader>(Share(used)); }, filter);
}

VLM_Exception VLM_FilterReaderDestroy(VLM_FilterReader handle) {
  return ServeDestroy<FilterReader>(handle);
}

VLM_Exception VLM_FilterReaderAttachFilter(VLM_FilterReader reader, VLM_Filter filter) {
  return Serve([](FilterReader& self, Filter* used) { self.Attach(Share(used)); }, reader, filter);
}

VLM_Exception VLM_FilterReaderGetAttachedFilter(VLM_FilterReader reader, VLM_Filter* result) {
  return Serve(
      result, [](FilterReader& self) { return self.attached(); }, reader);
}

VLM_Exception VLM_FilterReaderSeek(VLM_FilterReader reader, int64_t offset, int32_t origin) {
  return Serve(Seek<FilterReader>, reader, offset, origin);
}

VLM_Exception VLM_FilterReaderTell(VLM_FilterReader reader, int64_t* result) {
  return Serve(result, OnFilter<FilterReader, &Filter::Tell>, reader);
}

VLM_Exception VLM_FilterReaderCount(VLM_FilterReader reader, size_t* result) {
  return Serve(result, OnFilter<FilterReader, &Filter::count>, reader);
}

VLM_Exception VLM_FilterReaderFlush(VLM_FilterReader reader) {
  return Serve(OnFilter<FilterReader, &Filter::Flush>, reader);
}

VLM_Exception VLM_FilterReaderFlushAll(VLM_FilterReader reader) {
  return Serve(OnFilter<FilterReader, &Filter::FlushAll>, reader);
}

VLM_Exception VLM_FilterReaderGet(VLM_FilterReader reader, int32_t* result) {
  return Serve(
      result, [](FilterReader& self) { return FirstByte(self.filter().Read(1)); }, reader);
}

VLM_Exception VLM_FilterReaderPeek(VLM_FilterReader reader, int32_t* result) {
  return Serve(result, &Peek, reader);
}

VLM_Exception VLM_FilterReaderRead(VLM_FilterReader reader, int32_t buf_size, VLM_Bytes* result) {
  return Serve(
      result, [](FilterReader& self, size_t count) { return self.filter().Read(count); }, reader, buf_size);
}

VLM_Exception VLM_FilterReaderReadAllIntoBuffer(VLM_FilterReader reader, VLM_Bytes* result) {
  return Serve(
      result, [](FilterReader& self) { return self.filter().Read(); }, reader);
}

VLM_Exception VLM_FilterWriterCreate(VLM_Filter filter, VLM_FilterWriter* result) {
  return Serve(
      result, [](Filter* used) { return std::make_shared<FilterWriter>(Share(used)); }, filter);
}

VLM_Exception VLM_FilterWriterDestroy(VLM_FilterWriter handle) {
  return ServeDestroy<FilterWriter>(handle);
}

VLM_Exception VLM_FilterWriterAttachFilter(VLM_FilterWriter writer, VLM_Filter filter) {
  return Serve([](FilterWriter& self, Filter* used) { self.Attach(Share(used)); }, writer, filter);
}

VLM_Exception VLM_FilterWriterGetAttachedFilter(VLM_FilterWriter writer, VLM_Filter* result) {
  return Serve(
      result, [](FilterWriter& self) { return self.attached(); }, writer);
}

VLM_Exception VLM_FilterWriterSeek(VLM_FilterWriter writer, int64_t offset, int32_t origin) {
  return Serve(Seek<FilterWriter>, writer, offset, origin);
}

VLM_Exception VLM_FilterWriterTell(VLM_FilterWriter writer, int64_t* result) {
  return Serve(result, OnFilter<FilterWriter, &Filter::Tell>, writer);
}

VLM_Exception VLM_FilterWriterCount(VLM_FilterWriter writer, size_t* result) {
  return Serve(result, OnFilter<FilterWriter, &Filter::count>, writer);
}

VLM_Exception VLM_FilterWriterFlush(VLM_FilterWriter writer) {
  return Serve(OnFilter<FilterWriter, &Filter::Flush>, writer);
}

VLM_Exception VLM_FilterWriterFlushAll(VLM_FilterWriter writer) {
  return Serve(OnFilter<FilterWriter, &Filter::FlushAll>, writer);
}

VLM_Exception VLM_FilterWriterWriteUChar(VLM_FilterWriter writer, uint8_t ch) {
  return Serve([](FilterWriter& self, uint8_t byte) { Write(self, Bytes(1, byte)); }, writer, ch);
}

VLM_Exception VLM_FilterWriterWriteInt16(VLM_FilterWriter writer, int16_t num) {
  return Serve(WriteInteger<int16_t>, writer, num);
}

VLM_Exception VLM_FilterWriterWriteUInt16(VLM_FilterWriter writer, uint16_t num) {
  return Serve(WriteInteger<uint16_t>, writer, num);
}

VLM_Exception VLM_FilterWriterWriteInt32(VLM_FilterWriter writer, int32_t num) {
  return Serve(WriteInteger<int32_t>, writer, num);
}

VLM_Exception VLM_FilterWriterWriteUInt32(VLM_FilterWriter writer, uint32_t num) {
  return Serve(WriteInteger<uint32_t>, writer, num);
}

VLM_Exception VLM_FilterWriterWriteInt64(VLM_FilterWriter writer, int64_t num) {
  return Serve(WriteInteger<int64_t>, writer, num);
}

VLM_Exception VLM_FilterWriterWriteUInt64(VLM_FilterWriter writer, uint64_t num) {
  return Serve(WriteInteger<uint64_t>, writer, num);
}

VLM_Exception VLM_FilterWriterWriteString(VLM_FilterWriter writer, const char* str) {
  return Serve(&Write, writer, str);
}

VLM_Exception VLM_FilterWriterWriteLine(VLM_FilterWriter writer, const char* line, uint8_t eol) {
  return Serve([](FilterWriter& self, std::optional<Bytes> text,
                  uint8_t end) { Write(self, text.value_or("") + static_cast<char>(end)); },
               writer, line, eol);
}

VLM_Exception VLM_FilterWriterWriteFilter(VLM_FilterWriter writer, VLM_FilterReader reader) {
  const auto copy = [=](FilterOutput output, const FilterData& data) {
    const auto* source = dynamic_cast<FilterUser*>(&ResolveResource(reader));
    Require(
        (source ? static_cast<Resource*>(source->attached()) : &ResolveResource(reader)) != &output.filter,
        "A filter cannot be written to itself");
    output.filter.Write(data.bytes);
  };
  return Serve(copy, writer, reader);
}

VLM_Exception VLM_FilterWriterWriteBuffer(VLM_FilterWriter writer, VLM_Bytes buf, size_t* result) {
  return Serve(result, &Write, writer, buf);
}
