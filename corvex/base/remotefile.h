#pragma once

#include <condition_variable>
#include <deque>
#include <list>
#include <mutex>
#include <thread>

#include "base/cancel.h"
#include "base/rangerequest.h"

namespace corvex {

// A file on a web server, whose parts threads of its own fetch in the order in which they are needed.
//
// A failure is not final. It ends the waits and forgets the requests that the failed fetch served, and
// later ones try again. A fetch that takes long serves only its own request: others that want its bytes
// fetch them again beside it, so that one range that does not come holds up no other.
class RemoteFile {
 public:
  using Headers = std::map<std::string, std::string>;
  // Names the extents of one call of Request or Await; never 0.
  using Batch = uint64_t;

  // Called on the fetching threads.
  struct Listener {
    std::function<void()> arrived;
    // Comes before any wait ends of the failure, and must not call the file.
    std::function<void(const std::string& message)> failed;
    // Follows it with the requests that were forgotten, unless nobody had requested the bytes and only the
    // fetching of the rest pauses.
    std::function<void(const std::string& message, const std::vector<Batch>& lost)> requests_lost;
  };

  RemoteFile(std::string url, size_t size, Listener listener);
  ~RemoteFile();

  // Adds or replaces headers, for every request from now on.
  void SetHeaders(const Headers& headers);

  size_t size() const { return m_size; }
  size_t arrived() const;
  bool Has(Extent extent) const;
  // The bytes from `offset` up to the next missing one. They last as long as this object.
  ByteView BytesAt(size_t offset) const;

  // These come before all earlier requests.
  Batch Request(const std::vector<Extent>& extents);
  // The same, and waits. A failure, Interrupt and the thread's CancelFlag end the wait with an error.
  void Await(const std::vector<Extent>& extents);
  // Fetches the rest whenever nothing is requested.
  void RequestRest();

  // Ends all fetching for good, without waiting.
  void Interrupt();
  // The same, but the listener is not called once it returns.
  void Stop();

 private:
  using Clock = std::chrono::steady_clock;

  struct Want {
    Extent extent;
    Batch batch = 0;
  };

  struct Job {
    bool requested() const { return batch != 0; }

    Extent extent;
    // 0 for the rest of the file.
    Batch batch;
    Clock::time_point start;
    // The count of failures when it began.
    uint64_t epoch;
  };

  struct Failure {
    Extent extent;
    Batch batch;
    // Then it served every request for its bytes.
    bool was_young;
    uint64_t serial;
    std::string error;
  };

  void Run(HttpClient& client);
  bool IsOver() const { return m_interrupted || m_present.count() == m_size; }
  Batch Insert(const std::vector<Extent>& extents);
  std::optional<Job> NextJob();
  // Whether the want waits for the job, rather than fetching the bytes again.
  static bool Serves(const Job& job, const Want& want, Clock::time_point now);
  Extent Unclaimed(Extent within, const Want* want, Clock::time_point now) const;
  // The error of a failure after `serial` that cost the want bytes it still lacks.
  const std::string* FailureOf(const Want& want, uint64_t serial) const;
  // The error, if the job is given up.
  std::string Perform(HttpClient& client, const Job& job, std::unique_lock<std::mutex>& lock);
  void Store(RangeAnswer& answer);
  void AdaptJobSize(Extent fetched, std::chrono::nanoseconds time);
  // The requests that were lost.
  std::vector<Batch> GiveUp(const Job& job, const std::string& error);

  const std::string m_url;
  const size_t m_size;
  const Listener m_listener;
  const std::shared_ptr<char> m_bytes;

  mutable std::mutex m_mutex;
  std::condition_variable m_changed;
  Headers m_headers;
  std::string m_version;
  ExtentSet m_present;
  std::deque<Want> m_requests;
  Batch m_batches = 0;
  std::list<Job> m_jobs;
  size_t m_jobSize;
  // The rest is fetched from where the last job ended, since that is where the reader is.
  size_t m_cursor = 0;
  bool m_wantsRest = false, m_restPaused = false, m_interrupted = false;
  uint64_t m_failureCount = 0;
  // The latest of them.
  std::deque<Failure> m_failures;
  std::vector<std::jthread> m_threads;
};

}  // namespace corvex
