#pragma once

#include <functional>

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

 private:
  struct Batch;
  struct State;

  BandPool() = default;
  static State& Pool();
  void Serve(int index);
  void Grow(int helpers);
};

}  // namespace corvex
