/*
 * Hands each message to the calling thread's innermost listener and then, if the global level
 * admits it, to stderr. A relay lets other threads borrow the listener of the thread that made it,
 * taking turns under a mutex.
 */
#include "base/log.h"

#include <atomic>
#include <cstdio>
#include <utility>

namespace corvex {
namespace {

std::atomic<LogLevel> g_level = LogLevel::kOff;
thread_local LogListener* t_listener = nullptr;

}  // namespace

void SetLogLevel(LogLevel level) {
  g_level = level;
}

void Log(LogLevel level, std::string_view message) {
  if (t_listener) t_listener->m_hear(level, message);
  if (level > g_level) return;
  std::fprintf(stderr, "pagewright: %s: %.*s\n", level == LogLevel::kError ? "error" : "warning",
               static_cast<int>(message.size()), message.data());
}

LogListener::LogListener(std::function<void(LogLevel, std::string_view)> hear)
    : m_hear(std::move(hear)), m_outer(std::exchange(t_listener, this)) {}

LogListener::~LogListener() {
  // Listeners on a thread must end in reverse order of creation, or this restores the wrong one.
  t_listener = m_outer;
}

LogRelay::LogRelay() : m_listener(t_listener) {}

std::unique_ptr<LogListener> LogRelay::Listen() {
  if (!m_listener) return nullptr;
  return std::make_unique<LogListener>([this](LogLevel level, std::string_view message) {
    std::lock_guard lock(m_mutex);
    m_listener->m_hear(level, message);
  });
}

}  // namespace corvex
