#include "base/bandpool.h"

#include <sched.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <optional>
#include <thread>

#include "base/log.h"
#include "base/muglyphs.h"
#include "base/mupdf.h"
#include "base/settings.h"

namespace corvex {
namespace {

// A pixel in a space of its own costs its tint transform, half a microsecond for a PostScript function: an
// image of 2^16 pixels took 35 ms. Parts smaller than this cost more to hand out than to convert.
constexpr int64_t kMinPartPixels = 1 << 12;
// Some rows convert faster than others, where colours repeat.
constexpr int kPartsPerThread = 2;

// Read again at most once a second, since every draw asks: the cores given to a container may change while
// it runs, and reading them is a system call.
int Cores() {
  using namespace std::chrono;
  constexpr int64_t kNever = INT64_MIN;
  static std::atomic<int64_t> read_at = kNever;
  static std::atomic<int> cores = 1;
  const int64_t now = duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
  const int64_t last = read_at.load(std::memory_order_relaxed);
  if (last != kNever && now - last < 1000) return cores.load(std::memory_order_relaxed);
  cpu_set_t set;
  const bool read = sched_getaffinity(0, sizeof set, &set) == 0;
  cores.store(read ? std::max(1, CPU_COUNT(&set)) : std::max(1u, std::thread::hardware_concurrency()),
              std::memory_order_relaxed);
  read_at.store(now, std::memory_order_relaxed);
  return cores.load(std::memory_order_relaxed);
}

}  // namespace

struct BandPool::State {
  std::mutex mutex;
  std::condition_variable wake;
  std::deque<Batch*> batches;
  int threads = 0;
  // Threads beyond these take no new work.
  int active = 0;
  std::atomic<int> running = 0;
};

struct BandPool::Batch {
  // Under the pool's mutex: claims the next job, and forgets the batch once none is left.
  std::optional<int> Claim(State& pool) {
    if (next == count) return std::nullopt;
    if (++next == count) std::erase(pool.batches, this);
    return next - 1;
  }

  // Outside the mutex.
  void Perform(int index) {
    const auto listener = then ? nullptr : relay.Listen();
    try {
      (*job)(index);
    } catch (...) {
      std::lock_guard lock(error_mutex);
      if (!error) error = std::current_exception();
    }
    // MuPDF holds back a warning that repeats, until another comes or it is asked for.
    if (listener) Mu(fz_flush_warnings);
  }

  // Calls `then`, of a batch that Start made, once its last job has ended; outside the mutex.
  void End(State& pool) {
    // What the job holds goes first.
    owned_job = nullptr;
    then(error);
    --pool.running;
    delete this;
  }

  const std::function<void(int)>* job;
  int count;
  // Only for a batch that Start made, which owns its job and nobody waits for.
  std::function<void(int)> owned_job;
  std::function<void(std::exception_ptr)> then;
  int next = 0, done = 0;
  LogRelay relay;
  std::condition_variable finished;
  std::mutex error_mutex;
  std::exception_ptr error;
};

// Never destroyed, since its threads wait on it until the process ends.
BandPool::State& BandPool::Pool() {
  static State* const state = [] {
    auto* const made = new State;
    // A thread that waits lets go of the glyphs of a document that has closed, and of its fonts.
    MuListenForForgottenGlyphs([] {
      const std::lock_guard lock(Pool().mutex);
      Pool().wake.notify_all();
    });
    return made;
  }();
  return *state;
}

BandPool& BandPool::Shared() {
  static BandPool pool;
  return pool;
}

int BandPool::Width() {
  const int chosen = settings::draw_threads.Get();
  return chosen > 0 ? chosen : Cores();
}

void BandPool::Grow(int helpers) {
  State& pool = Pool();
  for (; pool.threads < helpers; ++pool.threads) std::thread(&BandPool::Serve, this, pool.threads).detach();
  pool.active = helpers;
}

void BandPool::Serve(int index) {
  State& pool = Pool();
  std::unique_lock lock(pool.mutex);
  for (;;) {
    pool.wake.wait(lock, [&] {
      return (!pool.batches.empty() && index < pool.active) || MuThreadKeepsForgottenGlyphs();
    });
    if (MuThreadKeepsForgottenGlyphs()) {
      lock.unlock();
      MuLetGoOfForgottenGlyphs();
      lock.lock();
      continue;
    }
    Batch& batch = *pool.batches.front();
    const int claimed = *batch.Claim(pool);
    // The pages drawn at once take turns.
    if (batch.next < batch.count) std::ranges::rotate(pool.batches, pool.batches.begin() + 1);
    lock.unlock();
    batch.Perform(claimed);
    lock.lock();
    if (++batch.done < batch.count) continue;
    if (!batch.then) {
      batch.finished.notify_all();
      continue;
    }
    lock.unlock();
    batch.End(pool);
    lock.lock();
  }
}

int BandPool::Running() {
  return Pool().running.load(std::memory_order_relaxed);
}

void BandPool::Run(int count, const std::function<void(int)>& job) {
  State& pool = Pool();
  ++pool.running;
  struct Ended {
    State& pool;
    ~Ended() { --pool.running; }
  } ended{pool};
  const int width = Width();
  if (count <= 1 || width <= 1) {
    for (int index = 0; index < count; ++index) job(index);
    return;
  }
  Batch batch{&job, count};
  std::unique_lock lock(pool.mutex);
  Grow(width - 1);
  pool.batches.push_back(&batch);
  pool.wake.notify_all();
  while (const std::optional<int> claimed = batch.Claim(pool)) {
    lock.unlock();
    batch.Perform(*claimed);
    lock.lock();
    ++batch.done;
  }
  batch.finished.wait(lock, [&] { return batch.done == batch.count; });
  lock.unlock();
  if (batch.error) std::rethrow_exception(batch.error);
}

void BandPool::Start(int count, std::function<void(int)> job, std::function<void(std::exception_ptr)> then) {
  State& pool = Pool();
  ++pool.running;
  auto* const batch = new Batch{nullptr, count};
  batch->owned_job = std::move(job);
  batch->job = &batch->owned_job;
  batch->then = std::move(then);
  if (count <= 0) return batch->End(pool);
  const std::lock_guard lock(pool.mutex);
  Grow(Width());
  pool.batches.push_back(batch);
  pool.wake.notify_all();
}

SharedJob::SharedJob(int parts, std::function<void(int)> part) : m_parts(parts), m_part(std::move(part)) {}

int SharedJob::PartsFor(int64_t width, int64_t rows) {
  const int threads = BandPool::Width();
  const int64_t most = std::min(int64_t{threads > 1 ? threads * kPartsPerThread : 1}, rows);
  return static_cast<int>(std::clamp(width * rows / kMinPartPixels, int64_t{1}, std::max(most, int64_t{1})));
}

void SharedJob::Join(bool first) {
  const int threads = BandPool::Width();
  if (first && m_parts > 1 && threads > 1)
    BandPool::Shared().Run(std::min(m_parts, threads), [&](int) { Help(); });
  Help();
  std::unique_lock lock(m_mutex);
  m_finished.wait(lock, [&] { return m_done == m_parts; });
  if (m_error) std::rethrow_exception(m_error);
}

void SharedJob::Help() {
  for (int part; (part = m_next++) < m_parts;) {
    std::exception_ptr error;
    try {
      m_part(part);
    } catch (...) {
      error = std::current_exception();
    }
    std::lock_guard lock(m_mutex);
    if (error && !m_error) m_error = error;
    if (++m_done == m_parts) m_finished.notify_all();
  }
}

}  // namespace corvex
