/*
 * Fetches one part of a file over HTTP and keeps only bytes whose place in a file of the expected
 * size the answer's headers confirm. The headers are checked when the first piece arrives and
 * again once the transfer ends. An exception from the transfer or a check becomes the answer's
 * error text, beside the bytes received so far if their place is certain. The callbacks use the
 * locals of FetchRange, so they must not run after it returns.
 */
#include "base/rangerequest.h"

#include <cstdio>

#include "base/error.h"

namespace corvex {
namespace {

using Clock = std::chrono::steady_clock;

constexpr size_t kSignOfLife = 1024;

std::string HeaderOf(const HttpResponse& head, const char* name) {
  const auto found = head.headers.find(name);
  return found == head.headers.end() ? "" : found->second;
}

void RequireSize(size_t found, size_t file_size) {
  Require(found == file_size, "The server's file has ", found, " bytes, not ", file_size);
}

// The part of the file that an answer claims to hold.
Extent AnnouncedBy(const HttpResponse& head, size_t file_size) {
  Require(head.status == 200 || head.status == 206, "The server answered with status ", head.status);
  const std::string encoding = ToLower(HeaderOf(head, "content-encoding"));
  Require(encoding.empty() || encoding == "identity", "The server compressed the file unasked");
  size_t first = 0, last = file_size - 1, total = file_size, length = 0;
  if (head.status == 206) {
    const std::string range = ToLower(HeaderOf(head, "content-range"));
    const int found = std::sscanf(range.c_str(), "bytes %zu-%zu/%zu", &first, &last, &total);
    RequireSize(total, file_size);
    Require(found >= 2 && first <= last && last < file_size, "The server named no valid range");
  }
  if (std::sscanf(HeaderOf(head, "content-length").c_str(), "%zu", &length) == 1) {
    if (head.status == 200) RequireSize(length, file_size);
    Require(length == last - first + 1, "The server's answer is not as long as its range");
  }
  return {first, last + 1};
}

}  // namespace

RangeAnswer FetchRange(HttpClient& client, HttpRequest request, Extent wanted, size_t file_size) {
  RangeAnswer answer;
  Extent announced;
  // Only then is the start of an answer that breaks off known to be the start of its range.
  bool length_is_checked = false;
  Clock::time_point alive = Clock::now();

  request.range = Concat(wanted.begin, '-', wanted.end - 1);
  request.time_limit = {};
  // The caller's test is copied before this lambda replaces it, since calling `request.cancelled`
  // from inside would recurse.
  request.cancelled = [&, cancelled = request.cancelled] {
    Require(Clock::now() - alive < request.silence_limit, "The server is silent or too slow");
    return cancelled();
  };
  request.receive = [&](const HttpResponse& head, ByteView piece) {
    if (announced.empty()) {
      announced = AnnouncedBy(head, file_size);
      // The answer may begin before the wanted bytes, as a whole file sent with status 200 does,
      // but it must hold the first of them.
      Require(announced.Overlaps({wanted.begin, wanted.begin + 1}), "The server sent another range");
      answer = {.offset = announced.begin, .version = HeaderOf(head, "etag")};
      length_is_checked =
          head.headers.contains("content-length") && !head.headers.contains("transfer-encoding");
    }
    const size_t before = answer.bytes.size();
    Require(piece.size() <= announced.size() - before, "The server's answer is too long");
    answer.bytes += piece;
    // Progress counts only when the total passes a multiple of 1024: growing from 1000 to 1030
    // bytes resets the clock, from 1030 to 2000 does not.
    if (answer.bytes.size() / kSignOfLife > before / kSignOfLife) alive = Clock::now();
    return true;
  };
  try {
    // This also checks an answer without a body, for which `receive` never ran.
    const Extent whole = AnnouncedBy(client.Fetch(request), file_size);
    Require(answer.bytes.size() == whole.size(), "The server's answer is too short");
  } catch (const std::exception& error) {
    answer.error = error.what();
    if (!length_is_checked) answer.bytes.clear();
  }
  return answer;
}

}  // namespace corvex
