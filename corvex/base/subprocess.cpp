#include "base/subprocess.h"

#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <climits>
#include <condition_variable>
#include <cstring>
#include <thread>
#include <utility>

#include "base/confinement.h"
#include "base/error.h"
#include "base/serve.h"

namespace corvex {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

constexpr auto kPollInterval = 10ms;
// How often the memory of a program's processes is looked at.
constexpr auto kWatchInterval = 100ms;
constexpr size_t kQuotedBytes = 400;

bool IsExecutable(const std::string& path) {
  struct stat status;
  return stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode) && access(path.c_str(), X_OK) == 0;
}

std::vector<std::string> Environment(const TempFolder& folder, const ProcessOptions& options) {
  std::vector<std::string> variables = options.environment;
  variables.push_back("TMPDIR=" + folder.path());
  if (options.private_home) {
    for (const char* name : {"HOME=", "XDG_CONFIG_HOME=", "XDG_CACHE_HOME="})
      variables.push_back(name + folder.path());
  }
  for (char** inherited = environ; *inherited; ++inherited) {
    const std::string_view variable = *inherited, name = variable.substr(0, variable.find('=') + 1);
    // What is preloaded into the host is not meant for other programs.
    if (name == "LD_PRELOAD=") continue;
    if (std::ranges::none_of(variables, [&](const auto& own) { return own.starts_with(name); }))
      variables.emplace_back(variable);
  }
  return variables;
}

// The folder above the one that the program really lies in.
std::string InstallationOf(const std::string& program) {
  char resolved[PATH_MAX];
  const std::string path = realpath(program.c_str(), resolved) ? resolved : program;
  return path.substr(0, path.rfind('/')) + "/..";
}

std::vector<char*> Pointers(std::vector<std::string>& texts) {
  std::vector<char*> pointers;
  for (std::string& text : texts) pointers.push_back(text.data());
  pointers.push_back(nullptr);
  return pointers;
}

// The whole of a small file of /proc, which can be read only at once.
std::string ReadProcFile(const std::string& path) {
  const int descriptor = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (descriptor < 0) return {};
  std::string text;
  char chunk[4096];
  for (ssize_t count; (count = TEMP_FAILURE_RETRY(read(descriptor, chunk, sizeof chunk))) > 0;)
    text.append(chunk, count);
  close(descriptor);
  return text;
}

// The program and its descendants, also those that left its process group; each thread lists the children
// that it started. Scanning all of /proc would cost far more on a busy machine.
std::vector<pid_t> ProcessesOf(pid_t root) {
  std::vector<pid_t> processes{root};
  for (size_t next = 0; next < processes.size() && processes.size() < 100000; ++next) {
    const std::string tasks = Concat("/proc/", processes[next], "/task");
    DIR* folder = opendir(tasks.c_str());
    if (!folder) continue;
    while (const dirent* task = readdir(folder)) {
      if (task->d_name[0] == '.') continue;
      const std::string children = ReadProcFile(Concat(tasks, '/', task->d_name, "/children"));
      for (const char *at = children.data(), *end = at + children.size(); at < end;) {
        pid_t child = 0;
        const auto [stop, error] = std::from_chars(at, end, child);
        if (error == std::errc() && child > 0) processes.push_back(child);
        at = stop + 1;
      }
    }
    closedir(folder);
  }
  return processes;
}

// The resident memory that is no file's and no shared memory's: what the program has allocated.
size_t OwnMemory(pid_t pid) {
  size_t size = 0, resident = 0, shared = 0;
  if (std::sscanf(ReadProcFile(Concat("/proc/", pid, "/statm")).c_str(), "%zu %zu %zu", &size, &resident,
                  &shared) != 3)
    return 0;
  return (resident - std::min(resident, shared)) * static_cast<size_t>(sysconf(_SC_PAGESIZE));
}

}  // namespace

std::optional<std::string> Program::Find() const {
  if (name.find('/') != name.npos) return IsExecutable(name) ? std::optional(name) : std::nullopt;
  const char* variable = std::getenv("PATH");
  for (std::string_view folders = variable ? variable : ""; !folders.empty();) {
    const std::string_view folder = folders.substr(0, folders.find(':'));
    folders.remove_prefix(std::min(folder.size() + 1, folders.size()));
    if (std::string path = Concat(folder, '/', name); folder.starts_with('/') && IsExecutable(path))
      return path;
  }
  return std::nullopt;
}

Subprocess::Subprocess(const Program& program, const std::vector<std::string>& arguments,
                       const TempFolder& folder, ProcessOptions options)
    : m_name(program.name),
      m_outputPath(folder / ".stdout"),
      m_options(std::move(options)),
      m_deadline(Clock::now() + m_options.time_limit) {
  // The program would see them cut short.
  for (const std::string& text : arguments) RequireNoNul(text, Concat("An argument of ", m_name));
  for (const std::string& text : m_options.environment) RequireNoNul(text, Concat("A setting of ", m_name));
  const std::optional<std::string> path = program.Find();
  Require(path, "The program ", program.name, " is not installed; it comes with the package ",
          program.package);
  std::vector<std::string> command{*path}, environment = Environment(folder, m_options);
  command.insert(command.end(), arguments.begin(), arguments.end());
  const std::vector<char*> argv = Pointers(command), envp = Pointers(environment);

  const std::string error_path = folder / ".stderr";
  int ends[2] = {-1, -1};
  Require(!m_options.channel || socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) == 0,
          "Cannot make a channel to ", m_name);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addchdir_np(&actions, folder.path().c_str());
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, m_outputPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_addopen(&actions, 2, error_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  if (m_options.channel) {
    for (int descriptor : {3, 4}) posix_spawn_file_actions_adddup2(&actions, ends[1], descriptor);
  }
  posix_spawn_file_actions_addclosefrom_np(&actions, m_options.channel ? 5 : 3);

  // A process group of its own, so that all it starts can be killed, and none of the host's signal settings.
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t signals;
  sigemptyset(&signals);
  posix_spawnattr_setsigmask(&attributes, &signals);
  sigfillset(&signals);
  posix_spawnattr_setsigdefault(&attributes, &signals);
  posix_spawnattr_setflags(&attributes,
                           POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

  int failure = 0;
  const auto start = [&] {
    failure = posix_spawn(&m_pid, argv[0], &actions, &attributes, argv.data(), envp.data());
  };
  m_options.confined ? StartConfined({folder.path(), InstallationOf(*path)}, start) : start();
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&actions);
  if (m_options.channel) close(ends[1]);
  if (m_options.channel && failure) close(ends[0]);
  Require(!failure, "Cannot start ", m_name, ": ", std::strerror(failure));
  m_channel = ends[0];
  m_errors = open(error_path.c_str(), O_RDONLY | O_CLOEXEC);
  if (m_options.memory_limit) m_watchdog = std::jthread(std::bind_front(&Subprocess::Watch, this));
}

Subprocess::~Subprocess() {
  m_watchdog = {};
  if (m_channel >= 0) close(m_channel);
  if (m_errors >= 0) close(m_errors);
  // Those that left its process group are found while they are still its descendants.
  const std::vector<pid_t> processes = ProcessesOf(m_pid);
  kill(-m_pid, SIGKILL);
  for (const pid_t pid : processes) {
    if (pid != m_pid) kill(pid, SIGKILL);
  }
  TEMP_FAILURE_RETRY(waitpid(m_pid, nullptr, 0));
}

Bytes Subprocess::Finish() {
  // It is reaped only by the destructor, so that its number cannot come to name another process.
  siginfo_t end{};
  while (waitid(P_PID, m_pid, &end, WEXITED | WNOHANG | WNOWAIT) == 0 && end.si_pid == 0) {
    CheckTime();
    std::this_thread::sleep_for(kPollInterval);
  }
  if (end.si_code != CLD_EXITED || end.si_status != 0) FailWithLastWords();
  return ReadFile(m_outputPath);
}

void Subprocess::Send(ByteView bytes) {
  while (!bytes.empty()) {
    CheckTime();
    pollfd writable{m_channel, POLLOUT};
    if (poll(&writable, 1, kPollInterval.count()) <= 0) continue;
    const ssize_t count = send(m_channel, bytes.data(), bytes.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
    if (count < 0 && errno != EAGAIN && errno != EINTR) FailWithLastWords();
    bytes.remove_prefix(std::max<ssize_t>(count, 0));
  }
}

Bytes Subprocess::Receive(std::chrono::milliseconds patience) {
  for (const auto end = Clock::now() + patience; Clock::now() < end;) {
    CheckTime();
    pollfd readable{m_channel, POLLIN};
    if (poll(&readable, 1, kPollInterval.count()) <= 0) continue;
    char chunk[1 << 16];
    const ssize_t count = TEMP_FAILURE_RETRY(read(m_channel, chunk, sizeof chunk));
    if (count <= 0) FailWithLastWords();
    return Bytes(chunk, count);
  }
  return {};
}

// A limit on the address space does not suit programs that reserve far more than they use, as browsers do,
// and control groups are not at every user's disposal; so the memory is counted, and the program is killed.
void Subprocess::Watch(std::stop_token stop) {
  std::mutex mutex;
  std::condition_variable_any stopped;
  std::unique_lock lock(mutex);
  for (;;) {
    stopped.wait_for(lock, stop, kWatchInterval, [] { return false; });
    if (stop.stop_requested()) return;
    const std::vector<pid_t> processes = ProcessesOf(m_pid);
    size_t total = 0;
    for (const pid_t pid : processes) total += OwnMemory(pid);
    if (total <= m_options.memory_limit) continue;
    m_exceeded = true;
    kill(-m_pid, SIGKILL);
    for (const pid_t pid : processes) {
      if (pid != m_pid) kill(pid, SIGKILL);
    }
    return;
  }
}

void Subprocess::CheckMemory() const {
  if (m_exceeded)
    throw MemoryExceeded(
        Concat(m_name, " needed more than ", m_options.memory_limit >> 20, " MiB of memory and was stopped"));
}

void Subprocess::CheckTime() const {
  RequireRunning();
  CheckMemory();
  Require(!m_options.cancelled || !m_options.cancelled(), "The work was cancelled");
  Require(Clock::now() < m_deadline, m_name, " did not finish within ", m_options.time_limit.count(),
          " seconds");
}

void Subprocess::FailWithLastWords() const {
  CheckMemory();
  Bytes words(kQuotedBytes, '\0');
  const off_t start = std::max<off_t>(lseek(m_errors, 0, SEEK_END) - off_t{kQuotedBytes}, 0);
  words.resize(std::max<ssize_t>(pread(m_errors, words.data(), words.size(), start), 0));
  words.erase(words.find_last_not_of(" \r\n") + 1);
  Fail(m_name, " failed", words.empty() ? "" : ": ", words);
}

}  // namespace corvex
