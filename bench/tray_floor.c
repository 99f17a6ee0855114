/* The floor of the start-up bench: the least a Win32 program that lives in
   the notification area does, in plain C with nothing but the system's own
   libraries, as small as such a program comes. A hidden top-level window,
   its tray icon with the same tip, and the message loop; nothing else is
   loaded or made. With the argument "overlay" it also shows what the
   overlay's window costs the window system alone: a translucent top-most
   popup over the screen; with "idle" it shows no icon and only keeps Wine's
   desktop process (and with it the tray) running between the bench's starts. */
/* clang-format off */
#include <windows.h>
#include <shellapi.h>
/* clang-format on */

#include <string.h>

#define TRAY_CALLBACK (WM_APP + 2)

static LRESULT CALLBACK Proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_DESTROY) {
    PostQuitMessage(0);
    return 0;
  }
  return DefWindowProcW(hwnd, msg, wParam, lParam);
}

int main(int argc, char** argv) {
  const HINSTANCE instance = GetModuleHandleW(NULL);
  WNDCLASSEXW wc;
  memset(&wc, 0, sizeof(wc));
  wc.cbSize = sizeof(wc);
  wc.lpfnWndProc = &Proc;
  wc.hInstance = instance;
  wc.hbrBackground = (HBRUSH)GetStockObject(BLACK_BRUSH);
  wc.lpszClassName = L"Zelkora.Floor";
  if (!RegisterClassExW(&wc)) return 1;
  HWND hwnd = CreateWindowExW(0, wc.lpszClassName, L"Zelkora", WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU, 0, 0,
                              100, 100, NULL, NULL, instance, NULL);
  if (!hwnd) return 1;

  NOTIFYICONDATAW icon;
  memset(&icon, 0, sizeof(icon));
  icon.cbSize = sizeof(icon);
  icon.hWnd = hwnd;
  icon.uID = 1;
  icon.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
  icon.uCallbackMessage = TRAY_CALLBACK;
  icon.hIcon = LoadIconW(NULL, IDI_APPLICATION);
  lstrcpynW(icon.szTip, L"Zelkora", ARRAYSIZE(icon.szTip));
  const int idle = argc > 1 && strcmp(argv[1], "idle") == 0;
  if (!idle && !Shell_NotifyIconW(NIM_ADD, &icon)) return 1;

  if (argc > 1 && strcmp(argv[1], "overlay") == 0) {
    HWND overlay = CreateWindowExW(WS_EX_LAYERED | WS_EX_TOPMOST | WS_EX_TOOLWINDOW, wc.lpszClassName,
                                   L"Zelkora", WS_POPUP, 0, 0, GetSystemMetrics(SM_CXSCREEN),
                                   GetSystemMetrics(SM_CYSCREEN), hwnd, NULL, instance, NULL);
    if (!overlay || !SetLayeredWindowAttributes(overlay, 0, 80, LWA_ALPHA)) return 1;
    ShowWindow(overlay, SW_SHOW);
  }

  MSG msg;
  while (GetMessageW(&msg, NULL, 0, 0) > 0) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  Shell_NotifyIconW(NIM_DELETE, &icon);
  return 0;
}
