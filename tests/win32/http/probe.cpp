// Runs one GET with the Win32 backend's HTTP client while a 30 ms timer
// ticks on this thread, watching the client's WinHTTP calls and the
// process's threads, and prints what came back as one JSON line:
//   http_probe URL [whole=MS] [body=BYTES] [redirects=N] [receive=MS] [end=MS] [watch=MS]
// whole, body, redirects and receive set the request's bounds; from end on
// the event pump reports the program ending; the threads and calls are
// watched for watch ms after the fetch returned.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/win32/http.h"
#include "platform/win32/windows_headers.h"
#include "winhttp_watch.h"

namespace {

int g_ticks = 0;

void CALLBACK CountTick(HWND, UINT, UINT_PTR, DWORD) { ++g_ticks; }

std::string Hex(const std::string& bytes) {
  static const char* digits = "0123456789abcdef";
  std::string out;
  for (unsigned char b : bytes) {
    out += digits[b >> 4];
    out += digits[b & 15];
  }
  return out;
}

// The number after "name=" when arg is that option.
bool Option(const char* arg, const char* name, long long* value) {
  const std::size_t n = std::strlen(name);
  if (std::strncmp(arg, name, n) != 0 || arg[n] != '=') return false;
  *value = std::atoll(arg + n + 1);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  // A line before anything else tells a probe that ran and failed from a
  // start that never reached it.
  std::printf("{\"started\": true}\n");
  std::fflush(stdout);
  if (argc < 2) return 2;
  zk::HttpRequest request;
  request.url = argv[1];
  long long endAfterMs = -1;
  long long watchMs = 1500;
  for (int i = 2; i < argc; ++i) {
    long long v = 0;
    if (Option(argv[i], "whole", &v))
      request.wholeFetchTimeoutMs = static_cast<int>(v);
    else if (Option(argv[i], "body", &v))
      request.maxBodyBytes = static_cast<std::size_t>(v);
    else if (Option(argv[i], "redirects", &v))
      request.maxRedirects = static_cast<int>(v);
    else if (Option(argv[i], "receive", &v))
      request.receiveTimeoutMs = static_cast<int>(v);
    else if (Option(argv[i], "end", &v))
      endAfterMs = v;
    else if (Option(argv[i], "watch", &v))
      watchMs = v;
    else
      return 2;
  }
  if (!zk::test::InstallWinHttpWatch()) {
    std::printf("{\"error\": \"no GetProcAddress import to watch WinHTTP through\"}\n");
    return 3;
  }
  // The client loads WinHTTP for its first fetch; nothing before it has.
  const bool loadedBefore = GetModuleHandleW(L"winhttp.dll") != nullptr;
  zk::win32::SystemLibrary winhttp(L"winhttp.dll");

  SetTimer(nullptr, 0, 30, &CountTick);
  int pumps = 0;
  int pumpsAfterEnd = 0;
  const zk::test::ThreadCount before = zk::test::CountProcessThreads();
  const ULONGLONG start = GetTickCount64();
  const std::optional<zk::HttpResponse> response = zk::win32::HttpGet(winhttp, request, [&] {
    ++pumps;
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
    const bool goesOn = endAfterMs < 0 || GetTickCount64() - start < static_cast<ULONGLONG>(endAfterMs);
    if (!goesOn) ++pumpsAfterEnd;
    return goesOn;
  });
  const ULONGLONG returned = GetTickCount64();
  zk::test::MarkWinHttpReturned();

  // How soon the threads are back to their number before the fetch: those
  // outside the system's pool, and all of them.
  long long ownBackMs = -1;
  long long allBackMs = -1;
  zk::test::ThreadCount after;
  for (;;) {
    after = zk::test::CountProcessThreads();
    const long long since = static_cast<long long>(GetTickCount64() - returned);
    if (ownBackMs < 0 && after.ownStarted() <= before.ownStarted()) ownBackMs = since;
    if (allBackMs < 0 && after.all <= before.all) allBackMs = since;
    if (since >= watchMs) break;
    Sleep(10);
  }
  const zk::test::WinHttpWatchCounts watch = zk::test::WinHttpWatchSnapshot();

  std::string result = "{\"ok\": false";
  if (response)
    result = "{\"ok\": true, \"charset\": \"" + response->charset + "\", \"text\": \"" + Hex(response->text) +
             "\", \"body\": \"" + Hex(response->body) + "\"";
  std::printf(
      "%s, \"ms\": %llu, \"ticks\": %d, \"pumps\": %d, \"pumps_after_end\": %d, \"threads_before\": %d, "
      "\"threads_after\": %d, \"threads_back_ms\": %lld, \"pool_threads_before\": %d, "
      "\"pool_threads_after\": %d, \"all_threads_back_ms\": %lld, \"calls\": %d, \"closed_handle_uses\": %d, "
      "\"calls_after_return\": %d, \"closing_notices\": %d, \"closing_after_return\": %d, "
      "\"handles_left_open\": %d, \"session_access\": %ld, \"functions_watched\": %d, "
      "\"winhttp_loaded_before\": %s}\n",
      result.c_str(), static_cast<unsigned long long>(returned - start), g_ticks, pumps, pumpsAfterEnd,
      before.ownStarted(), after.ownStarted(), ownBackMs, before.systemPool, after.systemPool, allBackMs,
      watch.calls, watch.closedHandleUses, watch.callsAfterMark, watch.closingNotices, watch.closingAfterMark,
      watch.handlesLeftOpen, watch.sessionAccess, watch.functionsWatched, loadedBefore ? "true" : "false");
  return 0;
}
