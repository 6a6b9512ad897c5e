#include "common/holders.h"

namespace velmora::Common {

UStringHolder MakeUString(std::string_view text) {
  if (text.size() > INT32_MAX) throw std::length_error("The text is too long");
  const auto size = static_cast<int32_t>(text.size());
  return UStringHolder(
      Get(VLM_UStringCreateFromCharString, size ? text.data() : "", size, VLM_ENCODING_UTF8));
}

std::string UStringToUtf8(VLM_UString text) {
  const int32_t size = Get(VLM_UStringConvertToUtf8, text, nullptr, 0, false);
  std::string utf8(size, '\0');
  if (size > 0) Get(VLM_UStringConvertToUtf8, text, utf8.data(), size, false);
  return utf8;
}

std::string OwnedUString(VLM_UString text) {
  return UStringToUtf8(UStringHolder(text));
}

}  // namespace velmora::Common
