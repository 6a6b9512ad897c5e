#pragma once

#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <optional>
#include <thread>

namespace corvex {

// The lock of corvex/lock.h.
class AccessLock {
 public:
  enum class Mode { kRead, kWrite };

  // Waits for good where no time is given.
  bool Acquire(Mode mode, std::optional<std::chrono::milliseconds> patience = std::nullopt);
  void Release(Mode mode);

 private:
  std::mutex m_mutex;
  std::condition_variable m_released;
  std::map<std::thread::id, size_t> m_readers;
  std::thread::id m_writer;
  size_t m_writes = 0;
  size_t m_waitingWriters = 0;
};

}  // namespace corvex
