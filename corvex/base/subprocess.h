// The one way to run another program: no shell, a private folder, a time limit, and no child left behind.
#pragma once

#include <sys/types.h>

#include <atomic>

#include <chrono>
#include <functional>
#include <optional>
#include <thread>
#include <vector>

#include "base/error.h"
#include "base/files.h"

namespace corvex {

// An optional program, and the Debian package that an error names when it is missing.
struct Program {
  // The name is looked up on the PATH unless it holds a slash.
  std::optional<std::string> Find() const;
  bool IsAvailable() const { return Find().has_value(); }

  std::string name;
  std::string package;
};

// What a program and all that it starts may hold of memory of their own, in bytes.
constexpr size_t kDefaultMemoryLimit = size_t{2} << 30;

struct ProcessOptions {
  std::chrono::seconds time_limit{120};
  size_t memory_limit = kDefaultMemoryLimit;
  // "NAME=value", on top of the host's.
  std::vector<std::string> environment;
  // Whether its home is the private folder too, which keeps it away from the user's profile.
  bool private_home = true;
  // Keeps it from reading files other than the system's, its installation's and its folder's.
  bool confined = false;
  // Connects its descriptors 3 and 4 to Send and Receive.
  bool channel = false;
  // Polled while waiting; true ends the program with an error.
  std::function<bool()> cancelled;
};

// The program was stopped because it held more memory than it may.
class MemoryExceeded : public Error {
 public:
  using Error::Error;
};

class Subprocess {
 public:
  // `folder` is its working and temporary directory. Only Finish needs it to last.
  Subprocess(const Program& program, const std::vector<std::string>& arguments, const TempFolder& folder,
             ProcessOptions options = {});
  // Kills it, and whatever it started.
  ~Subprocess();
  Subprocess(const Subprocess&) = delete;

  // Waits for the end and gives its standard output. Any status but 0 is an error that quotes its last words.
  Bytes Finish();

  void Send(ByteView bytes);
  // Some bytes, or none if nothing came within `patience`. A closed channel is an error.
  Bytes Receive(std::chrono::milliseconds patience);

 private:
  void CheckTime() const;
  void CheckMemory() const;
  [[noreturn]] void FailWithLastWords() const;
  void Watch(std::stop_token stop);

  std::string m_name, m_outputPath;
  ProcessOptions m_options;
  std::chrono::steady_clock::time_point m_deadline;
  pid_t m_pid = 0;
  int m_channel = -1, m_errors = -1;
  std::atomic<bool> m_exceeded = false;
  // Ends before the program is reaped, so that its number names no other process.
  std::jthread m_watchdog;
};

}  // namespace corvex
