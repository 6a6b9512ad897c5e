/*
 * Performs HTTP requests through libcurl's multi interface, with one Transfer for each address
 * tried. Fetch runs a transfer and, while the answer is a redirect, starts another for its target.
 * During a run libcurl calls back with header lines and body pieces, which fill the response or go
 * to the request's receiver. The multi handle belongs to the client and outlives the transfers,
 * which lets connections be used again.
 */
#include "base/http.h"

#include <curl/curl.h>

#include <algorithm>

#include "base/error.h"

namespace corvex {
namespace {

// Fetch counts from 0 up to and including this, so it sends at most nine requests.
constexpr int kMaxRedirects = 8;
// Bounds each wait for the network, so that `cancelled` is asked again even while no data comes.
constexpr int kPollMilliseconds = 20;

bool IsRedirect(const HttpResponse& response) {
  // A 3xx answer without a Location header, such as 304, goes to the caller as it is.
  return response.status / 100 == 3 && response.headers.contains("location");
}

}  // namespace

// One request to one address.
class HttpClient::Transfer {
 public:
  Transfer(CURLM* connections, const HttpRequest& request, const std::string& url)
      : m_connections(connections), m_request(request) {
    if (!m_easy) throw std::bad_alloc();
    Set(CURLOPT_URL, url.c_str());
    Set(CURLOPT_PROTOCOLS_STR, "http,https");
    // Keeps libcurl from using signals for its timeouts, which would disturb other threads.
    Set(CURLOPT_NOSIGNAL, 1L);
    Set(CURLOPT_USERAGENT, "pagewright");
    Set(CURLOPT_TIMEOUT, static_cast<long>(request.time_limit.count()));
    Set(CURLOPT_CONNECTTIMEOUT, static_cast<long>(request.silence_limit.count()));
    Set(CURLOPT_LOW_SPEED_TIME, static_cast<long>(request.silence_limit.count()));
    Set(CURLOPT_LOW_SPEED_LIMIT, 1L);
    if (!request.range.empty()) Set(CURLOPT_RANGE, request.range.c_str());
    if (request.body) {
      Set(CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body->size()));
      // libcurl keeps this pointer without copying the bytes, so the request must outlive the
      // transfer.
      Set(CURLOPT_POSTFIELDS, request.body->data());
    }
    // Compared with the address first asked for, not with the previous hop, so a chain that
    // returns to the first origin gets the credentials again. OriginOf also throws here for a
    // redirect to another scheme, before anything is sent.
    if (OriginOf(url) == OriginOf(request.url)) AddCredentials();
    Set(CURLOPT_HEADERFUNCTION, Forward<&Transfer::OnHeader>);
    Set(CURLOPT_HEADERDATA, this);
    Set(CURLOPT_WRITEFUNCTION, Forward<&Transfer::OnBody>);
    Set(CURLOPT_WRITEDATA, this);
    curl_multi_add_handle(m_connections, m_easy.get());
  }
  // Runs before the members are destroyed, so the easy handle has left the multi handle by the
  // time it is freed.
  ~Transfer() { curl_multi_remove_handle(m_connections, m_easy.get()); }

  HttpResponse Run() {
    for (int running = 1; curl_multi_perform(m_connections, &running) == CURLM_OK && running;) {
      Require(!m_request.cancelled || !m_request.cancelled(), "The request was cancelled");
      curl_multi_poll(m_connections, nullptr, 0, kPollMilliseconds, nullptr);
    }
    // Comes before the check of the code, since an exception in a callback also makes libcurl
    // report a write error, which would hide the real cause.
    if (m_failure) std::rethrow_exception(m_failure);
    int left = 0;
    const CURLMsg* end = curl_multi_info_read(m_connections, &left);
    const CURLcode code = end ? end->data.result : CURLE_FAILED_INIT;
    // A receiver that returned false ends the transfer with a write error too, but that is no
    // failure.
    Require(code == CURLE_OK || m_stopped, "The request failed: ", curl_easy_strerror(code));
    return std::move(m_response);
  }

  std::string RedirectTarget() const {
    // The text belongs to the easy handle, so a copy is returned that survives the transfer.
    char* target = nullptr;
    curl_easy_getinfo(m_easy.get(), CURLINFO_REDIRECT_URL, &target);
    return target ? target : "";
  }

 private:
  template <class T>
  void Set(CURLoption option, T value) {
    curl_easy_setopt(m_easy.get(), option, value);
  }

  void AddCredentials() {
    for (const auto& [name, value] : m_request.headers) {
      CheckHeader(name, value);
      // libcurl takes a name with a colon and no value as an order to drop that header; the
      // semicolon makes it send an empty one.
      const std::string line = value.empty() ? name + ';' : name + ": " + value;
      m_headers.reset(curl_slist_append(m_headers.release(), line.c_str()));
    }
    Set(CURLOPT_HTTPHEADER, m_headers.get());
    if (m_request.user.empty()) return;
    Set(CURLOPT_USERNAME, RequireNoNul(m_request.user, "The user name").data());
    Set(CURLOPT_PASSWORD, RequireNoNul(m_request.password, "The password").data());
  }

  // An exception must not cross libcurl.
  template <void (Transfer::*Handle)(ByteView)>
  static size_t Forward(char* data, size_t, size_t size, void* self) {
    auto& transfer = *static_cast<Transfer*>(self);
    try {
      (transfer.*Handle)({data, size});
    } catch (...) {
      transfer.m_failure = std::current_exception();
    }
    // The error value stops the transfer even for an empty piece, where returning 0 would count as
    // success.
    return transfer.m_failure || transfer.m_stopped ? CURL_WRITEFUNC_ERROR : size;
  }

  void OnHeader(ByteView line) {
    if (line.starts_with("HTTP/")) {
      // A new status line, as after an interim 100 answer, drops the headers gathered before it.
      // From "HTTP/1.1 200 OK" atoi gets "200 OK" and stops at the space.
      m_response = {std::atoi(std::string(line.substr(line.find(' ') + 1)).c_str())};
    } else if (const size_t colon = line.find(':'); colon != line.npos) {
      m_response.headers[ToLower(line.substr(0, colon))] = Trimmed(line.substr(colon + 1));
    }
  }

  void OnBody(ByteView piece) {
    // The receiver never sees a redirect's body; that is gathered below and counts against
    // max_bytes, which does not limit what a receiver takes.
    if (m_request.receive && !IsRedirect(m_response)) {
      m_stopped = !m_request.receive(m_response, piece);
      return;
    }
    Require(m_response.body.size() + piece.size() <= m_request.max_bytes, "The server's answer is too large");
    m_response.body += piece;
  }

  CURLM* m_connections;
  const HttpRequest& m_request;
  // Declared before m_easy and so destroyed after it, because the handle refers to this list
  // without copying it.
  std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> m_headers{nullptr, curl_slist_free_all};
  std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> m_easy{curl_easy_init(), curl_easy_cleanup};
  HttpResponse m_response;
  std::exception_ptr m_failure;
  bool m_stopped = false;
};

HttpClient::HttpClient()
    : m_connections(nullptr, [](void* multi) -> int { return curl_multi_cleanup(multi); }) {
  static const CURLcode initialized = curl_global_init(CURL_GLOBAL_DEFAULT);
  m_connections.reset(curl_multi_init());
  Require(initialized == CURLE_OK && m_connections, "Cannot start the HTTP client");
}

HttpClient::~HttpClient() = default;

// Redirects are followed here, since libcurl would send the custom headers on to any host.
HttpResponse HttpClient::Fetch(const HttpRequest& request) {
  std::string url = request.url;
  for (size_t space; (space = url.find(' ')) != url.npos;) url.replace(space, 1, "%20");
  for (int redirects = 0; redirects <= kMaxRedirects; ++redirects) {
    Transfer transfer(m_connections.get(), request, url);
    HttpResponse response = transfer.Run();
    if (!IsRedirect(response)) return response;
    url = transfer.RedirectTarget();
  }
  Fail("The server redirects too often");
}

std::string HttpClient::OriginOf(const std::string& url) {
  const std::unique_ptr<CURLU, decltype(&curl_url_cleanup)> parsed(curl_url(), curl_url_cleanup);
  const auto part = [&](CURLUPart which) {
    char* text = nullptr;
    curl_url_get(parsed.get(), which, &text, CURLU_DEFAULT_PORT);
    const std::unique_ptr<char, decltype(&curl_free)> owned(text, curl_free);
    return std::string(text ? text : "");
  };
  RequireNoNul(url, "The address");
  const bool valid = parsed && curl_url_set(parsed.get(), CURLUPART_URL, url.c_str(),
                                            CURLU_ALLOW_SPACE | CURLU_URLENCODE) == CURLUE_OK;
  const std::string scheme = valid ? part(CURLUPART_SCHEME) : "";
  Require(scheme == "http" || scheme == "https", "Only http and https addresses are fetched");
  return Concat(scheme, "://", part(CURLUPART_HOST), ':', part(CURLUPART_PORT));
}

void HttpClient::CheckHeader(std::string_view name, std::string_view value) {
  // The explicit length keeps the NUL in the view, which would otherwise end before it.
  constexpr std::string_view kLineEnds("\r\n\0", 3);
  Require(!name.empty() && name.find_first_of("\r\n:; ") == name.npos && name.find('\0') == name.npos &&
              value.find_first_of(kLineEnds) == value.npos,
          "A header has a malformed name or holds a line break or U+0000");
}

}  // namespace corvex
