#include "platform/win32/errors.h"
#include "platform/win32/win32_backend.h"

namespace zk::win32 {

void Win32Backend::dragByCaption(ui::Form& form) {
  FormWindow* w = windowOf(form);
  if (!w || !w->hwnd) return;
  // The window then follows the mouse as if its title bar were dragged.
  ReleaseCapture();
  SendMessageW(w->hwnd, WM_NCLBUTTONDOWN, HTCAPTION, 0);
}

bool Win32Backend::trayAdd(ui::Form& form, const std::string& tip) {
  FormWindow* w = windowOf(form);
  if (!w || !w->hwnd) return false;
  const bool added = TrayAdd(w->hwnd, kTrayCallback, smallIcon_, tip);
  if (added) w->trayIcon = true;
  return added;
}

bool Win32Backend::trayDelete(ui::Form& form) {
  FormWindow* w = windowOf(form);
  if (!w || !w->hwnd) return false;
  w->trayIcon = false;
  return TrayDelete(w->hwnd);
}

void Win32Backend::setForegroundWindow(ui::Form& form) {
  FormWindow* w = windowOf(form);
  if (w && w->hwnd) SetForegroundWindow(w->hwnd);
}

}  // namespace zk::win32
