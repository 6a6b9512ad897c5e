#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <string_view>

namespace corvex {

enum class LogLevel { kOff, kError, kWarning, kLast = kWarning };

// Nothing reaches the host's stderr until a level is set.
void SetLogLevel(LogLevel level);
void Log(LogLevel level, std::string_view message);

// While it lives, it also hears what this thread logs, at every level.
class LogListener {
 public:
  explicit LogListener(std::function<void(LogLevel, std::string_view)> hear);
  ~LogListener();
  LogListener(const LogListener&) = delete;

 private:
  friend void Log(LogLevel level, std::string_view message);
  friend class LogRelay;

  std::function<void(LogLevel, std::string_view)> m_hear;
  LogListener* m_outer;
};

// Carries what other threads log while they work for this one to the listeners of this thread, one
// message at a time. It must outlive that work.
class LogRelay {
 public:
  LogRelay();
  LogRelay(const LogRelay&) = delete;

  // While the result lives, what the calling thread logs goes through the relay. Null if nobody listens.
  std::unique_ptr<LogListener> Listen();

 private:
  LogListener* m_listener;
  std::mutex m_mutex;
};

}  // namespace corvex
