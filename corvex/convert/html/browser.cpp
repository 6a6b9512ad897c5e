/*
 * Drives a headless Chromium child process with JSON messages over a pipe. The constructor opens
 * one tab and keeps its session id, after which Post and Ask address that tab. Input is read only
 * while WaitUntil runs: it calls Receive, which passes events to the handler and keeps the answer
 * Ask is waiting for. A handler thus runs inside another caller's wait and must use Post, since a
 * nested Ask would overwrite the awaited id and answer.
 */
#include "convert/html/browser.h"

#include <unistd.h>

#include "base/error.h"

namespace corvex {
namespace {

std::vector<std::string> CommandLine(std::vector<std::string> arguments, const TempFolder& folder) {
  arguments.insert(
      arguments.end(),
      {"--headless", "--remote-debugging-pipe", "--user-data-dir=" + folder / "profile", "--no-first-run",
       "--no-startup-window", "--disable-gpu", "--disable-dev-shm-usage", "--disable-extensions",
       "--mute-audio", "--password-store=basic", "--font-render-hinting=none", "--disable-crash-reporter",
       // Nothing is fetched that the page did not ask for.
       "--disable-background-networking", "--disable-component-update", "--disable-sync", "--no-pings",
       "--disable-default-apps", "--disable-domain-reliability", "--disable-client-side-phishing-detection",
       "--disable-features=Translate,OptimizationHints,MediaRouter,NetworkTimeServiceQuerying,"
       "AutofillServerCommunication,HttpsUpgrades",
       // Frames then share the tab's process, so that their requests pass our checks too.
       "--disable-site-isolation-trials"});
  // Chromium's sandbox refuses to run as root.
  if (geteuid() == 0) arguments.push_back("--no-sandbox");
  return arguments;
}

}  // namespace

Browser::Browser(const Program& program, std::vector<std::string> arguments, std::chrono::seconds time_limit,
                 EventHandler on_event)
    : m_process(program, CommandLine(std::move(arguments), m_folder), m_folder,
                {.time_limit = time_limit, .channel = true}),
      m_onEvent(std::move(on_event)) {
  // The handler is already in place here, because events can arrive during these first three
  // waits.
  Ask("Browser.setDownloadBehavior", {{"behavior", "deny"}});
  const Json tab = Ask("Target.createTarget", {{"url", "about:blank"}});
  m_session =
      Ask("Target.attachToTarget", {{"targetId", tab.at("targetId")}, {"flatten", true}}).at("sessionId");
}

int Browser::Post(std::string_view method, Json params) {
  Json message{{"id", ++m_lastId}, {"method", method}, {"params", std::move(params)}};
  // Empty until the constructor has attached to the tab, so the commands before that go to the
  // browser itself.
  if (!m_session.empty()) message["sessionId"] = m_session;
  // Text that is not valid UTF-8 gets replacement characters; by default dump would throw on it.
  m_process.Send(message.dump(-1, ' ', false, Json::error_handler_t::replace) + '\0');
  return m_lastId;
}

Browser::Json Browser::Ask(std::string_view method, Json params) {
  m_answer = nullptr;
  m_awaitedId = Post(method, std::move(params));
  WaitUntil([&] { return !m_answer.is_null(); });
  if (m_answer.contains("error"))
    Fail("The browser refused ", method, ": ", m_answer["error"].value("message", ""));
  return std::move(m_answer["result"]);
}

void Browser::WaitUntil(const std::function<bool()>& done) {
  while (!done()) {
    // Checked between reads, so a steady stream of events cannot hold off the timeout.
    if (Clock::now() > m_deadline) throw Timeout();
    Receive();
  }
}

// Messages are JSON texts, each ended by a NUL.
void Browser::Receive() {
  // What was left over from the last call holds no NUL, so the search starts at the new bytes.
  // Once a message is cut off the front, positions have shifted and it starts at 0 again.
  size_t searched = m_input.size();
  m_input += m_process.Receive(std::chrono::milliseconds(10));
  for (size_t end; (end = m_input.find('\0', searched)) != m_input.npos; searched = 0) {
    Json message = Json::parse(m_input.begin(), m_input.begin() + end, nullptr, false);
    m_input.erase(0, end + 1);
    if (!message.is_object()) continue;
    if (message.contains("method")) {
      // The message has already left m_input, so a handler that throws does not get it a second
      // time.
      m_onEvent(message["method"], message["params"]);
    } else if (message.value("id", 0) == m_awaitedId) {
      // Answers to commands sent with Post match no awaited id and are dropped, errors included.
      m_answer = std::move(message);
    }
  }
}

}  // namespace corvex
