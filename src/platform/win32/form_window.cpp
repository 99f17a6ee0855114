#include <algorithm>

#include "platform/ui/dialog.h"
#include "platform/win32/errors.h"
#include "platform/win32/text.h"
#include "platform/win32/win32_backend.h"

namespace zk::win32 {

namespace {

DWORD StyleOf(const ui::Form& form) {
  switch (form.borderStyle) {
    case ui::BorderStyle::None:
      return WS_POPUP | WS_CLIPCHILDREN;
    case ui::BorderStyle::FixedSingle:
    case ui::BorderStyle::Sizable: {
      DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
      if (form.borderStyle == ui::BorderStyle::Sizable) style |= WS_THICKFRAME;
      if (form.minButton) style |= WS_MINIMIZEBOX;
      if (form.maxButton) style |= WS_MAXIMIZEBOX;
      return style;
    }
  }
  return WS_POPUP;
}

// A bordered form's width and height are its client area: the layout puts
// controls near the bottom edge, which a current title bar and frame would
// otherwise cut off. A borderless form's size is its window.
// The frame is that of the window's own DPI, which on another screen may
// differ from the primary's.
RECT OuterRect(const ui::Form& f, DWORD style, DWORD exStyle, double tppX, double tppY, UINT dpi) {
  RECT r{TwipsToPixels(f.left(), tppX), TwipsToPixels(f.top(), tppY), 0, 0};
  r.right = r.left + TwipsToPixels(f.width(), tppX);
  r.bottom = r.top + TwipsToPixels(f.height(), tppY);
  if (f.borderStyle == ui::BorderStyle::None) return r;
  const LONG left = r.left, top = r.top;
  if (AdjustWindowRectForDpi(r, style, exStyle, dpi)) OffsetRect(&r, left - r.left, top - r.top);
  return r;
}

RECT OuterRect(const ui::Form& f, DWORD style, DWORD exStyle, double tppX, double tppY) {
  return OuterRect(f, style, exStyle, tppX, tppY, DpiOfFactor(tppY));
}

RECT OuterRect(HWND hwnd, const ui::Form& f, double tppX, double tppY) {
  return OuterRect(f, static_cast<DWORD>(GetWindowLongW(hwnd, GWL_STYLE)),
                   static_cast<DWORD>(GetWindowLongW(hwnd, GWL_EXSTYLE)), tppX, tppY,
                   WindowDpi(hwnd, DpiOfFactor(tppY)));
}

// What the form's design asks of the window beyond its border.
DWORD DesignExStyle(const ui::Form& form) {
  DWORD exStyle = 0;
  if (form.noActivate) exStyle |= WS_EX_NOACTIVATE | WS_EX_TOOLWINDOW;
  // Layered and transparent together: the system hands its mouse input on.
  if (form.clickThrough) exStyle |= WS_EX_LAYERED | WS_EX_TRANSPARENT;
  return exStyle;
}

std::optional<ui::WindowState> StateOf(WPARAM sizeType) {
  switch (sizeType) {
    case SIZE_MINIMIZED:
      return ui::WindowState::Minimized;
    case SIZE_MAXIMIZED:
      return ui::WindowState::Maximized;
    case SIZE_RESTORED:
      return ui::WindowState::Normal;
    default:
      return std::nullopt;
  }
}

// The logical buttons held when a tray event came: the one it presses, and
// any other held down (the message itself says nothing of them).
int TrayEventButtons(UINT mouseMessage) {
  const bool swapped = GetSystemMetrics(SM_SWAPBUTTON) != 0;
  // GetAsyncKeyState reads the physical buttons.
  const auto held = [](int vk) { return (GetAsyncKeyState(vk) & 0x8000) != 0; };
  int buttons = 0;
  if (mouseMessage == WM_LBUTTONDOWN || held(swapped ? VK_RBUTTON : VK_LBUTTON)) buttons |= ui::kLeftButton;
  if (mouseMessage == WM_RBUTTONDOWN || held(swapped ? VK_LBUTTON : VK_RBUTTON)) buttons |= ui::kRightButton;
  if (mouseMessage == WM_MBUTTONDOWN || held(VK_MBUTTON)) buttons |= ui::kMiddleButton;
  return buttons;
}

}  // namespace

bool Win32Backend::createForm(ui::Form& form) {
  desktop_ = &form.desktop();
  form.peer = std::make_unique<FormWindow>(*this, form);
  FormWindow& w = *windowOf(form);
  ApplyingModel applying(w);

  // A form kept off the taskbar gets the hidden owner window.
  const HWND owner = form.showInTaskbar ? nullptr : ownerWindow_;
  const DWORD exStyle = (form.showInTaskbar ? WS_EX_APPWINDOW : 0) | DesignExStyle(form);
  const RECT outer = OuterRect(form, StyleOf(form), exStyle, tppX_, tppY_);
  HWND hwnd = CreateWindowExW(exStyle, MAKEINTATOM(formClass_), Widen(form.caption()).c_str(), StyleOf(form),
                              outer.left, outer.top, outer.right - outer.left, outer.bottom - outer.top,
                              owner, nullptr, instance_, &w);
  w.hwnd = hwnd;
  if (!hwnd) {
    ReportFailure("CreateWindowExW");
    return false;
  }
  live_.push_back(&w);
  // A layered window shows nothing until it has its attributes.
  if ((exStyle & WS_EX_LAYERED) && !SetLayeredWindowAttributes(hwnd, 0, 255, LWA_ALPHA))
    ReportFailure("SetLayeredWindowAttributes");
  std::vector<const ui::Line*> lines;
  for (const ui::Control* c : form.controls())
    if (c->kind() == ui::ControlKind::Line) lines.push_back(static_cast<const ui::Line*>(c));
  w.lineDamage.reset(lines);
  placeDrawnControls(w);
  return true;
}

// What only a shown window needs waits for its first showing: a form that
// starts hidden (the main window, straight into the tray) reaches its tray
// icon sooner. Until then the class's icons stand for the window's own.
void Win32Backend::prepareToShow(FormWindow& w) {
  if (!w.iconsGiven && w.form.hasIcon) {
    w.iconsGiven = true;
    SendMessageW(w.hwnd, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(programIcon_));
    SendMessageW(w.hwnd, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(smallIcon_));
  }
  createNativeControls(w);
}

void Win32Backend::destroyForm(ui::Form& form) {
  FormWindow* w = windowOf(form);
  if (!w) return;
  live_.erase(std::remove(live_.begin(), live_.end(), w), live_.end());
  if (w->hwnd) {
    HWND hwnd = w->hwnd;
    if (w->trayIcon) TrayDelete(hwnd);
    unregisterHotKeys(*w);
    releaseModalOwner(*w);
    orphanModalDialogsOf(*w);
    // From here the window's messages no longer reach the model.
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
    w->hwnd = nullptr;
    w->controls.clear();
    w->frames.clear();
    if (!DestroyWindow(hwnd)) ReportFailure("DestroyWindow");
  }
  // The form being unloaded still counts as loaded here.
  if (form.desktop().loadedCount() <= 1) PostQuitMessage(0);
}

void Win32Backend::formChanged(ui::Form& form, ui::FormProp prop) {
  FormWindow* w = windowOf(form);
  if (!w || !w->hwnd) return;
  ApplyingModel applying(*w);
  applyForm(*w, prop);
}

void Win32Backend::applyGeometry(FormWindow& w) {
  const ui::Form& f = w.form;
  if (IsIconic(w.hwnd)) {
    w.geometryPending = true;
    return;
  }
  w.geometryPending = false;
  const RECT r = OuterRect(w.hwnd, f, tppX_, tppY_);
  if (!SetWindowPos(w.hwnd, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top,
                    SWP_NOZORDER | SWP_NOACTIVATE))
    ReportFailure("SetWindowPos");
}

void Win32Backend::applyVisibility(FormWindow& w) {
  HWND hwnd = w.hwnd;
  const bool shown = IsWindowVisible(hwnd) != 0;
  const bool iconic = IsIconic(hwnd) != 0;
  if (!w.form.visible()) {
    releaseModalOwner(w);
    if (shown) ShowWindow(hwnd, SW_HIDE);
    // A hidden form holds no bitmap to paint through.
    ReleasePaintBuffers(w);
    return;
  }
  prepareToShow(w);
  switch (w.form.windowState()) {
    case ui::WindowState::Minimized:
      if (!shown)
        ShowWindow(hwnd, SW_SHOWMINNOACTIVE);
      else if (!iconic)
        ShowWindow(hwnd, SW_MINIMIZE);
      return;
    case ui::WindowState::Maximized:
      if (!shown || !IsZoomed(hwnd)) ShowWindow(hwnd, SW_SHOWMAXIMIZED);
      return;
    case ui::WindowState::Normal:
      if (!shown)
        ShowWindow(hwnd, iconic ? SW_RESTORE : w.form.noActivate ? SW_SHOWNA : SW_SHOW);
      else if (iconic || IsZoomed(hwnd))
        ShowWindow(hwnd, SW_RESTORE);
      if (w.geometryPending) applyGeometry(w);
      return;
  }
}

void Win32Backend::applyForm(FormWindow& w, ui::FormProp prop) {
  HWND hwnd = w.hwnd;
  const ui::Form& f = w.form;
  switch (prop) {
    case ui::FormProp::Geometry:
      applyGeometry(w);
      return;
    case ui::FormProp::Caption:
      if (!SetWindowTextW(hwnd, Widen(f.caption()).c_str())) ReportFailure("SetWindowTextW");
      return;
    case ui::FormProp::Visible:
    case ui::FormProp::WindowState:
      applyVisibility(w);
      return;
    case ui::FormProp::BackColor:
    case ui::FormProp::TextScale:
      RedrawWindow(hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
      return;
    case ui::FormProp::Topmost: {
      // Re-asserted at every call; flags 0 as the program asks for, except
      // for a form that is never activated and one not shown yet: that one
      // would take the keyboard while nothing of it is on the screen (and
      // the start would wait for the input method to load for it); its
      // showing activates it.
      const RECT r = OuterRect(hwnd, f, tppX_, tppY_);
      const UINT flags = f.noActivate || !IsWindowVisible(hwnd) ? SWP_NOACTIVATE : 0;
      if (!SetWindowPos(hwnd, HWND_TOPMOST, r.left, r.top, r.right - r.left, r.bottom - r.top, flags))
        ReportFailure("SetWindowPos(HWND_TOPMOST)");
      return;
    }
    case ui::FormProp::Origin: {
      // Everything drawn moves: the whole client is painted again.
      std::vector<const ui::Line*> lines;
      for (const ui::Control* c : f.controls())
        if (c->kind() == ui::ControlKind::Line) lines.push_back(static_cast<const ui::Line*>(c));
      w.lineDamage.reset(lines);
      w.textDamage.clear();
      for (ui::Control* c : f.controls())
        if (auto* place = dynamic_cast<WindowlessControl*>(c->peer.get()))
          place->drawn = ShownOnForm(*c) ? clientRectOf(*c) : RECT{};
      if (!InvalidateRect(hwnd, nullptr, FALSE)) ReportFailure("InvalidateRect");
      return;
    }
    case ui::FormProp::Alpha: {
      // Kept: the extended style becomes exactly WS_EX_LAYERED (the overlay's
      // look relies on it); the owner window keeps the form off the taskbar
      // all the same. Only what a form's design adds stays with it.
      SetLastError(0);
      if (!SetWindowLongW(hwnd, GWL_EXSTYLE, static_cast<LONG>(WS_EX_LAYERED | DesignExStyle(f))) &&
          GetLastError() != 0)
        ReportFailure("SetWindowLongW(GWL_EXSTYLE)");
      if (!SetLayeredWindowAttributes(hwnd, 0, f.layeredAlpha().value_or(255), LWA_ALPHA))
        ReportFailure("SetLayeredWindowAttributes");
      return;
    }
  }
}

void Win32Backend::reportNativeGeometry(FormWindow& w, std::optional<ui::WindowState> state) {
  HWND hwnd = w.hwnd;
  ui::Form& form = w.form;
  if (!IsIconic(hwnd)) {
    RECT r{};
    RECT client{};
    if (GetWindowRect(hwnd, &r) && GetClientRect(hwnd, &client)) {
      const bool bordered = form.borderStyle != ui::BorderStyle::None;
      const LONG width = bordered ? client.right : r.right - r.left;
      const LONG height = bordered ? client.bottom : r.bottom - r.top;
      form.nativeMoved(PixelsToTwips(r.left, tppX_), PixelsToTwips(r.top, tppY_), PixelsToTwips(width, tppX_),
                       PixelsToTwips(height, tppY_));
      if (!StillShown(form, &w, hwnd)) return;
    }
  }
  if (state && *state != form.windowState()) form.nativeStateChanged(*state);
}

LRESULT CALLBACK Win32Backend::FormProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_NCCREATE) {
    auto* create = reinterpret_cast<CREATESTRUCTW*>(lParam);
    if (auto* w = static_cast<FormWindow*>(create->lpCreateParams)) {
      w->hwnd = hwnd;
      SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(w));
    }
    return DefWindowProcW(hwnd, msg, wParam, lParam);
  }
  auto* w = reinterpret_cast<FormWindow*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  if (!w || w->hwnd != hwnd) return DefWindowProcW(hwnd, msg, wParam, lParam);
  // The handler may unload the form and free w; the backend stays.
  Win32Backend& backend = w->backend;
  ++backend.handlingMessages_;
  const LRESULT result = backend.handleMessage(*w, msg, wParam, lParam);
  --backend.handlingMessages_;
  // All line writes of the event make one invalidation, right away: a
  // message posted for it would be one more round trip to the window
  // system, and one more message, at every tick of the ruler.
  backend.flushAllLineDamage();
  return result;
}

// Every branch that calls into the model returns right after: the handler
// may have unloaded the form and freed w.
LRESULT Win32Backend::handleMessage(FormWindow& w, UINT msg, WPARAM wParam, LPARAM lParam) {
  ui::Form& form = w.form;
  if (msg == taskbarCreated_ && msg != 0) {
    onShellRestarted(w);
    return 0;
  }
  switch (msg) {
    case WM_PAINT:
      paint(w);
      return 0;
    case WM_ERASEBKGND:
      return 1;  // WM_PAINT draws everything, double-buffered
    case WM_PRINTCLIENT: {
      RECT client{};
      GetClientRect(w.hwnd, &client);
      drawContent(w, reinterpret_cast<HDC>(wParam), client);
      return 0;
    }
    case WM_SHOWWINDOW:
      // Before the window shows, however it was asked to.
      if (wParam) prepareToShow(w);
      break;
    case WM_DPICHANGED:
      return onDpiChanged(w, wParam);
    case kFlushLineDamage:
      w.flushPosted = false;
      flushLineDamage(w);
      return 0;
    case WM_TIMER:
      onTimer(w, wParam);
      return 0;
    case kTrayCallback:
      if (form.onTrayMessage) form.onTrayMessage(LOWORD(lParam), TrayEventButtons(LOWORD(lParam)));
      return 0;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
      return onMouseButton(w, msg, wParam, lParam);
    case WM_LBUTTONUP:
      return onLeftButtonUp(w, lParam);
    case WM_CAPTURECHANGED:
      return onCaptureChanged(w, reinterpret_cast<HWND>(lParam));
    case WM_MOUSEMOVE:
      return onMouseMove(w, wParam, lParam);
    case WM_MOUSEWHEEL:
      if (!w.applying && form.onMouseWheel) {
        const int shift = (GetKeyState(VK_SHIFT) < 0 ? 1 : 0) | (GetKeyState(VK_CONTROL) < 0 ? 2 : 0) |
                          (GetKeyState(VK_MENU) < 0 ? 4 : 0);
        form.onMouseWheel(GET_WHEEL_DELTA_WPARAM(wParam), shift);
        return 0;
      }
      break;
    case WM_MOUSEACTIVATE:
      if (form.noActivate) return MA_NOACTIVATE;
      break;
    case WM_NCHITTEST:
      if (form.clickThrough) return HTTRANSPARENT;
      break;
    case WM_KEYDOWN:
      if (!w.applying && form.onKeyDown) {
        const int shift = (GetKeyState(VK_SHIFT) < 0 ? 1 : 0) | (GetKeyState(VK_CONTROL) < 0 ? 2 : 0) |
                          (GetKeyState(VK_MENU) < 0 ? 4 : 0);
        form.onKeyDown(static_cast<int>(wParam), shift);
      }
      return 0;
    case WM_MOVE:
      if (!w.applying) reportNativeGeometry(w, std::nullopt);
      return 0;
    case WM_SIZE:
      if (!w.applying) reportNativeGeometry(w, StateOf(wParam));
      return 0;
    case WM_CLOSE:
      form.nativeCloseRequested(ui::CloseReason::UserCloseBox);
      return 0;
    case WM_QUERYENDSESSION:
      return TRUE;
    case WM_ENDSESSION:
      if (wParam) form.nativeCloseRequested(ui::CloseReason::SessionEnding);
      return 0;
    case WM_COMMAND:
      if (lParam) return onCommand(w, reinterpret_cast<HWND>(lParam), HIWORD(wParam));
      // Enter and Esc of the dialog keys. The system sends Enter on a
      // button that is not the default here too.
      if (w.applying) return 0;
      if (LOWORD(wParam) == IDOK) {
        NativeControl* focus = peerOf(w, GetFocus());
        ui::PressDialogKey(form, ui::DialogKey::Enter, focus ? &focus->control : nullptr);
      } else if (LOWORD(wParam) == IDCANCEL) {
        ui::PressDialogKey(form, ui::DialogKey::Escape);
      }
      return 0;
    case WM_NOTIFY:
      return onNotify(w, wParam, lParam);
    case WM_HOTKEY:
      if (form.onHotKey) form.onHotKey(static_cast<int>(wParam));
      return 0;
    case WM_HSCROLL:
    case WM_VSCROLL:
      if (lParam) return onScroll(w, reinterpret_cast<HWND>(lParam));
      break;
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
      return onControlColour(w, msg, reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam));
    case WM_DRAWITEM:
      if (onDrawItem(w, *reinterpret_cast<const DRAWITEMSTRUCT*>(lParam))) return TRUE;
      break;
    case WM_ACTIVATE:
      if (LOWORD(wParam) == WA_INACTIVE && w.dialogKeys) {
        HWND focus = GetFocus();
        if (focus && IsChild(w.hwnd, focus)) w.lastFocus = focus;
      }
      break;
    case WM_SETFOCUS:
      if (w.dialogKeys) {
        HWND target = w.lastFocus;
        // A radio button keeps the tab stop only while it is the checked one.
        if (!target || !IsChild(w.hwnd, target) || !IsWindowVisible(target) || !IsWindowEnabled(target) ||
            !(GetWindowLongW(target, GWL_STYLE) & WS_TABSTOP))
          target = GetNextDlgTabItem(w.hwnd, nullptr, FALSE);
        if (target) SetFocus(target);
        return 0;
      }
      break;
    default:
      break;
  }
  return DefWindowProcW(w.hwnd, msg, wParam, lParam);
}

}  // namespace zk::win32
