#include "base/serve.h"

namespace corvex {
namespace {

std::atomic<bool> g_terminated = false;

}  // namespace

VLM_Exception MakeException(std::string_view message) noexcept {
  thread_local VLM_Exception_ t_last;
  t_last.message[message.copy(t_last.message, sizeof t_last.message - 1)] = '\0';
  return &t_last;
}

VLM_Exception CurrentException() noexcept {
  try {
    throw;
  } catch (const std::bad_alloc&) {
    return MakeException("Out of memory");
  } catch (const std::exception& error) {
    return MakeException(error.what());
  } catch (...) {
    return MakeException("Unknown exception");
  }
}

void SetTerminated(bool terminated) {
  g_terminated = terminated;
}

void RequireRunning() {
  Require(!g_terminated, "The library has been terminated");
}

}  // namespace corvex
