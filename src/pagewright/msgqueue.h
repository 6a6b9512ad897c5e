#pragma once

#include <array>
#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <functional>
#include <list>
#include <mutex>
#include <optional>

#include "workervar/workervar.h"

namespace velmora {

// Workers 0 and 1 serve documents, worker 2 library commands.
constexpr int kDocumentWorkers = 2;
constexpr int kLibraryWorker = 2;

enum class CommandKind {
  kImmediate,  // On the JavaScript thread, inside postMessage.
  kDocRead,    // On a document worker, under the document's read lock.
  kDocWrite,   // The same under its write lock.
  kDrawing,    // As kDocRead, but waits for its page to arrive, and ends when its document is deleted.
  // As kDocWrite, with the document that "doc" names under its read lock too.
  kDocWriteFromSource,
  kLibrary,    // On the library-command worker.
  kDocDelete,  // On a document worker, with no lock and no holder that would keep the document open.
};

// A message that has passed the checks of the JavaScript thread.
struct Request {
  Request(std::string name, CommandKind command_kind, WorkerDictionary arguments, WorkerVar callback);

  bool IsDeletion() const { return kind == CommandKind::kDocDelete; }
  bool IsDrawing() const { return kind == CommandKind::kDrawing; }
  // The page number that a drawing waits for.
  double DrawnPage() const { return std::trunc(data.get("pageIndex").as_double()) + 1; }

  std::string action;
  CommandKind kind;
  WorkerDictionary data;
  WorkerVar callback_id;
  // The number that "docId" spells, or 0 where that is absent or no text.
  int64_t doc_id;
};

// The requests that wait for a group of workers, and those that the workers are serving.
class MsgQueue {
 public:
  void Push(Request request);
  // A deletion at once asks the workers that are busy with its document to stop.
  void PushCheckDelete(Request request);
  // Waits for a request.
  Request Take(int worker);
  void Done(int worker);

  // Requests lock their documents in the order that they were taken, so that none overtakes another, and
  // two that each need two documents never hold one each. A worker's turn begins when every request taken
  // before its own has passed its turn.
  class Turn {
   public:
    Turn(MsgQueue& queue, int worker);
    ~Turn() { Pass(); }
    Turn(const Turn&) = delete;
    Turn& operator=(const Turn&) = delete;
    void Pass();

   private:
    MsgQueue& m_queue;
    uint64_t m_number;
    bool m_passed = false;
  };

  // Parks the worker's request unless `is_ready`. The test runs under the queue's lock, so no
  // RequeueParked can slip in between the two.
  bool ParkUnless(int worker, const std::function<bool()>& is_ready);
  void RequeueParked(int64_t doc_id);
  // Drops those of the document that `refuses`.
  void DropParked(int64_t doc_id, const std::function<bool(const Request&)>& refuses);

  // Where a request is: with a worker, waiting (or parked), or neither.
  struct Place {
    std::optional<int> worker;
    bool waiting = false;
  };
  Place Find(double callback_id);

  // Hands the document's waiting drawings to `refuse`, since they could keep its deletion waiting for ever.
  void DropDrawings(int64_t doc_id, const std::function<void(const Request&)>& refuse);
  // Asks a running request to stop, or drops a waiting one. The client that withdraws a request wants no
  // answer for it. Says whether there was one.
  bool CancelByCallbackId(const WorkerVar& callback_id);
  // Hands each waiting request of the document to `refuse`, and waits until only deletions of it run.
  void CancelDocument(int64_t doc_id, const std::function<void(const Request&)>& refuse);
  // The byte that a handler, or the library for it, polls; it is 1 once the request should stop.
  const std::atomic<bool>& cancel_flag(int worker) const { return m_workers[worker].cancel; }
  // Whether the client withdrew the worker's request, rather than its document going.
  bool IsWithdrawn(int worker) const { return m_workers[worker].withdrawn; }

  // For the end of the process: starts nothing more, and says whether the workers were idle in time.
  bool Stop(std::chrono::milliseconds patience);

  // A request whose work goes on, and is answered, after its worker has turned to the next one. It is
  // cancelled, withdrawn and waited for as one that a worker runs.
  struct Detached {
    Request request;
    // What its work holds of memory.
    size_t bytes;
    std::atomic<bool> cancel = false, withdrawn = false;
  };
  // Hands the worker's request on, once fewer than kMostDetached are, which hold no more than
  // kMostDetachedBytes with it; or once none is. Finish ends it, on any thread.
  Detached& Detach(int worker, size_t bytes);
  void Finish(Detached& detached);
  // Each holds a canvas, and more would keep no more cores busy.
  static constexpr size_t kMostDetached = 8, kMostDetachedBytes = size_t{256} << 20;

 private:
  struct Worker {
    std::optional<Request> current;  // Set while it is busy.
    uint64_t taken_as = 0;           // The count of requests taken before its own.
    std::atomic<bool> cancel = false, withdrawn = false;
  };

  // Says whether there were any.
  bool CancelRunning(int64_t doc_id);
  // Waits awake for a request, as long as the requests have lately kept workers waiting. Returns under the
  // lock.
  void Linger(std::unique_lock<std::mutex>& lock);
  // Wakes a sleeping worker for a request that no worker waits awake for.
  void NoteArrival();

  std::mutex m_mutex;
  std::condition_variable m_available, m_idle, m_turnPassed;
  std::list<Request> m_waiting, m_parked;
  std::list<Detached> m_detached;
  std::array<Worker, kLibraryWorker + 1> m_workers;
  // Counts every arrival in m_waiting, for a worker that waits awake to see without the lock.
  std::atomic<size_t> m_pushes = 0;
  // The workers that wait awake. Changed under the lock.
  std::atomic<int> m_lingering = 0;
  // How long a worker waits awake for the next request before it sleeps.
  std::chrono::microseconds m_linger{};
  // The requests taken, and those of them that have passed their turn.
  uint64_t m_taken = 0, m_passed = 0;
  bool m_stopped = false;
};

}  // namespace velmora
