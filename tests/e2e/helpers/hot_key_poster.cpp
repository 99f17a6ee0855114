// Posts the overlay's hot key (WM_HOTKEY, id 1) to every top-level window
// named "Zelkora", hidden ones included, as the system does on a key press:
// Wine delivers no real hot key press while none of its windows has the
// focus. Only the main window holds the hot key; the others ignore it.
// Exits 0 when it posted to at least one window.
#include "platform/win32/windows_headers.h"

namespace {

BOOL CALLBACK PostToZelkora(HWND hwnd, LPARAM posted) {
  wchar_t title[16] = {};
  GetWindowTextW(hwnd, title, 16);
  if (lstrcmpW(title, L"Zelkora") == 0 &&
      PostMessageW(hwnd, WM_HOTKEY, 1, MAKELPARAM(MOD_CONTROL | MOD_ALT, 'M')))
    ++*reinterpret_cast<int*>(posted);
  return TRUE;
}

}  // namespace

int main() {
  int posted = 0;
  EnumWindows(&PostToZelkora, reinterpret_cast<LPARAM>(&posted));
  return posted > 0 ? 0 : 1;
}
