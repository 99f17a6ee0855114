// Runs one GET with the Win32 backend's HTTP client while a 30 ms timer
// ticks on this thread, and prints what came back as one JSON line:
//   http_probe URL [wholeFetchMs [maxBodyBytes [maxRedirects]]]
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/win32/http.h"
#include "platform/win32/windows_headers.h"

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

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  zk::HttpRequest request;
  request.url = argv[1];
  if (argc > 2) request.wholeFetchTimeoutMs = std::atoi(argv[2]);
  if (argc > 3) request.maxBodyBytes = static_cast<std::size_t>(std::atol(argv[3]));
  if (argc > 4) request.maxRedirects = std::atoi(argv[4]);

  SetTimer(nullptr, 0, 30, &CountTick);
  int pumps = 0;
  const ULONGLONG start = GetTickCount64();
  const std::optional<zk::HttpResponse> response = zk::win32::HttpGet(request, [&pumps] {
    ++pumps;
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
  });
  const ULONGLONG elapsed = GetTickCount64() - start;

  if (response)
    std::printf(
        "{\"ok\": true, \"status\": %d, \"charset\": \"%s\", \"text\": \"%s\", \"body\": \"%s\", "
        "\"ms\": %llu, \"ticks\": %d, \"pumps\": %d}\n",
        response->status, response->charset.c_str(), Hex(response->text).c_str(), Hex(response->body).c_str(),
        static_cast<unsigned long long>(elapsed), g_ticks, pumps);
  else
    std::printf("{\"ok\": false, \"ms\": %llu, \"ticks\": %d, \"pumps\": %d}\n",
                static_cast<unsigned long long>(elapsed), g_ticks, pumps);
  return 0;
}
