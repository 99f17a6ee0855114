#include "platform/win32/http.h"

// clang-format off
#include "platform/win32/windows_headers.h"
#include <winhttp.h>
// clang-format on

#include <algorithm>
#include <string>
#include <type_traits>

#include "platform/text_decoding.h"
#include "platform/win32/system_library.h"
#include "platform/win32/text.h"

namespace zk::win32 {

namespace {

// Once the request handle is closed, this long at most for WinHTTP to let
// go of it; the fetch gives up this long before its whole-fetch limit so
// that it still returns within the limit.
constexpr DWORD kCloseGraceMs = 250;
constexpr DWORD kReadChunk = 64 * 1024;

// What the status callback reports to the calling thread. WinHTTP may write
// the read buffer and call back until the request handle's
// WINHTTP_CALLBACK_STATUS_HANDLE_CLOSING, so the context lives until then
// even when the caller has returned; the last of the two frees it.
struct RequestContext {
  enum class Step { Pending, Sent, HeadersAvailable, DataAvailable, Read, Failed };

  CRITICAL_SECTION lock;
  HANDLE progress = CreateEventW(nullptr, FALSE, FALSE, nullptr);  // a step completed
  HANDLE closing = CreateEventW(nullptr, TRUE, FALSE, nullptr);    // HANDLE_CLOSING came
  Step step = Step::Pending;
  DWORD bytes = 0;  // available or read
  LONG references = 1;
  char buffer[kReadChunk];

  RequestContext() { InitializeCriticalSection(&lock); }
  ~RequestContext() {
    if (progress) CloseHandle(progress);
    if (closing) CloseHandle(closing);
    DeleteCriticalSection(&lock);
  }
  RequestContext(const RequestContext&) = delete;
  RequestContext& operator=(const RequestContext&) = delete;

  bool usable() const { return progress && closing; }
  void addReference() { InterlockedIncrement(&references); }
  void release() {
    if (InterlockedDecrement(&references) == 0) delete this;
  }
  void complete(Step s, DWORD count = 0) {
    EnterCriticalSection(&lock);
    step = s;
    bytes = count;
    LeaveCriticalSection(&lock);
    SetEvent(progress);
  }
  // The step's result; Pending until its completion came.
  Step take(DWORD* count) {
    EnterCriticalSection(&lock);
    const Step s = step;
    if (s != Step::Pending) step = Step::Pending;
    *count = bytes;
    LeaveCriticalSection(&lock);
    return s;
  }
};

// WinHTTP's functions, from the DLL loaded at the first fetch: a program
// that fetches nothing (a build without a notice server) never loads it.
struct WinHttp {
  decltype(&WinHttpOpen) open = nullptr;
  decltype(&WinHttpCrackUrl) crackUrl = nullptr;
  decltype(&WinHttpSetTimeouts) setTimeouts = nullptr;
  decltype(&WinHttpConnect) connect = nullptr;
  decltype(&WinHttpOpenRequest) openRequest = nullptr;
  decltype(&WinHttpSetOption) setOption = nullptr;
  decltype(&WinHttpSetStatusCallback) setStatusCallback = nullptr;
  decltype(&WinHttpSendRequest) sendRequest = nullptr;
  decltype(&WinHttpReceiveResponse) receiveResponse = nullptr;
  decltype(&WinHttpQueryHeaders) queryHeaders = nullptr;
  decltype(&WinHttpQueryDataAvailable) queryDataAvailable = nullptr;
  decltype(&WinHttpReadData) readData = nullptr;
  decltype(&WinHttpCloseHandle) closeHandle = nullptr;

  // All of them, or nullopt when the DLL or one of them is missing.
  static std::optional<WinHttp> From(SystemLibrary& dll) {
    if (!dll.module()) return std::nullopt;
    WinHttp w{};
    bool complete = true;
    const auto resolve = [&](auto& function, const char* name) {
      function = dll.function<std::remove_reference_t<decltype(function)>>(name);
      complete = complete && function;
    };
    resolve(w.open, "WinHttpOpen");
    resolve(w.crackUrl, "WinHttpCrackUrl");
    resolve(w.setTimeouts, "WinHttpSetTimeouts");
    resolve(w.connect, "WinHttpConnect");
    resolve(w.openRequest, "WinHttpOpenRequest");
    resolve(w.setOption, "WinHttpSetOption");
    resolve(w.setStatusCallback, "WinHttpSetStatusCallback");
    resolve(w.sendRequest, "WinHttpSendRequest");
    resolve(w.receiveResponse, "WinHttpReceiveResponse");
    resolve(w.queryHeaders, "WinHttpQueryHeaders");
    resolve(w.queryDataAvailable, "WinHttpQueryDataAvailable");
    resolve(w.readData, "WinHttpReadData");
    resolve(w.closeHandle, "WinHttpCloseHandle");
    if (!complete) return std::nullopt;
    return w;
  }
};

// Runs on WinHTTP's threads (or inside the call that started a step): only
// notes what happened, never calls WinHTTP. After the handle was closed a
// cancelled step may still report; the caller no longer looks.
void CALLBACK OnRequestStatus(HINTERNET, DWORD_PTR contextValue, DWORD status, LPVOID info, DWORD length) {
  auto* c = reinterpret_cast<RequestContext*>(contextValue);
  if (!c) return;
  switch (status) {
    case WINHTTP_CALLBACK_STATUS_SENDREQUEST_COMPLETE:
      c->complete(RequestContext::Step::Sent);
      break;
    case WINHTTP_CALLBACK_STATUS_HEADERS_AVAILABLE:
      c->complete(RequestContext::Step::HeadersAvailable);
      break;
    case WINHTTP_CALLBACK_STATUS_DATA_AVAILABLE:
      c->complete(RequestContext::Step::DataAvailable,
                  info && length >= sizeof(DWORD) ? *static_cast<const DWORD*>(info) : 0);
      break;
    case WINHTTP_CALLBACK_STATUS_READ_COMPLETE:
      c->complete(RequestContext::Step::Read, length);
      break;
    case WINHTTP_CALLBACK_STATUS_REQUEST_ERROR:
      c->complete(RequestContext::Step::Failed);
      break;
    case WINHTTP_CALLBACK_STATUS_HANDLE_CLOSING:
      // The last call for this handle: the callback's hold on the context ends.
      SetEvent(c->closing);
      c->release();
      break;
    default:
      break;
  }
}

std::wstring HeaderText(const WinHttp& http, HINTERNET request, DWORD query) {
  DWORD bytes = 0;
  http.queryHeaders(request, query, WINHTTP_HEADER_NAME_BY_INDEX, nullptr, &bytes, WINHTTP_NO_HEADER_INDEX);
  if (GetLastError() != ERROR_INSUFFICIENT_BUFFER || bytes == 0) return {};
  std::wstring text(bytes / sizeof(wchar_t), L'\0');
  if (!http.queryHeaders(request, query, WINHTTP_HEADER_NAME_BY_INDEX, text.data(), &bytes,
                         WINHTTP_NO_HEADER_INDEX))
    return {};
  text.resize(bytes / sizeof(wchar_t));
  return text;
}

// An asynchronous session. Windows 8.1 and later find the proxy as the
// system does (auto-detection, a configuration script, per network); older
// ones refuse that access type and take the configured default proxy.
HINTERNET OpenSession(const WinHttp& http) {
  HINTERNET session = http.open(L"Zelkora", WINHTTP_ACCESS_TYPE_AUTOMATIC_PROXY, WINHTTP_NO_PROXY_NAME,
                                WINHTTP_NO_PROXY_BYPASS, WINHTTP_FLAG_ASYNC);
  if (session) return session;
  return http.open(L"Zelkora", WINHTTP_ACCESS_TYPE_DEFAULT_PROXY, WINHTTP_NO_PROXY_NAME,
                   WINHTTP_NO_PROXY_BYPASS, WINHTTP_FLAG_ASYNC);
}

// One GET in asynchronous WinHTTP. Every WinHTTP call is made on the
// calling thread, which waits for each step's completion while it runs its
// window events. A request is cancelled by closing its handle, which WinHTTP
// documents for asynchronous requests; no handle is used after its close.
class AsyncGet {
 public:
  AsyncGet(const WinHttp& http, const HttpRequest& request, const std::function<bool()>& pumpEvents)
      : http_(http), request_(request), pumpEvents_(pumpEvents) {
    const ULONGLONG whole = static_cast<ULONGLONG>(std::max(request.wholeFetchTimeoutMs, 0));
    deadline_ = GetTickCount64() + (whole > 2 * kCloseGraceMs ? whole - kCloseGraceMs : whole / 2);
  }
  ~AsyncGet() { closeAll(); }
  AsyncGet(const AsyncGet&) = delete;
  AsyncGet& operator=(const AsyncGet&) = delete;

  std::optional<HttpResponse> run() {
    if (!open() || !send() || !receiveHeaders()) return std::nullopt;
    DWORD status = 0;
    DWORD statusSize = sizeof(status);
    if (!http_.queryHeaders(request_handle_, WINHTTP_QUERY_STATUS_CODE | WINHTTP_QUERY_FLAG_NUMBER,
                            WINHTTP_HEADER_NAME_BY_INDEX, &status, &statusSize, WINHTTP_NO_HEADER_INDEX))
      return std::nullopt;
    const std::string contentType = Narrow(HeaderText(http_, request_handle_, WINHTTP_QUERY_CONTENT_TYPE));
    std::string body;
    if (!readBody(body)) return std::nullopt;
    // An error status is a failure unless it came with a body.
    if (status >= 400 && body.empty()) return std::nullopt;
    DecodedBody decoded = DecodeHttpBody(body, CharsetOfContentType(contentType));
    return HttpResponse{std::move(decoded.text), std::move(body), std::move(decoded.charset)};
  }

 private:
  bool open() {
    const std::optional<std::wstring> url = WideFromUtf8(request_.url);
    if (!url) return false;
    URL_COMPONENTS parts{};
    parts.dwStructSize = sizeof(parts);
    parts.dwHostNameLength = static_cast<DWORD>(-1);
    parts.dwUrlPathLength = static_cast<DWORD>(-1);
    parts.dwExtraInfoLength = static_cast<DWORD>(-1);
    if (!http_.crackUrl(url->c_str(), 0, 0, &parts)) return false;
    const std::wstring host(parts.lpszHostName, parts.dwHostNameLength);
    std::wstring path(parts.lpszUrlPath, parts.dwUrlPathLength);
    if (parts.lpszExtraInfo) path.append(parts.lpszExtraInfo, parts.dwExtraInfoLength);
    const bool secure = parts.nScheme == INTERNET_SCHEME_HTTPS;

    context_ = new RequestContext;
    if (!context_->usable()) return false;
    if (!(session_ = OpenSession(http_))) return false;
    const HttpRequest& r = request_;
    if (!http_.setTimeouts(session_, r.resolveTimeoutMs, r.connectTimeoutMs, r.sendTimeoutMs,
                           r.receiveTimeoutMs))
      return false;
    if (!(connection_ = http_.connect(session_, host.c_str(), parts.nPort, 0))) return false;
    request_handle_ = http_.openRequest(connection_, L"GET", path.c_str(), nullptr, WINHTTP_NO_REFERER,
                                        WINHTTP_DEFAULT_ACCEPT_TYPES, secure ? WINHTTP_FLAG_SECURE : 0);
    if (!request_handle_) return false;
    // The context comes with every notification, the handle's closing included.
    DWORD_PTR contextValue = reinterpret_cast<DWORD_PTR>(context_);
    if (!http_.setOption(request_handle_, WINHTTP_OPTION_CONTEXT_VALUE, &contextValue, sizeof(contextValue)))
      return false;
    // The receive time-out covers the wait for the headers too (by default
    // WinHTTP waits 90 s for them, and Wine's asynchronous requests wait for
    // them by this option alone).
    DWORD headersTimeout = static_cast<DWORD>(std::max(r.receiveTimeoutMs, 0));
    if (!http_.setOption(request_handle_, WINHTTP_OPTION_RECEIVE_RESPONSE_TIMEOUT, &headersTimeout,
                         sizeof(headersTimeout)))
      return false;
    DWORD redirects = static_cast<DWORD>(std::max(r.maxRedirects, 0));
    if (!http_.setOption(request_handle_, WINHTTP_OPTION_MAX_HTTP_AUTOMATIC_REDIRECTS, &redirects,
                         sizeof(redirects)))
      return false;
    context_->addReference();  // the callback's, until HANDLE_CLOSING
    if (http_.setStatusCallback(request_handle_, &OnRequestStatus,
                                WINHTTP_CALLBACK_FLAG_ALL_COMPLETIONS | WINHTTP_CALLBACK_FLAG_HANDLES,
                                0) == WINHTTP_INVALID_STATUS_CALLBACK) {
      context_->release();
      return false;
    }
    callbackSet_ = true;
    return true;
  }

  bool send() {
    if (!http_.sendRequest(request_handle_, WINHTTP_NO_ADDITIONAL_HEADERS, 0, WINHTTP_NO_REQUEST_DATA, 0, 0,
                           reinterpret_cast<DWORD_PTR>(context_)))
      return false;
    return await() == RequestContext::Step::Sent;
  }

  bool receiveHeaders() {
    if (!http_.receiveResponse(request_handle_, nullptr)) return false;
    return await() == RequestContext::Step::HeadersAvailable;
  }

  // Reads only what has come: Wine (8.0) fills a read of its whole size
  // before it completes, on the calling thread when some data is there
  // already, so a larger read would block this thread on a slow server.
  bool readBody(std::string& body) {
    for (;;) {
      if (!http_.queryDataAvailable(request_handle_, nullptr)) return false;
      DWORD available = 0;
      if (await(&available) != RequestContext::Step::DataAvailable) return false;
      if (available == 0) return true;
      if (!http_.readData(request_handle_, context_->buffer, std::min(available, kReadChunk), nullptr))
        return false;
      DWORD got = 0;
      if (await(&got) != RequestContext::Step::Read) return false;
      if (got == 0) return true;
      body.append(context_->buffer, std::min(got, kReadChunk));
      if (body.size() > request_.maxBodyBytes) return false;
    }
  }

  // The completion of the step in progress, while window events keep
  // running; Failed once the step failed, the fetch is overdue or the
  // program is ending.
  RequestContext::Step await(DWORD* bytes = nullptr) {
    DWORD got = 0;
    for (;;) {
      const RequestContext::Step step = context_->take(&got);
      if (step != RequestContext::Step::Pending) {
        if (bytes) *bytes = got;
        return step;
      }
      if (!waitFor(context_->progress, deadline_)) return RequestContext::Step::Failed;
    }
  }

  // True when the event came before the time limit, the program going on;
  // events that arrive meanwhile are run.
  bool waitFor(HANDLE event, ULONGLONG until) {
    for (;;) {
      const ULONGLONG now = GetTickCount64();
      if (now >= until) return false;
      const DWORD wait = MsgWaitForMultipleObjectsEx(1, &event, static_cast<DWORD>(until - now), QS_ALLINPUT,
                                                     MWMO_INPUTAVAILABLE);
      if (wait == WAIT_OBJECT_0) return true;
      if (wait != WAIT_OBJECT_0 + 1) return false;  // the limit, or the wait failed
      if (ending_ || !pumpEvents_()) {
        // Nothing is run any more once the program ends.
        ending_ = true;
        return WaitForSingleObject(event, 0) == WAIT_OBJECT_0;
      }
    }
  }

  // The request first: closing it cancels a step in progress. WinHTTP lets
  // go of the context with HANDLE_CLOSING, on Windows at once; the fetch
  // waits for that a short while so that none of its work outlives it.
  // Wine (8.0) does not cut a receive in progress short: its pool thread
  // goes on waiting until data or the receive time-out comes, and only then
  // sends HANDLE_CLOSING, so there the context outlives the fetch that long.
  void closeAll() {
    if (request_handle_) {
      http_.closeHandle(request_handle_);
      request_handle_ = nullptr;
      if (callbackSet_ && ending_)
        WaitForSingleObject(context_->closing, kCloseGraceMs);
      else if (callbackSet_)
        waitFor(context_->closing, GetTickCount64() + kCloseGraceMs);
    }
    if (connection_) http_.closeHandle(connection_);
    if (session_) http_.closeHandle(session_);
    connection_ = session_ = nullptr;
    if (context_) context_->release();
    context_ = nullptr;
  }

  const WinHttp& http_;
  const HttpRequest& request_;
  const std::function<bool()>& pumpEvents_;
  ULONGLONG deadline_ = 0;
  bool ending_ = false;
  RequestContext* context_ = nullptr;
  bool callbackSet_ = false;
  HINTERNET session_ = nullptr;
  HINTERNET connection_ = nullptr;
  HINTERNET request_handle_ = nullptr;
};

}  // namespace

std::optional<HttpResponse> HttpGet(SystemLibrary& winhttp, const HttpRequest& request,
                                    const std::function<bool()>& pumpEvents) {
  // No DLL to fetch with counts as no page, as a fetch that failed does.
  const std::optional<WinHttp> http = WinHttp::From(winhttp);
  if (!http) return std::nullopt;
  AsyncGet get(*http, request, pumpEvents);
  return get.run();
}

}  // namespace zk::win32
