// The window a pattern program paints its known picture in: a popup that is
// never activated, so it takes nothing from the program under test, and runs
// until a file named "stop" turns up in its current folder (ending its
// process from outside would end all of Wine).
#pragma once

#include <windows.h>

struct PatternHost {
  // Paints the client area, whose origin is the window's corner.
  void (*paint)(HDC dc);
  // Each tenth of a second before the window stops; true: paint it again.
  bool (*tick)() = nullptr;
  // After each paint.
  void (*painted)() = nullptr;
};

namespace pattern_host_detail {

inline PatternHost host;

inline LRESULT CALLBACK WindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(hwnd, &ps);
      host.paint(dc);
      EndPaint(hwnd, &ps);
      GdiFlush();
      if (host.painted) host.painted();
      return 0;
    }
    case WM_TIMER:
      if (GetFileAttributesW(L"stop") != INVALID_FILE_ATTRIBUTES)
        DestroyWindow(hwnd);
      else if (host.tick && host.tick())
        InvalidateRect(hwnd, nullptr, FALSE);
      return 0;
    case WM_MOUSEACTIVATE:
      return MA_NOACTIVATE;
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
    default:
      return DefWindowProcW(hwnd, msg, wParam, lParam);
  }
}

}  // namespace pattern_host_detail

// Shows the window over `place` (screen pixels) and runs it to its stop; the
// process's exit code.
inline int RunPatternWindow(const wchar_t* className, RECT place, PatternHost host) {
  pattern_host_detail::host = host;
  SetProcessDPIAware();
  WNDCLASSW wc{};
  wc.lpfnWndProc = pattern_host_detail::WindowProc;
  wc.hInstance = GetModuleHandleW(nullptr);
  wc.lpszClassName = className;
  wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  if (!RegisterClassW(&wc)) return 2;
  HWND hwnd = CreateWindowExW(WS_EX_NOACTIVATE | WS_EX_TOOLWINDOW, className, L"Zelkora pattern", WS_POPUP,
                              place.left, place.top, place.right - place.left, place.bottom - place.top,
                              nullptr, nullptr, wc.hInstance, nullptr);
  if (!hwnd) return 2;
  SetTimer(hwnd, 1, 100, nullptr);
  ShowWindow(hwnd, SW_SHOWNOACTIVATE);
  UpdateWindow(hwnd);
  MSG msg;
  while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  return 0;
}
