#pragma once

#include <cstddef>
#include <string>

namespace zk {

// One GET and the bounds it must keep. The per-step time-outs alone do not
// bound a fetch (a server may trickle bytes for ever), so the whole fetch has
// its own limit in time and size; beyond either it has failed.
struct HttpRequest {
  std::string url;
  int resolveTimeoutMs = 10000;
  int connectTimeoutMs = 10000;
  int sendTimeoutMs = 10000;
  int receiveTimeoutMs = 10000;
  int wholeFetchTimeoutMs = 40000;
  std::size_t maxBodyBytes = 1024 * 1024;
  int maxRedirects = 3;
};

struct HttpResponse {
  // The body as the client decodes it (DecodeHttpBody): by the declared
  // charset, else as UTF-8 when it is valid UTF-8 and as code page 932
  // otherwise; what does not decode is U+FFFD.
  std::string text;
  std::string body;  // the raw bytes
  // The charset the server declared (Content-Type or a byte-order mark),
  // lower case; empty when it declared none.
  std::string charset;
};

}  // namespace zk
