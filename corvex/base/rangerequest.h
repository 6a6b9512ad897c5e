// One request for a part of a file (RFC 9110, 14), and the checks that keep wrong bytes out.
#pragma once

#include "base/extents.h"
#include "base/http.h"

namespace corvex {

struct RangeAnswer {
  // What can be trusted of the answer, which may be less or more than was asked for.
  size_t offset = 0;
  Bytes bytes;
  // The entity tag, if the server gave one.
  std::string version;
  // Why there is no more, if something went wrong.
  std::string error;
};

// `request` gives the address, the headers and the test for cancelling. A server that sends less than a
// kilobyte within its `silence_limit` is given up.
RangeAnswer FetchRange(HttpClient& client, HttpRequest request, Extent wanted, size_t file_size);

}  // namespace corvex
