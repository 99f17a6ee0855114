// Describing the monitors on the real Win32 backend: the first time, which
// loads SetupAPI and reads each monitor's EDID from its device key, again
// (kept), and again after each display change, against listing them (what
// every pointer move may ask, kept the same way) and enumerating them afresh.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench_timing.h"
#include "platform/backend.h"

namespace {

using zk::bench::Clock;
using zk::bench::MicrosecondsPerRound;

// The backend's hidden owner window, which hears the display changes.
HWND OwnerWindow() {
  HWND found = nullptr;
  EnumThreadWindows(
      GetCurrentThreadId(),
      [](HWND hwnd, LPARAM data) {
        wchar_t name[64]{};
        GetClassNameW(hwnd, name, 64);
        if (std::wstring(name) != L"Zelkora.Owner") return TRUE;
        *reinterpret_cast<HWND*>(data) = hwnd;
        return FALSE;
      },
      reinterpret_cast<LPARAM>(&found));
  return found;
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 50;
  auto backend = zk::CreateBackend();
  zk::Services& services = backend->services();
  const zk::MonitorList listed = services.monitors();

  zk::MonitorList first = listed;
  const auto start = Clock::now();
  services.describeMonitors(first);
  const std::chrono::duration<double, std::micro> once = Clock::now() - start;

  std::vector<double> again;
  for (int i = 0; i < rounds; ++i)
    again.push_back(MicrosecondsPerRound(1, [&](int) {
      zk::MonitorList monitors = listed;
      services.describeMonitors(monitors);
    }));
  const double cached = MicrosecondsPerRound(rounds, [&](int) { (void)services.monitors(); });
  const HWND owner = OwnerWindow();
  std::vector<double> changed;
  for (int i = 0; owner && i < rounds; ++i) {
    SendMessageW(owner, WM_DISPLAYCHANGE, 32,
                 MAKELPARAM(GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)));
    changed.push_back(MicrosecondsPerRound(1, [&](int) {
      zk::MonitorList monitors = listed;
      services.describeMonitors(monitors);
    }));
  }
  std::vector<double> fresh;
  for (int i = 0; i < rounds; ++i)
    fresh.push_back(MicrosecondsPerRound(1, [&](int) {
      std::vector<RECT> rects;
      EnumDisplayMonitors(
          nullptr, nullptr,
          [](HMONITOR, HDC, LPRECT r, LPARAM data) {
            reinterpret_cast<std::vector<RECT>*>(data)->push_back(*r);
            return TRUE;
          },
          reinterpret_cast<LPARAM>(&rects));
    }));

  std::printf("monitors: %zu", first.size());
  for (const zk::Monitor& m : first)
    std::printf("  [%s \"%s\" %dx%d mm]", m.key.c_str(), m.name.c_str(), m.widthMm, m.heightMm);
  std::printf("\n");
  std::printf("describeMonitors, the first time (SetupAPI loaded): %10.1f us\n", once.count());
  std::printf("describeMonitors, again, kept (median of %d):       %10.1f us\n", rounds, Median(again));
  if (!changed.empty())
    std::printf("describeMonitors, after a display change (median):  %10.1f us\n", Median(changed));
  std::printf("monitors(), the kept list:                          %10.1f us\n", cached);
  std::printf("EnumDisplayMonitors alone (median):                 %10.1f us\n", Median(fresh));
  return 0;
}
