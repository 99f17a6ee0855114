// A known picture on the screen for the end-to-end tests: under Wine a
// picture of the screen sees Wine's windows only, so the pattern beneath the
// overlay is a window of its own. Never activated, so it takes nothing from
// the program under test; it runs until a file named "stop" turns up in its
// current folder (ending its process from outside would end all of Wine).
//
//   zelkora_pattern_window
//       white from (300, 200) to (1300, 600); in it a black rectangle from
//       (400, 300) to (600, 400) (200 pixels wide) and a block of #12AB3F
//       from (1000, 300) to (1100, 400). Screen pixels, at 96 dpi.
#define UNICODE
#define _UNICODE
#include <windows.h>

namespace {

constexpr int kLeft = 300, kTop = 200, kWidth = 1000, kHeight = 400;

void Fill(HDC dc, int left, int top, int right, int bottom, COLORREF colour) {
  const RECT r{left - kLeft, top - kTop, right - kLeft, bottom - kTop};
  HBRUSH brush = CreateSolidBrush(colour);
  FillRect(dc, &r, brush);
  DeleteObject(brush);
}

LRESULT CALLBACK WindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(hwnd, &ps);
      Fill(dc, kLeft, kTop, kLeft + kWidth, kTop + kHeight, RGB(255, 255, 255));
      Fill(dc, 400, 300, 600, 400, RGB(0, 0, 0));
      Fill(dc, 1000, 300, 1100, 400, RGB(0x12, 0xAB, 0x3F));
      EndPaint(hwnd, &ps);
      return 0;
    }
    case WM_TIMER:
      if (GetFileAttributesW(L"stop") != INVALID_FILE_ATTRIBUTES) DestroyWindow(hwnd);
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

}  // namespace

int main() {
  SetProcessDPIAware();
  WNDCLASSW wc{};
  wc.lpfnWndProc = WindowProc;
  wc.hInstance = GetModuleHandleW(nullptr);
  wc.lpszClassName = L"ZelkoraPattern";
  wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  if (!RegisterClassW(&wc)) return 2;
  HWND hwnd =
      CreateWindowExW(WS_EX_NOACTIVATE | WS_EX_TOOLWINDOW, wc.lpszClassName, L"Zelkora pattern", WS_POPUP,
                      kLeft, kTop, kWidth, kHeight, nullptr, nullptr, wc.hInstance, nullptr);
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
