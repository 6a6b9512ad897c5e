#pragma once

namespace corvex {

// The caller's byte, which any thread may set to make long work stop. By default there is none.
class CancelFlag {
 public:
  CancelFlag(const bool* flag = nullptr) : m_flag(flag) {}

  // The one that ends this thread's waits for a download, its conversions and its saves, in whichever
  // function they happen.
  static CancelFlag& OfThread() {
    thread_local CancelFlag t_flag;
    return t_flag;
  }

  bool IsSet() const { return m_flag && __atomic_load_n(m_flag, __ATOMIC_RELAXED); }

 private:
  const bool* m_flag;
};

}  // namespace corvex
