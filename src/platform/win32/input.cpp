#include "platform/win32/win32_backend.h"

namespace zk::win32 {

namespace {

int ShiftState() {
  return (GetKeyState(VK_SHIFT) < 0 ? 1 : 0) | (GetKeyState(VK_CONTROL) < 0 ? 2 : 0) |
         (GetKeyState(VK_MENU) < 0 ? 4 : 0);
}

// A mouse move comes many times a second: Shift and Ctrl are taken from the
// message, which carries them, and only Alt is asked of the keyboard (each
// question is a round trip to the window system).
int MoveShiftState(WPARAM keys) {
  return (keys & MK_SHIFT ? 1 : 0) | (keys & MK_CONTROL ? 2 : 0) | (GetKeyState(VK_MENU) < 0 ? 4 : 0);
}

// Where the pointer was when the message being handled was queued: for a
// press, the point the user clicked, however late the program gets to it.
PixelPoint MessagePoint() {
  const DWORD pos = GetMessagePos();
  return {GET_X_LPARAM(pos), GET_Y_LPARAM(pos)};
}

int ButtonsHeld(WPARAM keys) {
  return (keys & MK_LBUTTON ? ui::kLeftButton : 0) | (keys & MK_RBUTTON ? ui::kRightButton : 0) |
         (keys & MK_MBUTTON ? ui::kMiddleButton : 0);
}

}  // namespace

// A client point in the form's twips, counted from its origin.
ui::MouseEvent Win32Backend::mouseEventAt(const FormWindow& w, POINT p, int buttons, int shift) const {
  const PixelPoint origin = w.form.origin();
  return {buttons, shift, static_cast<float>(PixelsToTwips(p.x + origin.x, tppX_)),
          static_cast<float>(PixelsToTwips(p.y + origin.y, tppY_)), MessagePoint()};
}

ui::Label* Win32Backend::labelAt(FormWindow& w, POINT p) const {
  const auto& controls = w.form.controls();
  // The label drawn last is on top.
  for (auto it = controls.rbegin(); it != controls.rend(); ++it) {
    ui::Control* c = *it;
    if (c->kind() != ui::ControlKind::Label || !ShownOnForm(*c) || !c->enabled()) continue;
    const RECT r = clientRectOf(*c);
    if (PtInRect(&r, p)) return static_cast<ui::Label*>(c);
  }
  return nullptr;
}

bool Win32Backend::overFrame(FormWindow& w, POINT p) const {
  for (const ui::Control* c : w.form.controls()) {
    if (c->kind() != ui::ControlKind::Frame || !ShownOnForm(*c)) continue;
    const RECT r = clientRectOf(*c);
    if (PtInRect(&r, p)) return true;
  }
  return false;
}

LRESULT Win32Backend::onMouseButton(FormWindow& w, UINT msg, WPARAM, LPARAM lParam) {
  if (w.applying) return 0;
  const int button = msg == WM_LBUTTONDOWN   ? ui::kLeftButton
                     : msg == WM_RBUTTONDOWN ? ui::kRightButton
                                             : ui::kMiddleButton;
  const POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  ui::MouseEvent e = mouseEventAt(w, p, button, ShiftState());
  if (ui::Label* label = labelAt(w, p)) {
    if (button == ui::kLeftButton) {
      w.pressedLabel = label;
      SetCapture(w.hwnd);
    }
    const POINT origin = OriginTwips(*label);
    e.x -= origin.x;
    e.y -= origin.y;
    if (label->onMouseDown) label->onMouseDown(e);
    return 0;
  }
  // A frame takes its own clicks; they are not the form's.
  if (overFrame(w, p)) return 0;
  if (w.form.onMouseDown) w.form.onMouseDown(e);
  return 0;
}

LRESULT Win32Backend::onLeftButtonUp(FormWindow& w, LPARAM lParam) {
  ui::Label* pressed = w.pressedLabel;
  if (!pressed) {
    if (w.applying || !w.form.onMouseUp) return 0;
    const POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    w.form.onMouseUp(mouseEventAt(w, p, ui::kLeftButton, ShiftState()));
    return 0;
  }
  w.pressedLabel = nullptr;
  ReleaseCapture();
  const POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  // A click is a press and a release on the same label.
  if (!w.applying && labelAt(w, p) == pressed && pressed->onClick) pressed->onClick();
  return 0;
}

void Win32Backend::captureMouse(ui::Form& form, bool on) {
  FormWindow* w = windowOf(form);
  if (!w || !w->hwnd) return;
  // Set before the call: the release's own WM_CAPTURECHANGED is no loss.
  w->mouseCaptured = on;
  if (on)
    SetCapture(w->hwnd);
  else if (GetCapture() == w->hwnd)
    ReleaseCapture();
}

LRESULT Win32Backend::onCaptureChanged(FormWindow& w, HWND taker) {
  w.pressedLabel = nullptr;
  if (!w.mouseCaptured || taker == w.hwnd) return 0;
  w.mouseCaptured = false;
  if (w.form.onMouseCaptureLost) w.form.onMouseCaptureLost();
  return 0;
}

LRESULT Win32Backend::onMouseMove(FormWindow& w, WPARAM wParam, LPARAM lParam) {
  if (w.applying) return 0;
  const POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  ui::MouseEvent e = mouseEventAt(w, p, ButtonsHeld(wParam), MoveShiftState(wParam));
  ui::Label* label = w.pressedLabel ? w.pressedLabel : labelAt(w, p);
  if (label) {
    const POINT origin = OriginTwips(*label);
    e.x -= origin.x;
    e.y -= origin.y;
    if (label->onMouseMove) label->onMouseMove(e);
    return 0;
  }
  if (overFrame(w, p)) return 0;
  if (w.form.onMouseMove) w.form.onMouseMove(e);
  return 0;
}

}  // namespace zk::win32
