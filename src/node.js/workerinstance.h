#pragma once

#include <deque>
#include <map>
#include <mutex>

#include "workervar/workervar.h"

namespace velmora {

struct JsListener;

// Carries the messages of one event type from any thread to its listener on the event loop.
// Without a listener they wait.
class EventChannel {
 public:
  void Send(const WorkerDictionary& message);
  // Null removes the listener. JavaScript thread only.
  void SetListener(JsListener* listener);
  // Delivers what is waiting. JavaScript thread only.
  void Drain();
  // Lets the listener wait awake for the answer to a request just sent. JavaScript thread only.
  void AwaitAnswer(double callback_id);

 private:
  std::mutex m_mutex;
  std::deque<WorkerVar> m_messages;
  JsListener* m_listener = nullptr;
};

// The part of the worker that faces Node.
class WorkerInstance {
 public:
  virtual ~WorkerInstance() = default;

  // Runs on the JavaScript thread, inside postMessage.
  virtual void HandleMessage(const WorkerVar& request) = 0;

  void SendMessageEvent(const WorkerDictionary& message) { m_eventListeners.at("message").Send(message); }
  void SendUserCallbackEvent(const WorkerDictionary& message) {
    m_eventListeners.at("userCallback").Send(message);
  }

  // Null for a type that does not exist.
  EventChannel* FindChannel(const std::string& type);
  void CloseAllListeners();

 protected:
  WorkerInstance();

 private:
  // Its keys never change, so any thread may look one up.
  std::map<std::string, EventChannel> m_eventListeners;
};

}  // namespace velmora
