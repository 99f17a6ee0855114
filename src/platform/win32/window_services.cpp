#include "platform/win32/errors.h"
#include "platform/win32/win32_backend.h"

namespace zk::win32 {

void Win32Backend::dragByCaption(ui::Form& form) {
  FormWindow* w = windowOf(form);
  if (!w || !w->hwnd) return;
  // The window then follows the mouse as if its title bar were dragged,
  // in a loop of the system's own.
  flushAllLineDamage();
  ReleaseCapture();
  SendMessageW(w->hwnd, WM_NCLBUTTONDOWN, HTCAPTION, 0);
}

bool Win32Backend::trayAdd(ui::Form& form, const std::string& tip) {
  FormWindow* w = windowOf(form);
  if (!w || !w->hwnd) return false;
  const bool added = TrayAdd(w->hwnd, kTrayCallback, smallIcon_, tip);
  if (!added) return false;
  w->trayIcon = true;
  w->trayTip = tip;
  // An elevated copy would otherwise never hear of a new shell.
  ChangeWindowMessageFilterEx(w->hwnd, taskbarCreated_, MSGFLT_ALLOW, nullptr);
  return true;
}

void Win32Backend::onShellRestarted(FormWindow& w) {
  if (!w.trayIcon) return;
  HWND hwnd = w.hwnd;
  // The message also comes when the shell kept the icon (a change of the
  // screen's DPI): then the add fails and the icon is only refreshed, so
  // there is always exactly one.
  if (TrayAdd(hwnd, kTrayCallback, smallIcon_, w.trayTip) ||
      TrayModify(hwnd, kTrayCallback, smallIcon_, w.trayTip))
    return;
  TrayDelete(hwnd);
  if (TrayAdd(hwnd, kTrayCallback, smallIcon_, w.trayTip)) return;
  w.trayIcon = false;
  if (w.form.onTrayIconLost) w.form.onTrayIconLost();
}

bool Win32Backend::trayDelete(ui::Form& form) {
  FormWindow* w = windowOf(form);
  if (!w || !w->hwnd) return false;
  w->trayIcon = false;
  return TrayDelete(w->hwnd);
}

bool Win32Backend::trayBalloon(ui::Form& form, const std::string& title, const std::string& text) {
  FormWindow* w = windowOf(form);
  if (!w || !w->hwnd || !w->trayIcon) return false;
  return TrayBalloon(w->hwnd, title, text);
}

void Win32Backend::setWindowRegion(ui::Form& form, const ui::WindowRegion& region) {
  FormWindow* w = windowOf(form);
  if (!w || !w->hwnd) return;
  const PixelRect& a = region.whole;
  const PixelRect& c = region.cut;
  const GdiObject<HRGN> whole(CreateRectRgn(a.left, a.top, a.right, a.bottom));
  GdiObject<HRGN> shown(CreateRectRgn(c.left, c.top, c.right, c.bottom));
  if (!whole || !shown || CombineRgn(shown.get(), whole.get(), shown.get(), RGN_XOR) == ERROR) {
    ReportFailure("CombineRgn");
    return;
  }
  for (const PixelRect& r : region.joined) {
    const GdiObject<HRGN> part(CreateRectRgn(r.left, r.top, r.right, r.bottom));
    if (!part || CombineRgn(shown.get(), shown.get(), part.get(), RGN_OR) == ERROR) {
      ReportFailure("CombineRgn(RGN_OR)");
      return;
    }
  }
  // The window owns the region from here on.
  if (SetWindowRgn(w->hwnd, shown.get(), TRUE))
    shown.release();
  else
    ReportFailure("SetWindowRgn");
}

void Win32Backend::clearWindowRegion(ui::Form& form) {
  FormWindow* w = windowOf(form);
  if (w && w->hwnd && !SetWindowRgn(w->hwnd, nullptr, TRUE)) ReportFailure("SetWindowRgn(none)");
}

void Win32Backend::setForegroundWindow(ui::Form& form) {
  FormWindow* w = windowOf(form);
  if (w && w->hwnd) SetForegroundWindow(w->hwnd);
}

}  // namespace zk::win32
