// corvex-scripthost: runs a document's JavaScript for the engine (corvex/forms/scripthost.h).
//
// MuJS cannot be interrupted and was not built for hostile input, so it has a process of its own, which may
// be killed or crash without harm. Each message is a line of JSON; requests.js gives them their meaning.
#include <malloc.h>
#include <mujs.h>
#include <sys/resource.h>
#include <sys/time.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <tuple>

#include "library.h"

namespace {

constexpr size_t kMaxMemory = 256 << 20;
constexpr time_t kMaxProcessorSeconds = 3;

FILE* const g_input = fdopen(3, "r");
FILE* const g_output = fdopen(4, "w");

void* Allocate(void*, void* block, int size) {
  static size_t used = 0;
  used -= malloc_usable_size(block);
  if (size == 0) {
    std::free(block);
    return nullptr;
  }
  if (size < 0 || used + size > kMaxMemory) {
    std::fputs("The script needs too much memory", stderr);
    std::_Exit(EXIT_FAILURE);
  }
  block = std::realloc(block, size);
  used += malloc_usable_size(block);
  return block;
}

// The line lasts until the next one. The process ends when the engine hangs up.
const char* ReadLine() {
  static char* line = nullptr;
  static size_t capacity = 0;
  if (getline(&line, &capacity, g_input) < 0) std::_Exit(EXIT_SUCCESS);
  return line;
}

void WriteLine(const char* line) {
  std::fprintf(g_output, "%s\n", line);
  std::fflush(g_output);
}

// Also ends a script that spins after the engine has gone.
void RestartClock() {
  const itimerval limit{.it_value = {.tv_sec = kMaxProcessorSeconds}};
  setitimer(ITIMER_PROF, &limit, nullptr);
}

// exchange(line): sends a line to the engine and returns its answer.
void Exchange(js_State* state) {
  WriteLine(js_tostring(state, 1));
  js_pushstring(state, ReadLine());
}

// evaluate(source): runs a script in the global scope.
void Evaluate(js_State* state) {
  js_loadstring(state, "script", js_tostring(state, 1));
  js_pushglobal(state);
  js_call(state, 0);
}

void Define(js_State* state, const char* name, js_CFunction function) {
  js_newcfunction(state, function, name, 1);
  js_setglobal(state, name);
}

}  // namespace

int main() {
  const rlimit no_core_dumps{};
  setrlimit(RLIMIT_CORE, &no_core_dumps);
  signal(SIGPROF, [](int) {
    constexpr char kMessage[] = "The script runs for too long";
    std::ignore = write(STDERR_FILENO, kMessage, sizeof kMessage - 1);
    std::_Exit(EXIT_FAILURE);
  });

  js_State* state = js_newstate(Allocate, nullptr, 0);
  Define(state, "exchange", Exchange);
  Define(state, "evaluate", Evaluate);
  // The library's value is the function that serves a request.
  if (js_ploadstring(state, "library", kLibrary) || (js_pushglobal(state), js_pcall(state, 0))) {
    std::fputs(js_trystring(state, -1, ""), stderr);
    std::_Exit(EXIT_FAILURE);
  }
  for (;;) {
    js_dup(state);
    js_pushundefined(state);
    js_pushstring(state, ReadLine());
    RestartClock();
    if (js_pcall(state, 1)) std::_Exit(EXIT_FAILURE);
    WriteLine(js_trystring(state, -1, ""));
    js_pop(state, 1);
  }
}
