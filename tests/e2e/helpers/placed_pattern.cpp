// A small known picture anywhere on the virtual screen, for the tests on
// several monitors (the pattern window's picture is fixed on the primary).
//
//   zelkora_placed_pattern LEFT TOP
//       white from (LEFT, TOP), 400 x 200 pixels; in it a black rectangle of
//       200 x 100 pixels from (LEFT + 100, TOP + 50). Screen pixels, which are
//       negative left of or above the primary.
//
// Never activated; it runs until a file named "stop" turns up in its current
// folder, as the pattern window does.
#define UNICODE
#define _UNICODE
#include <windows.h>

#include <cstdlib>

namespace {

constexpr int kWidth = 400, kHeight = 200;
constexpr RECT kRectangle{100, 50, 300, 150};

LRESULT CALLBACK WindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(hwnd, &ps);
      const RECT field{0, 0, kWidth, kHeight};
      FillRect(dc, &field, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
      FillRect(dc, &kRectangle, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
      EndPaint(hwnd, &ps);
      GdiFlush();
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

int main(int argc, char** argv) {
  if (argc != 3) return 2;
  const int left = std::atoi(argv[1]), top = std::atoi(argv[2]);
  SetProcessDPIAware();
  WNDCLASSW wc{};
  wc.lpfnWndProc = WindowProc;
  wc.hInstance = GetModuleHandleW(nullptr);
  wc.lpszClassName = L"ZelkoraPlacedPattern";
  wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  if (!RegisterClassW(&wc)) return 2;
  HWND hwnd = CreateWindowExW(WS_EX_NOACTIVATE | WS_EX_TOOLWINDOW, wc.lpszClassName, L"Zelkora pattern",
                              WS_POPUP, left, top, kWidth, kHeight, nullptr, nullptr, wc.hInstance, nullptr);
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
