#include "base/resource.h"

#include <algorithm>
#include <unordered_map>
#include <utility>

#include "base/error.h"
#include "base/log.h"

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

const std::recursive_mutex* Address(const std::shared_ptr<std::recursive_mutex>& mutex) {
  return mutex.get();
}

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
  Call& call = *t_call;
  auto& held = call.m_mutexes;
  const auto at = std::ranges::lower_bound(held, mutex.get(), std::less<>{}, Address);
  if (at != held.end() && *at == mutex) return;
  const size_t later = at - held.begin();
  held.reserve(held.size() + 1);
  if (later == held.size() || mutex->try_lock()) {
    // Nothing held comes after it, so whoever has it waits for nothing that this call holds.
    if (later == held.size()) mutex->lock();
    held.insert(held.begin() + later, mutex);
    return;
  }
  // Waiting while holding those that come after it could deadlock with a call that has it and waits for one
  // of them, so they are let go and taken again. That is harmless while the call has changed none of them.
  const bool changed = std::any_of(held.begin() + later, held.end(), [&](const auto& next) {
    return std::ranges::find(call.m_changing, next.get()) != call.m_changing.end();
  });
  if (changed)
    Log(LogLevel::kWarning, "A call let go of a document that it had begun to change, to wait for another");
  for (size_t i = later; i < held.size(); ++i) held[i]->unlock();
  held.insert(held.begin() + later, mutex);
  call.LockFrom(later);
}

void Call::Changing(const std::recursive_mutex& mutex) {
  if (t_call && std::ranges::find(t_call->m_changing, &mutex) == t_call->m_changing.end())
    t_call->m_changing.push_back(&mutex);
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

void Call::LockFrom(size_t first) {
  for (size_t i = first; i < m_mutexes.size(); ++i) m_mutexes[i]->lock();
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
  auto& held = t_call->m_mutexes;
  t_call->UnlockAll();
  // Those held in the scope join the released ones, in one order of address.
  held.insert(held.end(), m_released.begin(), m_released.end());
  std::ranges::sort(held, std::less<>{}, Address);
  held.erase(std::unique(held.begin(), held.end()), held.end());
  t_call->LockFrom(0);
}

}  // namespace corvex
