#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <exception>
#include <functional>
#include <mutex>

namespace corvex {

// The threads that draw the bands of pages. All documents share them, so that two pages drawn at once and
// the bands within each keep every core busy. Each thread has its own MuPDF context.
class BandPool {
 public:
  static BandPool& Shared();

  // How many threads draw one page: the setting, or else the machine's cores.
  static int Width();

  // How many calls of Run are running, on all threads.
  static int Running();

  // Runs job(0) to job(count - 1) on the pool and on the calling thread, which helps until all have run.
  // What a job logs reaches the caller's listener. The first exception of a job is thrown here, once all
  // have ended.
  void Run(int count, const std::function<void(int)>& job);
  // Runs job(0) to job(count - 1) on the pool alone and returns at once; whichever thread ends the last job
  // then calls `then` with the first exception of a job, or null. Until then it counts as running. Nothing
  // that the jobs log reaches the caller, who may be gone by then.
  void Start(int count, std::function<void(int)> job, std::function<void(std::exception_ptr)> then);

 private:
  struct Batch;
  struct State;

  BandPool() = default;
  static State& Pool();
  void Serve(int index);
  void Grow(int helpers);
};

// A job of parts that any thread which needs its result helps with, so that threads that would otherwise
// wait for one to finish it share it: the first to need it sets the pool's threads on it too.
class SharedJob {
 public:
  // `part` is called once for each of 0 to parts - 1, on whichever thread takes it.
  SharedJob(int parts, std::function<void(int)> part);
  SharedJob(const SharedJob&) = delete;
  SharedJob& operator=(const SharedJob&) = delete;

  // How many parts of whole rows the pixels of an image are cut into, for the pool's threads.
  static int PartsFor(int64_t width, int64_t rows);

  // Performs parts until none is left to start, with the pool's threads if `first`, and returns once every
  // part is done. The first error of a part is thrown on every thread that joined.
  void Join(bool first);

 private:
  void Help();

  const int m_parts;
  const std::function<void(int)> m_part;
  std::atomic<int> m_next = 0;
  std::mutex m_mutex;
  std::condition_variable m_finished;
  // Under the mutex.
  int m_done = 0;
  std::exception_ptr m_error;
};

}  // namespace corvex
