#include <algorithm>
#include <vector>

#include "platform/win32/errors.h"
#include "platform/win32/fonts.h"
#include "platform/win32/system.h"
#include "platform/win32/system_library.h"
#include "platform/win32/win32_backend.h"

namespace zk::win32 {

namespace {

bool OnPrimaryScreen(HWND hwnd) {
  HMONITOR monitor = MonitorFromWindow(hwnd, MONITOR_DEFAULTTONULL);
  MONITORINFO info{};
  info.cbSize = sizeof(info);
  return monitor && GetMonitorInfoW(monitor, &info) && (info.dwFlags & MONITORINFOF_PRIMARY);
}

}  // namespace

void EnableDpiAwareness() {
  // Windows 10 1703 and later; the manifest normally sets the same, and
  // then the call fails with access denied, which is fine.
  using SetContextFn = BOOL(WINAPI*)(DPI_AWARENESS_CONTEXT);
  if (auto setContext = User32().function<SetContextFn>("SetProcessDpiAwarenessContext")) {
    if (setContext(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2) || GetLastError() == ERROR_ACCESS_DENIED)
      return;
  }
  if (!SetProcessDPIAware()) ReportFailure("SetProcessDPIAware");
}

SystemDpi PrimaryScreenDpi() {
  SystemDpi dpi;
  const ScreenDc screen;
  if (!screen) {
    ReportFailure("GetDC");
    return dpi;
  }
  const int x = GetDeviceCaps(screen.get(), LOGPIXELSX);
  const int y = GetDeviceCaps(screen.get(), LOGPIXELSY);
  if (x > 0) dpi.x = x;
  if (y > 0) dpi.y = y;
  return dpi;
}

UINT WindowDpi(HWND hwnd, UINT fallback) {
  // Windows 10 1607 and later.
  using GetDpiFn = UINT(WINAPI*)(HWND);
  const auto getDpi = User32().function<GetDpiFn>("GetDpiForWindow");
  const UINT dpi = getDpi && hwnd ? getDpi(hwnd) : 0;
  return dpi ? dpi : fallback;
}

bool AdjustWindowRectForDpi(RECT& r, DWORD style, DWORD exStyle, UINT dpi) {
  // Windows 10 1607 and later; before, the frame has the system's one size.
  using AdjustFn = BOOL(WINAPI*)(RECT*, DWORD, BOOL, DWORD, UINT);
  const auto adjust = User32().function<AdjustFn>("AdjustWindowRectExForDpi");
  if (adjust && adjust(&r, style, FALSE, exStyle, dpi)) return true;
  return AdjustWindowRectEx(&r, style, FALSE, exStyle) != 0;
}

UINT DpiOfFactor(double twipsPerPixel) { return static_cast<UINT>(TwipsToPixels(1440, twipsPerPixel)); }

SystemDpi Win32Backend::primaryScreenDpi() const {
  // The hidden owner window lies at the primary screen's origin and so has
  // its DPI now; the screen's device context keeps the DPI the session
  // started with.
  const UINT now = WindowDpi(ownerWindow_, 0);
  if (now) return SystemDpi{static_cast<int>(now), static_cast<int>(now)};
  return PrimaryScreenDpi();
}

int Win32Backend::scaledPixels(int pixelsAt96) const { return TwipsToPixels(pixelsAt96 * 15.0, tppX_); }

// The program measures in the primary screen's pixels, so only that screen's
// DPI sets the factors; a window on another screen keeps its size and gets
// the frame of its own DPI.
LRESULT Win32Backend::onDpiChanged(FormWindow& w, WPARAM wParam) {
  screenChanged();
  // On the primary screen the message carries that screen's new DPI.
  const SystemDpi primary =
      OnPrimaryScreen(w.hwnd) ? SystemDpi{LOWORD(wParam), HIWORD(wParam)} : primaryScreenDpi();
  if (!applyScreenDpi(primary)) {
    ApplyingModel applying(w);
    applyGeometry(w);
  }
  return 0;
}

bool Win32Backend::applyScreenDpi(SystemDpi dpi) {
  if (dpi.x <= 0 || dpi.y <= 0) return false;
  const double tppX = 1440.0 / dpi.x;
  const double tppY = 1440.0 / dpi.y;
  if (tppX == tppX_ && tppY == tppY_) return false;
  const double oldX = tppX_, oldY = tppY_;
  tppX_ = tppX;
  tppY_ = tppY;
  // The old font stays until every control has the new one.
  GdiObject<HFONT> previous = std::move(ownFont_);
  font_ = nullptr;
  // Named fonts are made again at the new DPI when next drawn.
  namedFonts_.clear();
  const std::vector<FormWindow*> forms = live_;
  for (FormWindow* f : forms)
    if (f->hwnd) relayout(*f);
  for (FormWindow* f : forms) {
    // A handler may have unloaded a form.
    if (std::find(live_.begin(), live_.end(), f) == live_.end()) continue;
    if (f->form.onScreenScaleChanged) f->form.onScreenScaleChanged(oldX, oldY);
  }
  return true;
}

void Win32Backend::relayout(FormWindow& w) {
  ApplyingModel applying(w);
  applyGeometry(w);
  for (ui::Control* c : w.form.controls()) {
    switch (c->kind()) {
      case ui::ControlKind::Line:
      case ui::ControlKind::Timer:
      // In pixels: it keeps them, and the window is drawn again below.
      case ui::ControlKind::Sketch:
        break;
      case ui::ControlKind::Label:
      case ui::ControlKind::Shape:
      case ui::ControlKind::PictureBox:
      case ui::ControlKind::TextShape:
        refreshWindowless(w, *c);
        break;
      default:
        if (const auto* native = dynamic_cast<NativeControl*>(c->peer.get())) {
          // A combo box sizes its field by the font: the font comes first.
          SendMessageW(native->hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(uiFont()), FALSE);
          applyControl(w, *c, ui::Prop::Geometry);
        }
        break;
    }
  }
  applyToolTipWidth(w);
  for (ui::Control* c : w.form.controls())
    if (!c->toolTip().empty()) updateToolTip(w, *c);
  // Lines and everything else: the strips noted so far were in the old pixels.
  if (!RedrawWindow(w.hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN))
    ReportFailure("RedrawWindow");
}

}  // namespace zk::win32
