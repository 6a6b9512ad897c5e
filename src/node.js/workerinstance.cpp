#include "node.js/workerinstance.h"

#include <utility>

#include "node.js/jslistener.h"

namespace velmora {

void EventChannel::Send(const WorkerDictionary& message) {
  // The signal is given under the lock, so that it never reaches a handle that is closing.
  std::lock_guard lock(m_mutex);
  m_messages.push_back(message);
  if (m_listener) m_listener->Wake();
}

void EventChannel::SetListener(JsListener* listener) {
  std::lock_guard lock(m_mutex);
  if (JsListener* old = std::exchange(m_listener, listener)) old->Close();
  // Their signal went to the old handle, or to none.
  if (listener && !m_messages.empty()) listener->Wake();
}

void EventChannel::Drain() {
  std::unique_lock lock(m_mutex);
  // Later messages signal again; taking them now could keep the event loop from its other work for good.
  for (size_t count = m_messages.size(); count > 0 && m_listener; --count) {
    const WorkerVar message = std::move(m_messages.front());
    m_messages.pop_front();
    JsListener* listener = m_listener;
    lock.unlock();
    listener->Deliver(message);
    lock.lock();
  }
}

void EventChannel::AwaitAnswer(double callback_id) {
  std::lock_guard lock(m_mutex);
  if (m_listener) m_listener->AwaitAnswer(callback_id);
}

WorkerInstance::WorkerInstance() {
  for (const char* type : {"message", "userCallback"}) m_eventListeners[type];
}

EventChannel* WorkerInstance::FindChannel(const std::string& type) {
  const auto found = m_eventListeners.find(type);
  return found == m_eventListeners.end() ? nullptr : &found->second;
}

void WorkerInstance::CloseAllListeners() {
  for (auto& [type, channel] : m_eventListeners) channel.SetListener(nullptr);
}

}  // namespace velmora
