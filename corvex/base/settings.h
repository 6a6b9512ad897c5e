#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

namespace corvex {

// A library-wide value that any thread may read or change.
template <class T>
class Setting {
 public:
  explicit Setting(T initial = {}) : m_value(std::move(initial)) {}

  T Get() const {
    std::lock_guard lock(m_mutex);
    return m_value;
  }
  void Set(T value) {
    Update([&](T& current) { current = std::move(value); });
  }
  template <class Change>
  void Update(Change change) {
    std::lock_guard lock(m_mutex);
    change(m_value);
  }

 private:
  mutable std::mutex m_mutex;
  T m_value;
};

namespace settings {

// Raised by each setting that alters how documents are drawn: a font substitution, a colour profile.
inline std::atomic<uint64_t> drawing_revision;
inline Setting<int> flate_level{6};
inline Setting<bool> javascript_enabled{true};
// How much memory a document may keep for the pages that were drawn before the latest.
inline Setting<size_t> viewer_cache_bytes{size_t{32} << 20};
// How many threads draw the bands of one page; 0 for as many as the process may use cores.
inline Setting<int> draw_threads{0};
// Folders that are searched for fonts before the system's.
inline Setting<std::vector<std::string>> resource_folders;
// Where downloaded fonts are kept between runs; empty for nowhere.
inline Setting<std::string> persistent_cache_folder;

}  // namespace settings
}  // namespace corvex
