#pragma once

#include <functional>
#include <optional>

#include "platform/http.h"

namespace zk::win32 {

// A GET with WinHTTP on a worker thread, within the request's step
// time-outs, whole-fetch time and body size. While it waits the calling
// thread runs pumpEvents whenever window messages arrive, so no window
// freezes; it returns by the whole-fetch limit whatever the server does.
// nullopt when nothing usable came back.
std::optional<HttpResponse> HttpGet(const HttpRequest& request, const std::function<void()>& pumpEvents);

}  // namespace zk::win32
