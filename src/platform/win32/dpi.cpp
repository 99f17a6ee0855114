#include "platform/win32/errors.h"
#include "platform/win32/system.h"

namespace zk::win32 {

void EnableDpiAwareness() {
  // Windows 10 1703 and later; the manifest normally sets the same, and
  // then the call fails with access denied, which is fine.
  using SetContextFn = BOOL(WINAPI*)(DPI_AWARENESS_CONTEXT);
  HMODULE user32 = GetModuleHandleW(L"user32.dll");
  auto setContext = user32 ? reinterpret_cast<SetContextFn>(reinterpret_cast<void*>(
                                 GetProcAddress(user32, "SetProcessDpiAwarenessContext")))
                           : nullptr;
  if (setContext) {
    if (setContext(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2) || GetLastError() == ERROR_ACCESS_DENIED)
      return;
  }
  if (!SetProcessDPIAware()) ReportFailure("SetProcessDPIAware");
}

SystemDpi PrimaryScreenDpi() {
  SystemDpi dpi;
  HDC screen = GetDC(nullptr);
  if (!screen) {
    ReportFailure("GetDC");
    return dpi;
  }
  const int x = GetDeviceCaps(screen, LOGPIXELSX);
  const int y = GetDeviceCaps(screen, LOGPIXELSY);
  ReleaseDC(nullptr, screen);
  if (x > 0) dpi.x = x;
  if (y > 0) dpi.y = y;
  return dpi;
}

}  // namespace zk::win32
