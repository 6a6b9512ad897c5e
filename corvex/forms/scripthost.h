#pragma once

#include <nlohmann/json_fwd.hpp>

#include "base/subprocess.h"

namespace corvex {

// A process that runs JavaScript (scripthost/main.cpp). What its scripts define lasts as long as it does.
class ScriptHost {
 public:
  using Json = nlohmann::json;
  // Serves a script's call of the engine. What it throws becomes the script's exception.
  using Callee = std::function<Json(const std::string& name, const Json& arguments)>;

  ScriptHost();

  // The answer, which has a "result" or a script's "error". It throws when the process has died or takes
  // too long, and is then of no more use.
  Json Ask(const Json& request, const Callee& callee);

 private:
  void Send(const Json& message);
  Json Receive(std::chrono::steady_clock::time_point deadline);

  Subprocess m_process;
};

}  // namespace corvex
