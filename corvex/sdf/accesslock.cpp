/*
 * Lets several threads read or one thread write, and counts nested holds for each thread. Acquire
 * waits until the lock is free for its thread, and Release wakes all waiters to test that again.
 * One mutex guards all the counts.
 */
#include "sdf/accesslock.h"

#include "base/error.h"

namespace corvex {

bool AccessLock::Acquire(Mode mode, std::optional<std::chrono::milliseconds> patience) {
  const std::thread::id self = std::this_thread::get_id();
  const bool write = mode == Mode::kWrite;
  std::unique_lock lock(m_mutex);
  const bool reads = m_readers.contains(self), writes = m_writes > 0 && m_writer == self;
  // Such a thread would wait for its own read to end, so it is turned away at once.
  if (write && reads && !writes) {
    Require(patience, "The write lock cannot be taken while the read lock is held");
    return false;
  }

  // New readers let a waiting writer go first, or two busy readers could keep it out for good.
  const auto is_free = [&] {
    // A thread that already holds the lock passes even while a writer waits; a nested read would
    // otherwise deadlock with that writer.
    return writes || reads || (m_writes == 0 && (write ? m_readers.empty() : m_waitingWriters == 0));
  };
  m_waitingWriters += write;
  if (patience) {
    m_released.wait_for(lock, *patience, is_free);
  } else {
    m_released.wait(lock, is_free);
  }
  m_waitingWriters -= write;
  // A writer that gave up no longer counts as waiting, so readers held back only by it must be
  // woken.
  if (!is_free()) {
    m_released.notify_all();
    return false;
  }
  if (write) m_writer = self;
  ++(write ? m_writes : m_readers[self]);
  return true;
}

void AccessLock::Release(Mode mode) {
  const std::thread::id self = std::this_thread::get_id();
  std::lock_guard lock(m_mutex);
  if (mode == Mode::kWrite) {
    Require(m_writes > 0 && m_writer == self, "The write lock is not held");
    --m_writes;
  } else {
    Require(m_readers.contains(self), "The read lock is not held");
    if (--m_readers[self] == 0) m_readers.erase(self);
  }
  m_released.notify_all();
}

}  // namespace corvex
