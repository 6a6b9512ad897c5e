#pragma once

#include <nlohmann/json.hpp>

#include "base/subprocess.h"

namespace corvex {

// A headless Chromium with one tab, driven over its DevTools pipe.
class Browser {
 public:
  using Json = nlohmann::json;
  using Clock = std::chrono::steady_clock;
  using EventHandler = std::function<void(const std::string& method, const Json& params)>;

  class Timeout : public std::runtime_error {
   public:
    Timeout() : runtime_error("The page took too long") {}
  };

  Browser(const Program& program, std::vector<std::string> arguments, std::chrono::seconds time_limit,
          EventHandler on_event);

  const TempFolder& folder() const { return m_folder; }
  // Applies to every wait from now on.
  void SetDeadline(Clock::time_point deadline) { m_deadline = deadline; }

  // Sends a command without waiting for its answer, as an event's handler must.
  int Post(std::string_view method, Json params = Json::object());
  Json Ask(std::string_view method, Json params = Json::object());
  // Handles events until `done` says so.
  void WaitUntil(const std::function<bool()>& done);

 private:
  void Receive();

  TempFolder m_folder;
  Subprocess m_process;
  EventHandler m_onEvent;
  Clock::time_point m_deadline = Clock::time_point::max();
  std::string m_session;
  Bytes m_input;
  int m_lastId = 0, m_awaitedId = 0;
  Json m_answer;
};

}  // namespace corvex
