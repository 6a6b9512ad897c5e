/*
 * Downloads a file of known size in pieces, on several threads, into one memory mapping that
 * readers may look at while it fills. Wanted extents go to the front of a queue, from which a
 * thread takes a job, fetches it and marks its bytes as present, and that ends the waits for them.
 * A job that fails for good is recorded, and the requests it served are dropped. One mutex guards
 * the queue, the jobs and the set of present bytes; it is released during transfers and pauses,
 * and for the listener's calls except `failed`.
 */
#include "base/remotefile.h"

#include <sys/mman.h>

#include <algorithm>
#include <utility>

#include "base/error.h"

namespace corvex {
namespace {

using namespace std::chrono_literals;

constexpr int kConnections = 6;
// One request leaves the other connections to the others.
constexpr int kJobsPerBatch = kConnections / 2;
// A fetch that has run this long makes only its own request wait for it.
constexpr auto kPatience = 500ms;
constexpr size_t kFailuresKept = 64;
constexpr size_t kSmallestJob = 64 << 10, kLargestJob = 8 << 20;
// Fetching so few bytes again costs less than another request.
constexpr size_t kSmallRun = 2 << 10;
constexpr int kAttempts = 3;
constexpr auto kSilenceLimit = 10s, kRetryLimit = 15s;
constexpr auto kFirstPause = 100ms, kCancelPoll = 20ms;

// Takes memory only where it is written to.
std::shared_ptr<char> SparseMemory(size_t size) {
  void* memory =
      mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
  Require(memory != MAP_FAILED, "There is no room for a file of ", size, " bytes");
  return {static_cast<char*>(memory), [size](char* bytes) { munmap(bytes, size); }};
}

}  // namespace

RemoteFile::RemoteFile(std::string url, size_t size, Listener listener)
    : m_url(std::move(url)),
      m_size(size),
      m_listener(std::move(listener)),
      m_bytes(SparseMemory(size)),
      m_jobSize(kSmallestJob) {
  HttpClient::OriginOf(m_url);
  try {
    for (int i = 0; i < kConnections; ++i)
      m_threads.emplace_back([this](std::unique_ptr<HttpClient> client) { Run(*client); },
                             std::make_unique<HttpClient>());
  } catch (...) {
    // The destructor does not run when the constructor throws, and the threads already started
    // would wait on `m_changed` while their jthreads try to join them.
    Stop();
    throw;
  }
}

RemoteFile::~RemoteFile() {
  Stop();
}

void RemoteFile::SetHeaders(const Headers& headers) {
  for (const auto& [name, value] : headers) HttpClient::CheckHeader(name, value);
  const std::lock_guard lock(m_mutex);
  for (const auto& header : headers) {
    // Names are compared without regard to case, which the map does not do: a new "accept" has to
    // remove an old "Accept" rather than stand beside it.
    std::erase_if(m_headers, [&](const auto& old) { return ToLower(old.first) == ToLower(header.first); });
    m_headers.insert(header);
  }
  m_restPaused = false;
  m_changed.notify_all();
}

size_t RemoteFile::arrived() const {
  const std::lock_guard lock(m_mutex);
  return m_present.count();
}

bool RemoteFile::Has(Extent extent) const {
  const std::lock_guard lock(m_mutex);
  return m_present.FirstGap(extent).empty();
}

ByteView RemoteFile::BytesAt(size_t offset) const {
  const std::lock_guard lock(m_mutex);
  return {m_bytes.get() + offset, m_present.EndOfRun(offset) - offset};
}

RemoteFile::Batch RemoteFile::Request(const std::vector<Extent>& extents) {
  const std::lock_guard lock(m_mutex);
  return Insert(extents);
}

void RemoteFile::Await(const std::vector<Extent>& extents) {
  std::unique_lock lock(m_mutex);
  // Taken under the same lock as the insertion, so that an earlier failure of the same bytes does
  // not end this wait.
  const uint64_t serial = m_failureCount;
  const Batch batch = Insert(extents);
  for (const Extent extent : extents) {
    // Bytes that are present satisfy the wait even after an interruption or a failure, because the
    // checks run only while something is missing.
    while (!m_present.FirstGap(extent).empty()) {
      Require(!m_interrupted, "The download has been stopped");
      if (const std::string* error = FailureOf({extent, batch}, serial)) throw Error(*error);
      Require(!CancelFlag::OfThread().IsSet(), "The wait for the download was cancelled");
      m_changed.wait_for(lock, kCancelPoll);
    }
  }
}

RemoteFile::Batch RemoteFile::Insert(const std::vector<Extent>& extents) {
  const Batch batch = ++m_batches;
  // Pushed in reverse to keep the caller's order: A and B put before a waiting C give A, B, C.
  for (auto extent = extents.rbegin(); extent != extents.rend(); ++extent)
    m_requests.push_front({*extent, batch});
  m_changed.notify_all();
  return batch;
}

void RemoteFile::RequestRest() {
  const std::lock_guard lock(m_mutex);
  if (!std::exchange(m_wantsRest, true)) m_cursor = 0;
  m_restPaused = false;
  m_changed.notify_all();
}

void RemoteFile::Interrupt() {
  const std::lock_guard lock(m_mutex);
  m_interrupted = true;
  m_changed.notify_all();
}

void RemoteFile::Stop() {
  Interrupt();
  // This joins the threads, so Stop must not run on one of them, for instance from a listener.
  m_threads.clear();
}

void RemoteFile::Run(HttpClient& client) {
  std::unique_lock lock(m_mutex);
  while (!IsOver()) {
    const std::optional<Job> next = NextJob();
    if (!next) {
      // A job that grows old may let a waiting request by.
      if (m_requests.empty())
        m_changed.wait(lock);
      else
        m_changed.wait_for(lock, kPatience / 2);
      continue;
    }
    // A list keeps this element in place while other threads add and erase jobs, which they can do
    // whenever Perform releases the mutex.
    const auto job = m_jobs.insert(m_jobs.end(), *next);
    const std::string error = Perform(client, *job, lock);
    const std::vector<Batch> lost = error.empty() ? std::vector<Batch>() : GiveUp(*job, error);
    m_jobs.erase(job);
    m_changed.notify_all();
    // The listener may call back into the file here, which would deadlock with the mutex held.
    lock.unlock();
    m_listener.arrived();
    if (!lost.empty()) m_listener.requests_lost(error, lost);
    lock.lock();
  }
}

std::optional<RemoteFile::Job> RemoteFile::NextJob() {
  const Clock::time_point now = Clock::now();
  for (auto request = m_requests.begin(); request != m_requests.end();) {
    const auto busy = std::ranges::count(m_jobs, request->batch, &Job::batch);
    // A batch with three jobs running is passed over, so that the next request in the queue gets
    // the free thread.
    if (const Extent extent = busy < kJobsPerBatch ? Unclaimed(request->extent, &*request, now) : Extent();
        !extent.empty())
      return Job{extent, request->batch, now, m_failureCount};
    request = m_present.FirstGap(request->extent).empty() ? m_requests.erase(request) : std::next(request);
  }
  // The rest is fetched by one job at a time, and only when no other job is running.
  if (!m_wantsRest || m_restPaused || !m_jobs.empty()) return std::nullopt;
  const Extent ahead = Unclaimed({m_cursor, m_size}, nullptr, now);
  // Something is missing here, since Run has checked IsOver under the same lock, and no job claims
  // it. So if nothing is left after the cursor, the search from 0 finds a gap.
  return Job{ahead.empty() ? Unclaimed({0, m_size}, nullptr, now) : ahead, 0, now, m_failureCount};
}

// The first missing bytes that no job is fetching for the want, as many as make one job.
Extent RemoteFile::Unclaimed(Extent within, const Want* want, Clock::time_point now) const {
  const auto serves = [&](const Job& job) { return !want || Serves(job, *want, now); };
  Extent gap = m_present.FirstGap(within);
  while (!gap.empty()) {
    const auto claim = std::ranges::find_if(m_jobs, [&](const Job& job) {
      return serves(job) && job.extent.Overlaps({gap.begin, gap.begin + 1});
    });
    if (claim == m_jobs.end()) break;
    gap = m_present.FirstGap({claim->extent.end, within.end});
  }
  if (gap.empty()) return {};
  // The job also ends where a later one begins that serves the same want, so that the two do not
  // fetch the same bytes.
  size_t limit = std::min(within.end, gap.begin + m_jobSize);
  for (const Job& job : m_jobs) {
    if (serves(job) && job.extent.begin > gap.begin) limit = std::min(limit, job.extent.begin);
  }
  Extent extent{gap.begin, gap.begin};
  // Gaps parted by at most 2048 present bytes are joined. If 0 to 1000 and 2500 to 9000 are
  // missing, the 1500 bytes between them are fetched again and the job is 0 to 9000.
  while (!(gap = m_present.FirstGap({extent.end, limit})).empty() && gap.begin - extent.end <= kSmallRun)
    extent.end = gap.end;
  return extent;
}

std::string RemoteFile::Perform(HttpClient& client, const Job& job, std::unique_lock<std::mutex>& lock) {
  // A request that is forgotten or has its bytes takes its jobs with it.
  const auto is_needless = [&] {
    // Needs the mutex. A job for the rest also ends once any other job has failed since it began,
    // as its epoch then differs from the count.
    return m_interrupted || m_present.FirstGap(job.extent).empty() ||
           (job.requested()
                ? std::ranges::none_of(m_requests, [&](const Want& want) { return want.batch == job.batch; })
                : m_failureCount != job.epoch);
  };
  // The transfer runs without the mutex, so its test has to take it; the wait between attempts
  // already holds it and uses `is_needless` directly.
  const auto cancelled = [&] {
    const std::lock_guard relocked(m_mutex);
    return is_needless();
  };
  const Clock::time_point start = job.start;
  for (int attempt = 1;; ++attempt) {
    // Built before the mutex is released, because SetHeaders may change `m_headers`; each attempt
    // therefore uses the latest headers.
    HttpRequest request{
        .url = m_url, .headers = m_headers, .silence_limit = kSilenceLimit, .cancelled = cancelled};
    lock.unlock();
    RangeAnswer answer = FetchRange(client, std::move(request), job.extent, m_size);
    lock.lock();
    // Comes before the error is looked at: a broken answer may still bring bytes, and Store may
    // itself set the error.
    Store(answer);
    // What is left of a job that got somewhere becomes a new one.
    if (answer.error.empty() || m_present.EndOfRun(job.extent.begin) >= job.extent.begin + kSmallRun) {
      m_cursor = job.extent.end;
      m_restPaused = false;
      AdaptJobSize(job.extent, Clock::now() - start);
      return {};
    }
    if (is_needless()) return {};
    if (attempt == kAttempts || Clock::now() - start > kRetryLimit)
      return "The download failed. " + answer.error;
    // The pauses grow with the square of the attempt, 100 ms and then 400 ms, and end early if the
    // job becomes needless.
    if (m_changed.wait_for(lock, kFirstPause * attempt * attempt, is_needless)) return {};
  }
}

// Present bytes are being read without the mutex, so only the gaps are written.
void RemoteFile::Store(RangeAnswer& answer) {
  if (answer.bytes.empty()) return;
  // The first tag received stands for the whole download, so that bytes of two versions are not
  // mixed. Answers without a tag are accepted.
  if (m_version.empty()) m_version = answer.version;
  if (!answer.version.empty() && answer.version != m_version) {
    answer.error = "The file has changed on the server";
    return;
  }
  const Extent extent{answer.offset, answer.offset + answer.bytes.size()};
  // If an answer at offset 100 has 50 bytes and the first 20 are present, the gap is 120 to 150,
  // copied from index 20. Adding the gap afterwards is what moves the loop on.
  for (Extent gap; !(gap = m_present.FirstGap(extent)).empty(); m_present.Add(gap))
    answer.bytes.copy(m_bytes.get() + gap.begin, gap.size(), gap.begin - answer.offset);
}

// Large jobs save round trips, but a request has to wait for the job that holds its bytes.
void RemoteFile::AdaptJobSize(Extent fetched, std::chrono::nanoseconds time) {
  if (time > 1s) m_jobSize = std::max(m_jobSize / 2, kSmallestJob);
  // A small fetch says little about speed, so only one of more than half the job size can double
  // it: 64 KiB in 300 ms leads to 128 KiB. Between 400 ms and 1 s the size stays.
  if (time < 400ms && fetched.size() > m_jobSize / 2) m_jobSize = std::min(m_jobSize * 2, kLargestJob);
}

bool RemoteFile::Serves(const Job& job, const Want& want, Clock::time_point now) {
  return job.batch == want.batch || now - job.start < kPatience;
}

const std::string* RemoteFile::FailureOf(const Want& want, uint64_t serial) const {
  // More failures have come since `serial` than are kept, so one that mattered may have been
  // dropped. The want is taken as failed, with the latest error.
  if (m_failureCount - serial > m_failures.size()) return &m_failures.back().error;
  for (const Failure& failure : m_failures) {
    const Extent lost{std::max(failure.extent.begin, want.extent.begin),
                      std::min(failure.extent.end, want.extent.end)};
    if (failure.serial > serial && (failure.was_young || failure.batch == want.batch) && !lost.empty() &&
        !m_present.FirstGap(lost).empty())
      return &failure.error;
  }
  return nullptr;
}

// The requests that the job served when it failed lose the bytes that it did not bring; the others are being
// served by jobs of their own.
std::vector<RemoteFile::Batch> RemoteFile::GiveUp(const Job& job, const std::string& error) {
  // Called with the mutex held and before the failure is recorded, so no waiting thread can see
  // the failure first.
  m_listener.failed(error);
  m_restPaused = true;
  const bool was_young = Clock::now() - job.start < kPatience;
  m_failures.push_back({job.extent, job.batch, was_young, ++m_failureCount, error});
  if (m_failures.size() > kFailuresKept) m_failures.pop_front();
  std::vector<Batch> lost;
  for (const Want& want : m_requests) {
    // One less than the count singles out the failure just recorded: at a count of 7, only serial
    // 7 is greater than 6.
    if (FailureOf(want, m_failureCount - 1) && std::ranges::find(lost, want.batch) == lost.end())
      lost.push_back(want.batch);
  }
  // A batch is forgotten as a whole, even if the failure touched only one of its extents.
  std::erase_if(m_requests,
                [&](const Want& want) { return std::ranges::find(lost, want.batch) != lost.end(); });
  return lost;
}

}  // namespace corvex
