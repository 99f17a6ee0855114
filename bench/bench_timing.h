#pragma once

// What every benchmark of the Win32 backend times with.
#include <windows.h>

#include <chrono>
#include <functional>

#include "platform/services.h"

namespace zk::bench {

using Clock = std::chrono::steady_clock;

// Pumps the model's changes into paint and waits for the X server, so each
// round pays for the pixels it changed.
inline void Settle(Services& services, HWND hwnd) {
  services.yield();
  UpdateWindow(hwnd);
  HDC dc = GetDC(hwnd);
  GetPixel(dc, 0, 0);
  ReleaseDC(hwnd, dc);
}

// A window just opened: every paint of it and its children done, and the X
// server caught up.
inline void Painted(Services& services, HWND hwnd) {
  services.yield();
  RedrawWindow(hwnd, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
  HDC dc = GetDC(hwnd);
  GetPixel(dc, 0, 0);
  ReleaseDC(hwnd, dc);
}

inline double MicrosecondsPerRound(int rounds, const std::function<void(int)>& round) {
  const auto start = Clock::now();
  for (int i = 0; i < rounds; ++i) round(i);
  const std::chrono::duration<double, std::micro> spent = Clock::now() - start;
  return spent.count() / rounds;
}

}  // namespace zk::bench
