#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "common/exception.h"

namespace velmora::Common {

// Owns a library object: Holder<VLM_Filter, VLM_FilterDestroy>.
template <class Handle, VLM_Exception (*Destroy)(Handle)>
class Holder {
 public:
  Holder() = default;
  explicit Holder(Handle handle) : m_handle(handle) {}
  Holder(Holder&& other) noexcept : m_handle(other.release()) {}
  Holder& operator=(Holder other) noexcept {
    std::swap(m_handle, other.m_handle);
    return *this;
  }
  ~Holder() {
    if (m_handle) Destroy(m_handle);
  }

  operator Handle() const { return m_handle; }
  Handle release() { return std::exchange(m_handle, nullptr); }

 private:
  Handle m_handle = nullptr;
};

using IteratorHolder = Holder<VLM_Iterator, VLM_IteratorDestroy>;
using UStringHolder = Holder<VLM_UString, VLM_UStringDestroy>;
using VectorHolder = Holder<VLM_Vector, VLM_VectorDestroy>;

UStringHolder MakeUString(std::string_view text);
std::string UStringToUtf8(VLM_UString text);
// Destroys the string too.
std::string OwnedUString(VLM_UString text);

}  // namespace velmora::Common
