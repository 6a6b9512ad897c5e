#pragma once

#include <source_location>
#include <stdexcept>
#include <tuple>
#include <type_traits>

#include "corvex/base.h"

namespace velmora::Common {

class Exception : public std::runtime_error {
 public:
  explicit Exception(VLM_Exception error) : runtime_error(VLM_GetFullMessage(error)) {}
  // A failure of the worker's own, made by the library so that all failures read alike.
  Exception(const char* condition, const std::string& message,
            std::source_location at = std::source_location::current())
      : Exception(VLM_CreateExceptionEx(condition, at.file_name(), at.line(), at.function_name(),
                                        message.c_str(), 0)) {}
};

// Follows every call of the library.
void Check(VLM_Exception error);

// Calls a library function whose last parameter is its result: Get(VLM_PDFDocGetPageCount, doc).
template <class... Params, class... Arguments>
auto Get(VLM_Exception (*function)(Params...), const Arguments&... arguments) {
  std::remove_pointer_t<std::tuple_element_t<sizeof...(Params) - 1, std::tuple<Params...>>> result{};
  Check(function(arguments..., &result));
  return result;
}

}  // namespace velmora::Common
