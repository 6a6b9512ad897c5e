/*
 * Loads one web page in a browser of its own and prints it to PDF. Tab::Print runs three steps in
 * order: Load configures the tab and waits for the page, Prepare waits out the script delay and
 * adds the user's style sheet and form markers, and PrintToPdf reads the result. Meanwhile OnEvent
 * answers paused requests, logins and dialogs, and sets the flags that Load waits for. Problems
 * are collected as notes for the log, and an empty pdf tells the caller that the page could not be
 * had.
 */
#include "convert/html/webpage.h"

#include <filesystem>
#include <set>

#include "base/base64.h"
#include "base/error.h"
#include "base/http.h"
#include "convert/html/browser.h"

namespace corvex {
namespace {

using namespace std::chrono_literals;
using Json = Browser::Json;
using Milliseconds = std::chrono::milliseconds;

// Serves for loading when the client sets no timeout, and for the steps after the script delay in
// any case.
constexpr Milliseconds kDefaultTimeout = 60s;
// For starting the browser and for printing, on top of the page's own time.
constexpr std::chrono::seconds kOverhead = 180s;
// Bounds what a page that fails or logs in a loop can add; the first notes are kept.
constexpr size_t kMaxProblems = 1000;

// Keeps the sheets that the page has adopted itself. Adopted sheets come after the document's own
// in the cascade, so at equal specificity the user's rules win.
constexpr char kAddStyleSheet[] = R"(css => {
  const sheet = new CSSStyleSheet();
  sheet.replaceSync(css);
  document.adoptedStyleSheets = [...document.adoptedStyleSheets, sheet];
})";

// Wraps each control in a link, which the browser prints as an annotation with the control's
// rectangle. The control stays inside, hidden by visibility and not by display, so that it still
// takes up its space. Filtering comes before numbering: the number in the link is then the
// control's place in the returned list.
constexpr char kMarkControls[] = R"(scheme => [...document.querySelectorAll('input, textarea, select')]
  .filter(control => !/^(hidden|submit|reset|button|image|file|range|color)$/.test(control.type))
  .map((control, index) => {
    const { type, name, id, value, checked = false, options = [] } = control;
    const link = Object.assign(document.createElement('a'), { href: scheme + index });
    link.style.display = 'inline-flex';
    control.replaceWith(link);
    link.append(control);
    control.style.visibility = 'hidden';
    return { type, name: name || id, value, checked, options: [...options].map(option => option.value) };
  }))";

bool IsWeb(std::string_view url) {
  return url.starts_with("http://") || url.starts_with("https://");
}

// Escapes the characters that would end the path or start an escape in a URL: a#1.html becomes
// a%231.html. The percent sign has to be among them, or a file named 50%25 would be looked up as
// 50%.
std::string FileUrl(const std::string& path) {
  std::string url = "file://";
  for (const char character : std::filesystem::absolute(path).string()) {
    url += character == '%'   ? "%25"
           : character == '#' ? "%23"
           : character == '?' ? "%3F"
                              : std::string(1, character);
  }
  return url;
}

std::string AddressOf(const std::string& url) {
  const std::string lower = ToLower(url);
  if (IsWeb(lower) || lower.starts_with("file:") || lower.starts_with("data:")) return url;
  // Checked after the accepted schemes, so what gets past it is taken as a path, relative ones
  // from the current folder.
  Require(url.find("://") == url.npos, "Only http, https, file and data addresses are converted");
  return FileUrl(url);
}

// For the log, since an address may hold a login or a token.
std::string Censored(std::string url) {
  // The comma is there for data addresses, whose content follows it.
  url = url.substr(0, url.find_first_of("?#,"));
  const size_t host = url.find("://") + 3, at = url.rfind('@', url.find('/', host));
  return IsWeb(url) && at != url.npos ? url.erase(host, at + 1 - host) : url;
}

std::vector<std::string> Switches(const WebPageSettings& settings) {
  std::string blink = Concat("--blink-settings=minimumFontSize=", settings.minimum_font_size,
                             ",imagesEnabled=", settings.images ? "true" : "false");
  if (!settings.encoding.empty()) blink += ",defaultTextEncodingName=" + settings.encoding;
  const WebProxy& proxy = settings.proxy;
  if (proxy.type == WebProxy::Type::kNone) return {blink, "--no-proxy-server"};
  // Without a host the browser follows the system's proxy settings.
  if (proxy.host.empty()) return {blink};
  const char* scheme = proxy.type == WebProxy::Type::kSocks5 ? "socks5://" : "http://";
  return {blink, Concat("--proxy-server=", scheme, proxy.host, proxy.port ? Concat(':', proxy.port) : ""),
          "--proxy-bypass-list=<-loopback>"};
}

// Chromium's own header is unreadably small and touches the paper's edge.
std::string MarginTemplate(const std::string& html, const PaperSettings& paper) {
  // Even empty html gives a div. A page with only a footer thus gets a blank header, not
  // Chromium's default one.
  return Concat("<div style=\"font-size:10pt;width:100%;margin:0 ", paper.right, "pt 0 ", paper.left, "pt\">",
                html, "</div>");
}

class Tab {
 public:
  // Keeps references to the source and session, which must outlive the tab. m_timeout is declared
  // before m_browser, whose time limit is computed from it: a timeout of 1500 ms and a delay of
  // 200 ms round up to 2 s, and with the overhead the process may run for 182 s.
  Tab(const Program& program, const WebSource& source, const WebSession& session)
      : m_source(source),
        m_settings(source.settings),
        m_session(session),
        m_timeout(m_settings.timeout > 0 ? Milliseconds(m_settings.timeout) : kDefaultTimeout),
        m_browser(program, Switches(m_settings),
                  std::chrono::ceil<std::chrono::seconds>(m_timeout + Milliseconds(m_settings.script_delay)) +
                      kOverhead,
                  [this](const std::string& method, const Json& params) { OnEvent(method, params); }) {}

  PrintedPage Print(const PaperSettings& paper) {
    try {
      if (Load() && Prepare()) {
        Bytes pdf = PrintToPdf(paper);
        // Tested after printing, since the event that sets the flag may arrive only during it.
        if (!m_showsError) m_result.pdf = std::move(pdf);
        if (!m_session.cookie_jar.empty())
          WriteFile(m_session.cookie_jar, m_browser.Ask("Network.getAllCookies").at("cookies").dump(1));
      }
    } catch (const MemoryExceeded& error) {
      // A page that needs so much is broken or hostile, as one that does not load.
      Note(error.what());
      // An empty pdf makes the caller treat this like a page that did not load. Other exceptions
      // pass through to the caller.
      m_result.pdf.clear();
    }
    // The result is moved out, so a tab prints once.
    return std::move(m_result);
  }

 private:
  void Note(std::string problem) {
    if (m_result.problems.size() < kMaxProblems) m_result.problems.push_back(std::move(problem));
  }

  bool Load() {
    const std::string own_file = m_browser.folder() / "page.html";
    // The byte order mark makes the browser read the text as UTF-8, whatever default encoding is
    // set.
    if (m_source.url.empty()) WriteFile(own_file, "\xEF\xBB\xBF" + m_source.html);
    m_url = m_source.url.empty() ? FileUrl(own_file) : AddressOf(m_source.url);
    Configure();

    // Set after Configure, so that setting up the tab does not use up the page's time.
    m_browser.SetDeadline(Browser::Clock::now() + m_timeout);
    bool printable = true;
    try {
      const std::string error = m_browser.Ask("Page.navigate", {{"url", m_url}}).value("errorText", "");
      // An errorText means that there is no page to print, whatever on_load_error says.
      printable = error.empty();
      if (printable) m_browser.WaitUntil([&] { return m_loaded || m_failed; });
      // The load event does not wait for every font, and text could otherwise be printed in a
      // fallback. The promise returns nothing because only its end matters.
      if (printable && !m_failed) Run("() => document.fonts.ready.then(() => {})");
    } catch (const Browser::Timeout& timeout) {
      Note(timeout.what());
      // What has loaded so far is printed if the client asked to stop slow scripts or to ignore
      // errors.
      printable =
          m_settings.stop_slow_scripts || m_settings.on_load_error == WebPageSettings::OnLoadError::kIgnore;
      // Sent without waiting, because the script still running may hold up the answers. It has to
      // stop before Prepare can run functions in the page.
      m_browser.Post("Runtime.terminateExecution");
      m_browser.Post("Page.stopLoading");
    }
    m_browser.SetDeadline(Browser::Clock::time_point::max());
    return printable && IsBearable(m_result.http_status || m_failed);
  }

  // kAbort and kSkip are the same here: neither gives a pdf. They part only in the converter,
  // which gives up or goes on.
  bool IsBearable(bool failed) const {
    return !failed || m_settings.on_load_error == WebPageSettings::OnLoadError::kIgnore;
  }

  void Configure() {
    // Comes before the navigation, or the first events of the page would be missed.
    for (const char* domain : {"Page.enable", "Network.enable", "Runtime.enable"}) m_browser.Ask(domain);
    // From here on every request is held until OnRequest answers it, and every login until OnLogin
    // does.
    m_browser.Ask("Fetch.enable", {{"handleAuthRequests", true}});
    m_browser.Ask("Emulation.setScriptExecutionDisabled", {{"value", !m_settings.scripts}});
    m_browser.Ask("Emulation.setEmulatedMedia", {{"media", m_settings.print_media ? "print" : "screen"}});
    // Tells the page apart from the frames inside it in the events that follow.
    m_frame = m_browser.Ask("Page.getFrameTree").at("frameTree").at("frame").at("id");
    if (std::filesystem::exists(m_session.cookie_jar)) {
      const Json cookies = Json::parse(ReadFile(m_session.cookie_jar), nullptr, false);
      // A jar that is not a JSON array, such as an empty file, is passed over without an error.
      // Print writes it anew after printing.
      if (cookies.is_array()) m_browser.Ask("Network.setCookies", {{"cookies", cookies}});
    }
    // The session's cookies are set for the page's address, so a local file or text gets none.
    if (!IsWeb(ToLower(m_url))) return;
    for (const auto& [name, value] : m_session.cookies) {
      m_browser.Ask("Network.setCookie", {{"name", name}, {"value", value}, {"url", m_url}, {"path", "/"}});
    }
  }

  // Says whether the page is still to be printed.
  bool Prepare() {
    const auto end = Browser::Clock::now() + Milliseconds(m_settings.script_delay);
    // Waits by handling events, not by sleeping, so that requests made by scripts during the delay
    // are still answered.
    m_browser.WaitUntil([&] { return Browser::Clock::now() >= end; });
    m_browser.SetDeadline(end + kDefaultTimeout);
    if (!m_settings.style_sheet.empty()) {
      const std::optional<Bytes> sheet = StyleSheet();
      // A style sheet that cannot be read counts as a failed load unless errors are ignored.
      if (!IsBearable(!sheet)) return false;
      if (sheet) Run(kAddStyleSheet, *sheet);
    }
    if (m_settings.forms) {
      for (const Json& control : Run(kMarkControls, kMarkerScheme)) {
        // Kept in the order of the numbers in the links, which is how the converter finds the
        // control for a link.
        m_result.controls.push_back({control.at("type"), control.at("name"), control.at("value"),
                                     control.at("checked"), control.at("options")});
      }
    }
    m_browser.SetDeadline(Browser::Clock::time_point::max());
    return true;
  }

  // The user's style sheet, or nothing if it could not be read; the log says why.
  std::optional<Bytes> StyleSheet() {
    const std::string& sheet = m_settings.style_sheet;
    try {
      if (!IsWeb(ToLower(sheet))) return ReadFile(sheet.substr(sheet.starts_with("file://") ? 7 : 0));
      HttpRequest request{.url = sheet, .time_limit = std::chrono::ceil<std::chrono::seconds>(m_timeout)};
      // Keeps the limit on silence from being longer than the one on the whole request.
      request.silence_limit = std::min(request.silence_limit, request.time_limit);
      HttpResponse response = HttpClient().Fetch(request);
      if (response.IsSuccess()) return std::move(response.body);
      // Reported like an error of the page itself, so Load's caller sees it in the result.
      m_result.http_status = response.status;
      Note(Concat("HTTP status ", response.status, " for the user style sheet ", Censored(sheet)));
    } catch (const std::exception& error) {
      // A failure to read or fetch ends as a note and no sheet; Prepare decides whether it
      // matters.
      Note(Concat("The user style sheet ", Censored(sheet), " could not be read: ", error.what()));
    }
    return std::nullopt;
  }

  // In a world of its own, which the page's scripts cannot tamper with.
  Json Run(std::string_view function, const Json& argument = nullptr) {
    // Made anew for each call, since a world belongs to the document then in the frame and goes
    // when the page navigates.
    const Json world = m_browser.Ask("Page.createIsolatedWorld", {{"frameId", m_frame}});
    const Json answer =
        m_browser.Ask("Runtime.callFunctionOn", {{"functionDeclaration", function},
                                                 {"arguments", {{{"value", argument}}}},
                                                 {"executionContextId", world.at("executionContextId")},
                                                 {"awaitPromise", true},
                                                 {"returnByValue", true}});
    // A function that returns nothing has no value in its answer and gives null here.
    return answer.at("result").value("value", Json());
  }

  Bytes PrintToPdf(const PaperSettings& paper) {
    const Json printed = m_browser.Ask(
        "Page.printToPDF", {{"paperWidth", paper.width / 72},
                            {"paperHeight", paper.height / 72},
                            {"preferCSSPageSize", !paper.is_chosen && !paper.landscape},
                            {"landscape", paper.landscape},
                            {"marginTop", paper.top / 72},
                            {"marginBottom", paper.bottom / 72},
                            {"marginLeft", paper.left / 72},
                            {"marginRight", paper.right / 72},
                            {"displayHeaderFooter", !paper.header.empty() || !paper.footer.empty()},
                            {"headerTemplate", MarginTemplate(paper.header, paper)},
                            {"footerTemplate", MarginTemplate(paper.footer, paper)},
                            {"printBackground", m_settings.background},
                            {"scale", m_settings.zoom},
                            // The outline is made from the tags.
                            {"generateTaggedPDF", true},
                            {"generateDocumentOutline", true},
                            {"transferMode", "ReturnAsStream"}});
    Bytes pdf;
    for (bool more = true; more;) {
      // With a stream the PDF comes in pieces, each base64 or plain text as its flag says, and not
      // as one huge answer. A piece without the eof field ends the loop.
      const Json piece = m_browser.Ask("IO.read", {{"handle", printed.at("stream")}});
      const std::string& data = piece.at("data").get_ref<const std::string&>();
      pdf += piece.value("base64Encoded", false) ? DecodeBase64(data) : data;
      more = !piece.value("eof", true);
    }
    return pdf;
  }

  // Runs while some Ask or WaitUntil is waiting, so the handlers here reply with Post and never
  // with Ask. What they throw leaves through that wait.
  void OnEvent(const std::string& method, const Json& params) {
    if (method == "Fetch.requestPaused") {
      OnRequest(params);
    } else if (method == "Fetch.authRequired") {
      OnLogin(params);
    } else if (method == "Network.responseReceived") {
      OnResponse(params);
    } else if (method == "Network.requestWillBeSent") {
      // A script may send the page to another address, so the id is updated with each document
      // request of the main frame. Frames inside the page do not count.
      if (params.value("type", "") == "Document" && params.value("frameId", "") == m_frame)
        m_pageRequest = params.value("requestId", "");
    } else if (method == "Network.loadingFailed") {
      Note(Concat(params.value("type", ""), " not loaded: ", params.value("errorText", "")));
      // The load event may then never come.
      if (params.value("requestId", "") == m_pageRequest && !params.value("canceled", false)) m_failed = true;
    } else if (method == "Page.frameNavigated" && params.at("frame").at("id") == m_frame) {
      // The tab starts on about:blank, whose load event must not pass for the page's own.
      m_navigated = params["frame"].at("url") != "about:blank";
      // Set anew on each navigation, so a later page that does load clears it.
      m_showsError = params["frame"].contains("unreachableUrl");
    } else if (method == "Page.loadEventFired") {
      m_loaded = m_navigated;
    } else if (method == "Page.javascriptDialogOpening") {
      // An open dialog blocks the page's scripts until it is answered.
      m_browser.Post("Page.handleJavaScriptDialog", {{"accept", true}});
    } else if (method == "Inspector.targetCrashed") {
      // Nothing more would come from the tab, and the wait would run to its deadline.
      Fail("The browser crashed on the page");
    } else if (m_settings.log_console && method == "Runtime.exceptionThrown") {
      // A thrown value without a description is logged as "error".
      Note("Script: " + params.value("/exceptionDetails/exception/description"_json_pointer, "error"));
    } else if (m_settings.log_console && method == "Runtime.consoleAPICalled") {
      std::string line = "Console:";
      for (const Json& argument : params.at("args")) {
        line += ' ' + (argument.at("type") == "string" ? argument.value("value", "")
                                                       : argument.value("description", ""));
      }
      Note(line);
    }
  }

  // A page given as text has no origin, so its headers and login are for whatever it loads.
  bool IsOwnOrigin(const std::string& url) const {
    // Another scheme, host or port is another origin, so the client's headers and password do not
    // go to third parties that a web page draws on.
    return IsWeb(url) && (!IsWeb(ToLower(m_url)) || HttpClient::OriginOf(url) == HttpClient::OriginOf(m_url));
  }

  void OnRequest(const Json& params) {
    const Json& request = params.at("request");
    const std::string url = request.at("url");
    Json reply{{"requestId", params.at("requestId")}};
    // True for the first request alone, which is the navigation itself. It lets a page given as
    // text load its own file while other local files are blocked.
    const bool is_page = !std::exchange(m_requested, true);
    // The client's setting decides if there is one. Otherwise a page given as text is blocked
    // although its address is a file, and a local page may read others.
    const bool blocks =
        m_settings.block_local_files.value_or(m_source.url.empty() || !m_url.starts_with("file:"));
    if (url.starts_with("file:") && blocks && !is_page) {
      reply["errorReason"] = "AccessDenied";
      m_browser.Post("Fetch.failRequest", reply);
      return Note("Blocked " + Censored(url));
    }
    if (!m_session.headers.empty() && IsOwnOrigin(url)) {
      std::map<std::string, std::string> headers;
      // The list sent back replaces the request's whole set of headers, so the browser's own are
      // copied first. Lower-case names make User-Agent and user-agent one entry, in which the
      // client's value wins.
      for (const auto& [name, value] : request.at("headers").items()) headers[ToLower(name)] = value;
      for (const auto& [name, value] : m_session.headers) headers[ToLower(name)] = value;
      for (const auto& [name, value] : headers)
        reply["headers"].push_back({{"name", name}, {"value", value}});
    }
    // Each paused request needs its one reply here or above, or it would hang and the load event
    // with it.
    m_browser.Post("Fetch.continueRequest", reply);
  }

  void OnLogin(const Json& params) {
    const bool proxy = params.at("authChallenge").value("source", "") == "Proxy";
    const std::string& username = proxy ? m_settings.proxy.username : m_settings.username;
    const std::string& password = proxy ? m_settings.proxy.password : m_settings.password;
    // A second challenge of one request means that the login was refused.
    const bool is_first = m_challenged.emplace(params.at("requestId"), proxy).second;
    // Refusing lets the error response through, and OnResponse then records its status.
    Json response{{"response", "CancelAuth"}};
    // The proxy's login goes out whatever the address, the page's only to its own origin. The set
    // tells the two kinds apart, so one request can pass both a proxy and a server.
    if (is_first && !username.empty() && (proxy || IsOwnOrigin(params.at("request").at("url")))) {
      response = {{"response", "ProvideCredentials"}, {"username", username}, {"password", password}};
    }
    m_browser.Post("Fetch.continueWithAuth",
                   {{"requestId", params.at("requestId")}, {"authChallengeResponse", response}});
  }

  void OnResponse(const Json& params) {
    const Json& response = params.at("response");
    const int status = response.value("status", 0);
    // Redirects and successes are of no interest. Only an error of the page's own document sets
    // the status that Load looks at; other errors are noted.
    if (status < 400) return;
    if (params.value("type", "") == "Document" && params.value("frameId", "") == m_frame)
      m_result.http_status = status;
    Note(Concat("HTTP status ", status, " for ", Censored(response.value("url", ""))));
  }

  const WebSource& m_source;
  const WebPageSettings& m_settings;
  const WebSession& m_session;
  Milliseconds m_timeout;
  std::string m_url, m_frame, m_pageRequest;
  bool m_requested = false, m_navigated = false, m_loaded = false, m_failed = false;
  // A script has led to an address that failed, and the browser shows a page of its own.
  bool m_showsError = false;
  std::set<std::pair<std::string, bool>> m_challenged;
  PrintedPage m_result;
  Browser m_browser;  // Last, since it sends events as it starts.
};

}  // namespace

PrintedPage PrintWebPage(const Program& browser, const WebSource& source, const PaperSettings& paper,
                         const WebSession& session) {
  // Each call has a new browser and profile folder, both gone when the tab is destroyed here.
  // Between pages cookies are carried only by the session, through its list and its jar file.
  return Tab(browser, source, session).Print(paper);
}

}  // namespace corvex
