// The two filter commands whose numbers are not read as the template reads them.
#include "corvex/filter.h"
#include "sharedcommands/commandtable.h"

namespace velmora {
namespace {

VLM_Exception Read(VLM_FilterReader reader, int32_t buf_size, VLM_Bytes* result) {
  if (buf_size < 0) throw std::length_error("vector<T> too long");
  return VLM_FilterReaderRead(reader, buf_size, result);
}

// This number is no size, so a negative one wraps around.
VLM_Exception WriteUInt64(VLM_FilterWriter writer, double num) {
  const bool is_high = num >= 0x1p63 && num < 0x1p64;
  return VLM_FilterWriterWriteUInt64(
      writer, is_high ? static_cast<uint64_t>(num) : static_cast<uint64_t>(DecodeInt64(num)));
}

}  // namespace

void RegisterFilterIOCommands(CommandTable& table) {
  table.Add<Read>("FilterReader.read", "reader", "buf_size");
  table.Add<WriteUInt64>("FilterWriter.writeUInt64", "writer", "num");
}

}  // namespace velmora
