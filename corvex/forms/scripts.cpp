#include "forms/scripts.h"

#include <nlohmann/json.hpp>

#include "base/error.h"
#include "base/log.h"
#include "base/settings.h"
#include "forms/scriptcalls.h"
#include "forms/scripthost.h"
#include "sdf/document.h"
#include "sdf/tree.h"

namespace corvex {
namespace {

using Json = nlohmann::json;

class Scripts final : public Attachment {
 public:
  explicit Scripts(Document& document) : m_document(document) {}

  void Initialize() {
    if (m_initialized) return;
    for (const NameTree::Item& item : FindNameTree(m_document, "JavaScript").Items()) {
      const Json answer = Ask(item.value["JS"].AsText(), {.name = "Open"});
      if (answer.contains("error"))
        Log(LogLevel::kWarning, "A document's script failed: " + answer["error"].dump());
    }
    m_initialized = true;
  }

  Json Ask(const std::string& script, const ScriptEvent& event) {
    const Json request{{"script", script},
                       {"event",
                        {{"name", event.name},
                         {"field", event.field},
                         {"value", event.value},
                         {"change", event.change},
                         {"selStart", event.selection_start},
                         {"selEnd", event.selection_end}}}};
    if (!m_host) m_host.emplace();
    try {
      return m_host->Ask(request, std::bind_front(ServeScriptCall, std::ref(m_document)));
    } catch (...) {
      // The next script starts afresh.
      m_host.reset();
      m_initialized = false;
      throw;
    }
  }

 private:
  Document& m_document;
  std::optional<ScriptHost> m_host;
  bool m_initialized = false;
};

}  // namespace

void InitializeScripts(Document& document) {
  if (settings::javascript_enabled.Get()) document.Attached<Scripts>().Initialize();
}

ScriptResult RunScript(Document& document, const std::string& script, const ScriptEvent& event) {
  InitializeScripts(document);
  const Json answer = document.Attached<Scripts>().Ask(script, event);
  if (answer.contains("error")) Fail("The script failed: ", answer["error"].get<std::string>());
  return {answer.at("result").at("rc"), answer.at("result").at("text")};
}

}  // namespace corvex
