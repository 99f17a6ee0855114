#pragma once

#include <functional>
#include <optional>

#include "platform/http.h"
#include "platform/win32/system_library.h"

namespace zk::win32 {

// A GET with asynchronous WinHTTP, within the request's step time-outs,
// whole-fetch time and body size. While it waits the calling thread runs
// pumpEvents whenever window messages arrive, so no window freezes;
// pumpEvents answers whether the program goes on, and once it answers false
// the fetch is cancelled and ends at once. It returns by the whole-fetch
// limit whatever the server does, and makes no call after it returned.
// nullopt when nothing usable came back, also when winhttp (loaded from
// there at the first fetch) cannot be loaded.
std::optional<HttpResponse> HttpGet(SystemLibrary& winhttp, const HttpRequest& request,
                                    const std::function<bool()>& pumpEvents);

}  // namespace zk::win32
