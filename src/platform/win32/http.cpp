#include "platform/win32/http.h"

// clang-format off
#include "platform/win32/windows_headers.h"
#include <winhttp.h>
// clang-format on

#include <algorithm>
#include <string>

#include "platform/text_decoding.h"
#include "platform/win32/text.h"

namespace zk::win32 {

namespace {

// The caller gives up this long before the whole-fetch limit and waits so
// long for the worker to notice, so that it returns within the limit; a
// worker stuck in the system (Wine does not end a blocked receive when its
// handle closes) is left to end on its own.
constexpr DWORD kCancelGraceMs = 500;
constexpr DWORD kReadChunk = 64 * 1024;

// Shared by the caller and the worker; the last of the two to let go frees it.
struct Fetch {
  HttpRequest request;
  ULONGLONG deadline = 0;
  std::optional<HttpResponse> response;

  CRITICAL_SECTION lock;
  bool cancelled = false;
  HINTERNET session = nullptr;
  HINTERNET connection = nullptr;
  HINTERNET handle = nullptr;  // the request
  LONG references = 2;

  Fetch() { InitializeCriticalSection(&lock); }
  ~Fetch() { DeleteCriticalSection(&lock); }
  Fetch(const Fetch&) = delete;
  Fetch& operator=(const Fetch&) = delete;

  void release() {
    if (InterlockedDecrement(&references) == 0) delete this;
  }
  // Keeps a new handle unless the caller has given up meanwhile.
  bool keep(HINTERNET Fetch::*slot, HINTERNET h) {
    EnterCriticalSection(&lock);
    const bool ok = h && !cancelled;
    if (ok)
      this->*slot = h;
    else if (h)
      WinHttpCloseHandle(h);
    LeaveCriticalSection(&lock);
    return ok;
  }
  // Closing the request handle ends a call blocked on it.
  void closeAll() {
    EnterCriticalSection(&lock);
    for (HINTERNET Fetch::*slot : {&Fetch::handle, &Fetch::connection, &Fetch::session}) {
      if (this->*slot) WinHttpCloseHandle(this->*slot);
      this->*slot = nullptr;
    }
    LeaveCriticalSection(&lock);
  }
  void cancel() {
    EnterCriticalSection(&lock);
    cancelled = true;
    LeaveCriticalSection(&lock);
    closeAll();
  }
  bool overdue() const { return GetTickCount64() >= deadline; }
};

std::wstring HeaderText(HINTERNET request, DWORD query) {
  DWORD bytes = 0;
  WinHttpQueryHeaders(request, query, WINHTTP_HEADER_NAME_BY_INDEX, nullptr, &bytes, WINHTTP_NO_HEADER_INDEX);
  if (GetLastError() != ERROR_INSUFFICIENT_BUFFER || bytes == 0) return {};
  std::wstring text(bytes / sizeof(wchar_t), L'\0');
  if (!WinHttpQueryHeaders(request, query, WINHTTP_HEADER_NAME_BY_INDEX, text.data(), &bytes,
                           WINHTTP_NO_HEADER_INDEX))
    return {};
  text.resize(bytes / sizeof(wchar_t));
  return text;
}

// The request's steps; false as soon as one fails, the bounds included.
bool Run(Fetch& f) {
  const HttpRequest& r = f.request;
  const std::optional<std::wstring> url = WideFromUtf8(r.url);
  if (!url) return false;
  URL_COMPONENTS parts{};
  parts.dwStructSize = sizeof(parts);
  parts.dwHostNameLength = static_cast<DWORD>(-1);
  parts.dwUrlPathLength = static_cast<DWORD>(-1);
  parts.dwExtraInfoLength = static_cast<DWORD>(-1);
  if (!WinHttpCrackUrl(url->c_str(), 0, 0, &parts)) return false;
  const std::wstring host(parts.lpszHostName, parts.dwHostNameLength);
  std::wstring path(parts.lpszUrlPath, parts.dwUrlPathLength);
  if (parts.lpszExtraInfo) path.append(parts.lpszExtraInfo, parts.dwExtraInfoLength);
  const bool secure = parts.nScheme == INTERNET_SCHEME_HTTPS;

  if (!f.keep(&Fetch::session, WinHttpOpen(L"Zelkora", WINHTTP_ACCESS_TYPE_DEFAULT_PROXY,
                                           WINHTTP_NO_PROXY_NAME, WINHTTP_NO_PROXY_BYPASS, 0)))
    return false;
  if (!WinHttpSetTimeouts(f.session, r.resolveTimeoutMs, r.connectTimeoutMs, r.sendTimeoutMs,
                          r.receiveTimeoutMs))
    return false;
  DWORD redirects = static_cast<DWORD>(r.maxRedirects);
  WinHttpSetOption(f.session, WINHTTP_OPTION_MAX_HTTP_AUTOMATIC_REDIRECTS, &redirects, sizeof(redirects));
  if (!f.keep(&Fetch::connection, WinHttpConnect(f.session, host.c_str(), parts.nPort, 0))) return false;
  if (!f.keep(&Fetch::handle,
              WinHttpOpenRequest(f.connection, L"GET", path.c_str(), nullptr, WINHTTP_NO_REFERER,
                                 WINHTTP_DEFAULT_ACCEPT_TYPES, secure ? WINHTTP_FLAG_SECURE : 0)))
    return false;
  HINTERNET request = f.handle;
  if (!WinHttpSendRequest(request, WINHTTP_NO_ADDITIONAL_HEADERS, 0, WINHTTP_NO_REQUEST_DATA, 0, 0, 0))
    return false;
  if (!WinHttpReceiveResponse(request, nullptr) || f.overdue()) return false;

  DWORD status = 0;
  DWORD statusSize = sizeof(status);
  if (!WinHttpQueryHeaders(request, WINHTTP_QUERY_STATUS_CODE | WINHTTP_QUERY_FLAG_NUMBER,
                           WINHTTP_HEADER_NAME_BY_INDEX, &status, &statusSize, WINHTTP_NO_HEADER_INDEX))
    return false;
  const std::string contentType = Narrow(HeaderText(request, WINHTTP_QUERY_CONTENT_TYPE));

  std::string body;
  for (;;) {
    char chunk[kReadChunk];
    DWORD got = 0;
    if (!WinHttpReadData(request, chunk, sizeof(chunk), &got)) return false;
    if (got == 0) break;
    body.append(chunk, got);
    if (body.size() > r.maxBodyBytes || f.overdue()) return false;
  }
  // An error status is a failure unless it came with a body.
  if (status >= 400 && body.empty()) return false;
  DecodedBody decoded = DecodeHttpBody(body, CharsetOfContentType(contentType));
  f.response = HttpResponse{static_cast<int>(status), std::move(decoded.text), std::move(body),
                            std::move(decoded.charset)};
  return true;
}

DWORD WINAPI Worker(LPVOID parameter) {
  auto* f = static_cast<Fetch*>(parameter);
  if (!Run(*f)) f->response.reset();
  f->closeAll();
  f->release();
  return 0;
}

}  // namespace

std::optional<HttpResponse> HttpGet(const HttpRequest& request, const std::function<void()>& pumpEvents) {
  auto* f = new Fetch;
  f->request = request;
  const ULONGLONG whole = static_cast<ULONGLONG>(std::max(request.wholeFetchTimeoutMs, 0));
  const ULONGLONG start = GetTickCount64();
  f->deadline = start + (whole > 2 * kCancelGraceMs ? whole - kCancelGraceMs : whole / 2);
  HANDLE thread = CreateThread(nullptr, 0, &Worker, f, 0, nullptr);
  if (!thread) {
    delete f;
    return std::nullopt;
  }
  bool finished = false;
  for (;;) {
    const ULONGLONG now = GetTickCount64();
    if (now >= f->deadline) break;
    const DWORD wait = MsgWaitForMultipleObjectsEx(1, &thread, static_cast<DWORD>(f->deadline - now),
                                                   QS_ALLINPUT, MWMO_INPUTAVAILABLE);
    if (wait == WAIT_OBJECT_0) {
      finished = true;
      break;
    }
    if (wait != WAIT_OBJECT_0 + 1) break;  // the limit, or the wait failed
    pumpEvents();
  }
  if (!finished) {
    f->cancel();
    finished = WaitForSingleObject(thread, kCancelGraceMs) == WAIT_OBJECT_0;
  }
  CloseHandle(thread);
  // The worker writes the answer only before it ends; a late one is not taken.
  std::optional<HttpResponse> response;
  if (finished && !f->cancelled) response = std::move(f->response);
  f->release();
  return response;
}

}  // namespace zk::win32
