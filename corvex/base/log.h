#pragma once

#include <functional>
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

  std::function<void(LogLevel, std::string_view)> m_hear;
  LogListener* m_outer;
};

}  // namespace corvex
