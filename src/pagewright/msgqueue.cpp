#include "pagewright/msgqueue.h"

#include <algorithm>
#include <thread>
#include <utility>

#include "common/handlestring.h"

namespace velmora {

// A thread that sleeps took 30 to 50 us to wake on the virtual machines that we measured, and a client that
// awaits each command sends the next one within a few tenths of a millisecond, longer than a short wait
// awake. A worker therefore waits awake for a while before it sleeps: as long as the requests have lately
// kept it waiting, up to kMostLinger, so that a client that sends them seldom costs it little spinning.
// A request that a worker waits awake for wakes no other: that would cost the sender a system call, and a
// client that awaits each command would have them served by turns on threads whose caches hold nothing of
// its document.
constexpr std::chrono::microseconds kLeastLinger{100}, kMostLinger{1000};

Request::Request(std::string name, CommandKind command_kind, WorkerDictionary arguments, WorkerVar callback)
    : action(std::move(name)),
      kind(command_kind),
      data(std::move(arguments)),
      callback_id(std::move(callback)) {
  const WorkerVar& id = data.get("docId");
  doc_id = id.is_string() ? ParseHexPointer(id.as_string()) : 0;
}

void MsgQueue::Push(Request request) {
  {
    std::lock_guard lock(m_mutex);
    m_waiting.push_back(std::move(request));
  }
  NoteArrival();
}

void MsgQueue::PushCheckDelete(Request request) {
  std::lock_guard lock(m_mutex);
  if (request.IsDeletion()) CancelRunning(request.doc_id);
  m_waiting.push_back(std::move(request));
  NoteArrival();
}

// A worker stops waiting awake under the lock, before it sleeps, so a request that it did not see is noted
// after that and wakes a worker.
void MsgQueue::NoteArrival() {
  ++m_pushes;
  if (m_lingering == 0) m_available.notify_one();
}

Request MsgQueue::Take(int worker) {
  std::unique_lock lock(m_mutex);
  if (m_waiting.empty()) Linger(lock);
  m_available.wait(lock, [&] { return !m_waiting.empty() && !m_stopped; });
  Worker& taker = m_workers[worker];
  taker.cancel = taker.withdrawn = false;
  taker.current = std::move(m_waiting.front());
  taker.taken_as = m_taken++;
  m_waiting.pop_front();
  // Several came at once, and the others may be asleep.
  if (!m_waiting.empty()) m_available.notify_one();
  return *taker.current;
}

void MsgQueue::Linger(std::unique_lock<std::mutex>& lock) {
  const auto start = std::chrono::steady_clock::now();
  const auto linger = std::clamp(m_linger, kLeastLinger, kMostLinger);
  const auto awake = [&] { return std::chrono::steady_clock::now() - start < linger; };
  ++m_lingering;
  // Another worker that waits awake may take what came.
  do {
    const size_t pushes = m_pushes;
    lock.unlock();
    while (m_pushes == pushes && awake()) std::this_thread::yield();
    lock.lock();
  } while (m_waiting.empty() && !m_stopped && awake());
  --m_lingering;
  if (!m_waiting.empty()) return;
  m_available.wait(lock, [&] { return !m_waiting.empty() || m_stopped; });
  // Twice as long awake after a wait that a longer one would have spared, half as long after one in vain,
  // as a guest's idle polling grows and shrinks.
  const bool near = std::chrono::steady_clock::now() - start < kMostLinger;
  m_linger = near ? 2 * linger : linger / 2;
}

MsgQueue::Turn::Turn(MsgQueue& queue, int worker) : m_queue(queue) {
  std::unique_lock lock(queue.m_mutex);
  m_number = queue.m_workers[worker].taken_as;
  queue.m_turnPassed.wait(lock, [&] { return queue.m_passed == m_number; });
}

void MsgQueue::Turn::Pass() {
  if (std::exchange(m_passed, true)) return;
  {
    std::lock_guard lock(m_queue.m_mutex);
    ++m_queue.m_passed;
  }
  m_queue.m_turnPassed.notify_all();
}

void MsgQueue::Done(int worker) {
  std::lock_guard lock(m_mutex);
  m_workers[worker].current.reset();
  m_idle.notify_all();
}

bool MsgQueue::ParkUnless(int worker, const std::function<bool()>& is_ready) {
  std::lock_guard lock(m_mutex);
  // A request that was cancelled meanwhile runs, and so ends; parked, nothing would cancel it again.
  if (m_workers[worker].cancel || is_ready()) return false;
  m_parked.push_back(*std::exchange(m_workers[worker].current, std::nullopt));
  return true;
}

void MsgQueue::RequeueParked(int64_t doc_id) {
  std::lock_guard lock(m_mutex);
  for (auto at = m_parked.begin(); at != m_parked.end();) {
    const auto request = at++;
    if (request->doc_id == doc_id) m_waiting.splice(m_waiting.end(), m_parked, request);
  }
  ++m_pushes;
  m_available.notify_all();
}

void MsgQueue::DropParked(int64_t doc_id, const std::function<bool(const Request&)>& refuses) {
  std::lock_guard lock(m_mutex);
  m_parked.remove_if([&](const Request& request) { return request.doc_id == doc_id && refuses(request); });
}

MsgQueue::Place MsgQueue::Find(double callback_id) {
  const auto matches = [&](const Request& request) { return request.callback_id.as_double() == callback_id; };
  std::lock_guard lock(m_mutex);
  for (int worker = 0; worker < kDocumentWorkers; ++worker) {
    if (m_workers[worker].current && matches(*m_workers[worker].current)) return {.worker = worker};
  }
  return {.waiting = std::ranges::any_of(m_waiting, matches) || std::ranges::any_of(m_parked, matches)};
}

void MsgQueue::DropDrawings(int64_t doc_id, const std::function<void(const Request&)>& refuse) {
  std::lock_guard lock(m_mutex);
  m_waiting.remove_if([&](const Request& request) {
    return doc_id && request.doc_id == doc_id && request.IsDrawing() && (refuse(request), true);
  });
}

bool MsgQueue::CancelByCallbackId(const WorkerVar& callback_id) {
  const auto matches = [id = callback_id.as_double()](const Request& request) {
    return request.callback_id.as_double() == id;
  };
  std::lock_guard lock(m_mutex);
  for (Worker& worker : m_workers) {
    if (worker.current && matches(*worker.current)) {
      // First, so that a handler that sees the one sees the other.
      worker.withdrawn = true;
      worker.cancel = true;
      return true;
    }
  }
  for (Detached& detached : m_detached) {
    if (matches(detached.request)) {
      detached.withdrawn = true;
      detached.cancel = true;
      return true;
    }
  }
  for (std::list<Request>* requests : {&m_waiting, &m_parked}) {
    if (const auto found = std::ranges::find_if(*requests, matches); found != requests->end()) {
      requests->erase(found);
      return true;
    }
  }
  return false;
}

void MsgQueue::CancelDocument(int64_t doc_id, const std::function<void(const Request&)>& refuse) {
  std::unique_lock lock(m_mutex);
  m_idle.wait(lock, [&] {
    for (std::list<Request>* requests : {&m_waiting, &m_parked}) {
      requests->remove_if(
          [&](const Request& request) { return request.doc_id == doc_id && (refuse(request), true); });
    }
    return !CancelRunning(doc_id);
  });
}

bool MsgQueue::CancelRunning(int64_t doc_id) {
  bool any = false;
  for (Worker& worker : m_workers) {
    if (doc_id && worker.current && worker.current->doc_id == doc_id && !worker.current->IsDeletion()) {
      worker.cancel = any = true;
    }
  }
  for (Detached& detached : m_detached) {
    if (doc_id && detached.request.doc_id == doc_id) detached.cancel = any = true;
  }
  return any;
}

bool MsgQueue::Stop(std::chrono::milliseconds patience) {
  std::unique_lock lock(m_mutex);
  m_stopped = true;
  for (Worker& worker : m_workers) worker.cancel = true;
  for (Detached& detached : m_detached) detached.cancel = true;
  return m_idle.wait_for(lock, patience, [&] {
    return m_detached.empty() &&
           std::ranges::none_of(m_workers, [](const Worker& worker) { return worker.current.has_value(); });
  });
}

MsgQueue::Detached& MsgQueue::Detach(int worker, size_t bytes) {
  std::unique_lock lock(m_mutex);
  m_idle.wait(lock, [&] {
    size_t held = bytes;
    for (const Detached& detached : m_detached) held += detached.bytes;
    return m_detached.empty() || (m_detached.size() < kMostDetached && held <= kMostDetachedBytes);
  });
  Worker& from = m_workers[worker];
  Detached& detached = m_detached.emplace_back(std::move(*from.current), bytes);
  detached.cancel = from.cancel.load();
  detached.withdrawn = from.withdrawn.load();
  from.current.reset();
  return detached;
}

void MsgQueue::Finish(Detached& detached) {
  {
    std::lock_guard lock(m_mutex);
    m_detached.remove_if([&](const Detached& each) { return &each == &detached; });
  }
  m_idle.notify_all();
}

}  // namespace velmora
