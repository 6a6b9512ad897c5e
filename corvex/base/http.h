// The one HTTP client. It speaks only http and https, also after a redirect, and checks certificates.
#pragma once

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <optional>

#include "base/strings.h"

namespace corvex {

struct HttpResponse {
  bool IsSuccess() const { return status >= 200 && status < 300; }

  int status = 0;
  std::map<std::string, std::string> headers;  // Names in lower case.
  Bytes body;
};

struct HttpRequest {
  std::string url;
  // These and the login do not follow a redirect to another origin, and appear in no error.
  std::map<std::string, std::string> headers;
  std::string user, password;
  // Makes it a POST.
  std::optional<Bytes> body;
  // "first-last", in bytes.
  std::string range;

  // Zero for none.
  std::chrono::seconds time_limit{30};
  // How long the server may stay silent.
  std::chrono::seconds silence_limit{15};
  size_t max_bytes = 64 << 20;
  // Polled while waiting; true ends the request with an error.
  std::function<bool()> cancelled;
  // Takes the body piece by piece in place of HttpResponse::body. False ends the request without an error.
  std::function<bool(const HttpResponse& head, ByteView piece)> receive;
};

// Keeps its connections open between requests. For one thread at a time.
class HttpClient {
 public:
  HttpClient();
  ~HttpClient();

  // An answer with any status is a result; not getting one is an error.
  HttpResponse Fetch(const HttpRequest& request);

  // "https://host:443". This and the next throw for what Fetch would refuse.
  static std::string OriginOf(const std::string& url);
  static void CheckHeader(std::string_view name, std::string_view value);

 private:
  class Transfer;

  std::unique_ptr<void, int (*)(void*)> m_connections;
};

}  // namespace corvex
