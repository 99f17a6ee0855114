// Follows the "Multiple Display Monitors" pages: EnumDisplayMonitors,
// GetMonitorInfoW and GetDpiForMonitor.
#include <algorithm>

#include "platform/win32/errors.h"
#include "platform/win32/win32_backend.h"

namespace zk::win32 {

namespace {

// A burst of layout messages (a monitor plugged in sends several) is told
// to the forms once, this long after the last.
constexpr UINT kDisplaySettleMs = 250;

PixelRect RectOf(const RECT& r) { return {r.left, r.top, r.right, r.bottom}; }

struct Enumeration {
  const Win32Backend& backend;
  MonitorList monitors;
};

BOOL CALLBACK AddMonitor(HMONITOR monitor, HDC, LPRECT, LPARAM data) {
  auto& e = *reinterpret_cast<Enumeration*>(data);
  MONITORINFO info{};
  info.cbSize = sizeof(info);
  if (!GetMonitorInfoW(monitor, &info)) return TRUE;
  e.monitors.push_back({RectOf(info.rcMonitor), RectOf(info.rcWork),
                        static_cast<int>(e.backend.monitorDpi(monitor)),
                        (info.dwFlags & MONITORINFOF_PRIMARY) != 0});
  return TRUE;
}

}  // namespace

UINT Win32Backend::monitorDpi(HMONITOR monitor) const {
  // Windows 8.1 and later; before, every monitor has the system's DPI.
  using GetDpiForMonitorFn = HRESULT(WINAPI*)(HMONITOR, int, UINT*, UINT*);
  const auto getDpi = shcore_.function<GetDpiForMonitorFn>("GetDpiForMonitor");
  UINT x = 0, y = 0;
  constexpr int kEffectiveDpi = 0;
  if (getDpi && SUCCEEDED(getDpi(monitor, kEffectiveDpi, &x, &y)) && x > 0) return x;
  return DpiOfFactor(tppX_);
}

MonitorList Win32Backend::enumerateMonitors() const {
  Enumeration e{*this, {}};
  if (!EnumDisplayMonitors(nullptr, nullptr, &AddMonitor, reinterpret_cast<LPARAM>(&e)) || e.monitors.empty())
    return Services::monitors();
  return e.monitors;
}

// Asked at every pointer move by the live aids: each enumeration is a round
// trip to the window system, so the list is kept until a display message.
MonitorList Win32Backend::monitors() const {
  if (!monitorCache_) monitorCache_ = enumerateMonitors();
  return *monitorCache_;
}

void Win32Backend::displayMayHaveChanged() {
  if (ownerWindow_ && !SetTimer(ownerWindow_, kDisplaySettledTimer, kDisplaySettleMs, nullptr))
    ReportFailure("SetTimer(display)");
}

void Win32Backend::displaySettled() {
  KillTimer(ownerWindow_, kDisplaySettledTimer);
  MonitorList now = enumerateMonitors();
  // While every form is hidden (the program in the tray) no WM_DPICHANGED
  // comes: the settled layout tells the primary's DPI.
  if (const Monitor* primary = PrimaryMonitor(now)) applyScreenDpi({primary->dpi, primary->dpi});
  if (now == knownMonitors_) return;
  knownMonitors_ = std::move(now);
  const std::vector<FormWindow*> forms = live_;
  for (FormWindow* f : forms) {
    // A handler may have unloaded a form.
    if (std::find(live_.begin(), live_.end(), f) == live_.end()) continue;
    if (f->form.onDisplayChanged) f->form.onDisplayChanged();
  }
}

}  // namespace zk::win32
