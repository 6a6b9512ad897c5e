#include "common/codec.h"

namespace velmora {

std::string_view TakeMemberName(std::string_view& names) {
  const std::string_view name = names.substr(0, names.find(','));
  names.remove_prefix(std::min(name.size() + 2, names.size()));
  return name;
}

int64_t DecodeInt64(const WorkerVar& value) {
  const double number = value.as_double();
  return number >= -0x1p63 && number < 0x1p63 ? static_cast<int64_t>(number) : INT64_MIN;
}

// Unlike the other integers, a size, count or position never wraps around.
size_t DecodeSize(const WorkerVar& value) {
  const double number = value.as_double();
  if (!(number > -1 && number < 0x1p64)) throw std::out_of_range("A size, count or position is out of range");
  return static_cast<size_t>(number);
}

VLM_Bytes DecodeBytes(const WorkerVar& value) {
  const WorkerArrayBuffer buffer(value);
  return {buffer.data(), buffer.size(), nullptr};
}

VLM_ByteString DecodeByteString(const WorkerVar& value) {
  const std::string& text = value.as_string();
  return {text.data(), static_cast<uint32_t>(text.size())};
}

const char* DecodeCString(const std::string& text) {
  if (text.find('\0') != text.npos)
    throw std::invalid_argument("A text holds U+0000, which a name, key, path or password cannot hold");
  return text.c_str();
}

WorkerVar EncodeBytes(VLM_Bytes bytes) {
  if (!bytes.owner) return WorkerArrayBuffer(bytes.items, bytes.count);
  return WorkerArrayBuffer({const_cast<uint8_t*>(bytes.items), bytes.count},
                           std::shared_ptr<void>(bytes.owner, VLM_VectorDestroy));
}

std::string FlatTypeName(std::string_view signature) {
  signature.remove_prefix(signature.rfind("VLM_") + 4);
  return std::string(signature.substr(0, signature.find_first_of("_*;] ")));
}

}  // namespace velmora
