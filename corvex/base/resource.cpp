#include "base/resource.h"

#include <algorithm>
#include <unordered_map>
#include <utility>

#include "base/error.h"

namespace corvex {
namespace {

struct HandleTable {
  struct Entry {
    std::weak_ptr<Resource> resource;
    std::shared_ptr<Resource> ownership;  // Null while it is only lent.
  };

  std::mutex mutex;
  std::unordered_map<HandleId, Entry> entries;
  // Far from the small numbers that a mistaken client is likely to send.
  HandleId last = 0x100000;
};

HandleTable& Table() {
  static auto* table = new HandleTable;  // Outlives every resource, whatever the order at exit.
  return *table;
}

thread_local Call* t_call = nullptr;

}  // namespace

Resource::~Resource() {
  Revoke();
}

HandleId Resource::Give() {
  return Enter(true);
}

HandleId Resource::Lend() {
  return Enter(false);
}

HandleId Resource::Enter(bool owned) {
  std::shared_ptr<Resource> self = shared_from_this();
  HandleTable& table = Table();
  std::lock_guard lock(table.mutex);
  if (!m_handle) m_handle = ++table.last;
  HandleTable::Entry& entry = table.entries[m_handle];
  entry.resource = self;
  if (owned) entry.ownership = self;
  return m_handle;
}

void Resource::Disown() {
  std::shared_ptr<Resource> ownership;  // Dropped after the lock, as in Revoke.
  HandleTable& table = Table();
  std::lock_guard lock(table.mutex);
  if (m_handle) ownership = std::move(table.entries[m_handle].ownership);
}

void Resource::Revoke() {
  if (!m_handle) return;
  // Dropped after the lock, since that may destroy this resource and others.
  decltype(HandleTable::entries)::node_type entry;
  HandleTable& table = Table();
  std::lock_guard lock(table.mutex);
  entry = table.entries.extract(m_handle.exchange(0));
}

std::shared_ptr<Resource> FindResource(HandleId id) {
  HandleTable& table = Table();
  std::lock_guard lock(table.mutex);
  const auto found = table.entries.find(id);
  return found == table.entries.end() ? nullptr : found->second.resource.lock();
}

bool IsGiven(HandleId id) {
  HandleTable& table = Table();
  std::lock_guard lock(table.mutex);
  const auto found = table.entries.find(id);
  return found != table.entries.end() && found->second.ownership;
}

Call::Call() : m_outer(std::exchange(t_call, this)) {}

Call::~Call() {
  // What ends here may still touch its document.
  m_kept.clear();
  UnlockAll();
  t_call = m_outer;
}

void Call::Keep(std::shared_ptr<const void> object) {
  t_call->m_kept.push_back(std::move(object));
}

void Call::Hold(const std::shared_ptr<std::recursive_mutex>& mutex) {
  auto& held = t_call->m_mutexes;
  if (std::ranges::find(held, mutex) != held.end()) return;
  held.reserve(held.size() + 1);
  const bool locked = mutex->try_lock();
  if (!locked) t_call->UnlockAll();
  held.push_back(mutex);
  if (!locked) t_call->LockAll(held.size() - 1);
}

void Call::Spoil(std::string_view message) {
  if (t_call) t_call->m_spoiled = message;
}

bool Call::IsSpoiled() {
  return t_call && !t_call->m_spoiled.empty();
}

void Call::RequireUnspoiled() {
  if (IsSpoiled()) ThrowError(t_call->m_spoiled);
}

// Waits for one mutex and tries the others; if one is busy, starts again by waiting for that.
void Call::LockAll(size_t first) {
  const size_t count = m_mutexes.size();
  for (size_t locked = 0; locked < count;) {
    m_mutexes[first]->lock();
    for (locked = 1; locked < count && m_mutexes[(first + locked) % count]->try_lock();) ++locked;
    if (locked == count) return;
    for (size_t i = 0; i < locked; ++i) m_mutexes[(first + i) % count]->unlock();
    first = (first + locked) % count;
  }
}

void Call::UnlockAll() {
  for (const auto& mutex : m_mutexes) mutex->unlock();
}

Call::Unlocked::Unlocked() {
  if (!t_call) return;
  t_call->UnlockAll();
  m_released.swap(t_call->m_mutexes);
}

Call::Unlocked::~Unlocked() {
  if (!t_call) return;
  t_call->UnlockAll();
  t_call->m_mutexes.insert(t_call->m_mutexes.end(), m_released.begin(), m_released.end());
  t_call->LockAll(0);
}

}  // namespace corvex
