// Prints the monitors as a Windows program sees them, so that a test can check
// the layout before it measures on it. Aware of DPI as zelkora.exe asks to be
// (per monitor v2, else system), so it sees the physical pixels the program
// sees. One line each, in the virtual screen's pixels (left top right bottom):
//
//   awareness-v2 ok | awareness-v2 error CODE
//   virtual LEFT TOP RIGHT BOTTOM
//   monitor LEFT TOP RIGHT BOTTOM work LEFT TOP RIGHT BOTTOM primary 0|1 dpi X Y
//           device NAME settings WIDTH HEIGHT
//   cursor X Y
//   pixel X Y RRGGBB        (for each X Y given on the command line)
//
// "dpi 0 0" when shcore has no GetDpiForMonitor (it is loaded at run time, as
// older systems lack it). "settings" is EnumDisplaySettings' current mode of
// the monitor's device, 0 0 when it has none. A pixel's colour is read from
// the screen's DC, as a picture of the screen is taken.
#define UNICODE
#define _UNICODE
#include <windows.h>

#include <cstdio>
#include <cstdlib>

namespace {

using SetContextFn = BOOL(WINAPI*)(DPI_AWARENESS_CONTEXT);
// GetDpiForMonitor's signature; MDT_EFFECTIVE_DPI is 0.
using GetDpiFn = HRESULT(WINAPI*)(HMONITOR, int, UINT*, UINT*);

GetDpiFn getDpi = nullptr;

void PrintRect(const char* label, const RECT& r) {
  std::printf("%s %ld %ld %ld %ld", label, r.left, r.top, r.right, r.bottom);
}

BOOL CALLBACK PrintMonitor(HMONITOR monitor, HDC, LPRECT, LPARAM) {
  MONITORINFOEXW info{};
  info.cbSize = sizeof(info);
  if (!GetMonitorInfoW(monitor, &info)) {
    std::printf("monitor error %lu\n", GetLastError());
    return TRUE;
  }
  UINT dpiX = 0, dpiY = 0;
  if (getDpi && getDpi(monitor, 0, &dpiX, &dpiY) != S_OK) dpiX = dpiY = 0;
  char device[CCHDEVICENAME * 2] = {};
  WideCharToMultiByte(CP_UTF8, 0, info.szDevice, -1, device, sizeof(device), nullptr, nullptr);
  DEVMODEW mode{};
  mode.dmSize = sizeof(mode);
  if (!EnumDisplaySettingsW(info.szDevice, ENUM_CURRENT_SETTINGS, &mode))
    mode.dmPelsWidth = mode.dmPelsHeight = 0;
  PrintRect("monitor", info.rcMonitor);
  PrintRect(" work", info.rcWork);
  std::printf(" primary %d dpi %u %u device %s settings %lu %lu\n",
              (info.dwFlags & MONITORINFOF_PRIMARY) ? 1 : 0, dpiX, dpiY, device, mode.dmPelsWidth,
              mode.dmPelsHeight);
  return TRUE;
}

}  // namespace

int main(int argc, char** argv) {
  auto setContext = reinterpret_cast<SetContextFn>(reinterpret_cast<void*>(
      GetProcAddress(GetModuleHandleW(L"user32.dll"), "SetProcessDpiAwarenessContext")));
  if (setContext && setContext(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2)) {
    std::printf("awareness-v2 ok\n");
  } else {
    std::printf("awareness-v2 error %lu\n", setContext ? GetLastError() : ERROR_PROC_NOT_FOUND);
    SetProcessDPIAware();
  }
  if (HMODULE shcore = LoadLibraryW(L"shcore.dll"))
    getDpi = reinterpret_cast<GetDpiFn>(reinterpret_cast<void*>(GetProcAddress(shcore, "GetDpiForMonitor")));

  const int left = GetSystemMetrics(SM_XVIRTUALSCREEN), top = GetSystemMetrics(SM_YVIRTUALSCREEN);
  std::printf("virtual %d %d %d %d\n", left, top, left + GetSystemMetrics(SM_CXVIRTUALSCREEN),
              top + GetSystemMetrics(SM_CYVIRTUALSCREEN));
  if (!EnumDisplayMonitors(nullptr, nullptr, &PrintMonitor, 0))
    std::printf("monitors error %lu\n", GetLastError());
  POINT cursor{};
  if (GetCursorPos(&cursor))
    std::printf("cursor %ld %ld\n", cursor.x, cursor.y);
  else
    std::printf("cursor error %lu\n", GetLastError());
  HDC screen = GetDC(nullptr);
  for (int i = 1; i + 1 < argc; i += 2) {
    const int x = std::atoi(argv[i]), y = std::atoi(argv[i + 1]);
    const COLORREF c = GetPixel(screen, x, y);
    if (c == CLR_INVALID)
      std::printf("pixel %d %d none\n", x, y);
    else
      std::printf("pixel %d %d %02X%02X%02X\n", x, y, GetRValue(c), GetGValue(c), GetBValue(c));
  }
  ReleaseDC(nullptr, screen);
  std::fflush(stdout);
  return 0;
}
