#include "forms/scripthost.h"

#include <dlfcn.h>

#include <filesystem>
#include <nlohmann/json.hpp>

#include "base/error.h"

namespace corvex {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// The process limits its own computing; this is for a script that keeps the engine busy instead.
constexpr auto kRequestTimeLimit = 20s;
constexpr auto kLifetime = std::chrono::years(10);
constexpr int kMaxNesting = 8;

Program BesideTheEngine(const char* name) {
  Dl_info engine{};
  dladdr(reinterpret_cast<void*>(&BesideTheEngine), &engine);
  return {std::filesystem::absolute(engine.dli_fname).replace_filename(name), "pagewright"};
}

}  // namespace

// Its folder goes at once, since nothing would remove that of a document that is still open at exit.
ScriptHost::ScriptHost()
    : m_process(BesideTheEngine("corvex-scripthost"), {}, TempFolder(),
                {.time_limit = kLifetime, .channel = true}) {}

void ScriptHost::Send(const Json& message) {
  m_process.Send(message.dump(-1, ' ', false, Json::error_handler_t::replace) + '\n');
}

ScriptHost::Json ScriptHost::Receive(Clock::time_point deadline) {
  // The two sides take turns, so nothing follows the line.
  Bytes line;
  while (!line.ends_with('\n')) {
    Require(Clock::now() < deadline, "The script runs for too long");
    line += m_process.Receive(100ms);
  }
  const auto shallow = [](int depth, Json::parse_event_t, Json&) { return depth <= kMaxNesting; };
  Json message = Json::parse(EncodeUtf8(DecodeUtf8(line)), shallow, false);
  Require(message.is_object(), "The script gave a malformed text");
  return message;
}

ScriptHost::Json ScriptHost::Ask(const Json& request, const Callee& callee) {
  const auto deadline = Clock::now() + kRequestTimeLimit;
  for (Json message = request;;) {
    Send(message);
    message = Receive(deadline);
    if (!message.contains("call")) return message;
    try {
      message = {{"result", callee(message["call"], message["arguments"])}};
    } catch (const std::exception& error) {
      message = {{"error", error.what()}};
    }
  }
}

}  // namespace corvex
