#pragma once

#include <functional>
#include <optional>

#include "platform/http.h"

namespace zk::win32 {

// A GET with asynchronous WinHTTP, within the request's step time-outs,
// whole-fetch time and body size. While it waits the calling thread runs
// pumpEvents whenever window messages arrive, so no window freezes;
// pumpEvents answers whether the program goes on, and once it answers false
// the fetch is cancelled and ends at once. It returns by the whole-fetch
// limit whatever the server does, and makes no call after it returned.
// nullopt when nothing usable came back.
std::optional<HttpResponse> HttpGet(const HttpRequest& request, const std::function<bool()>& pumpEvents);

}  // namespace zk::win32
