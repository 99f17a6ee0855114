#include <functional>

#include "platform/win32/errors.h"
#include "platform/win32/text.h"
#include "platform/win32/win32_backend.h"

namespace zk::win32 {

namespace {

bool HoldsFocus(HWND hwnd) {
  HWND focus = GetFocus();
  return focus && (focus == hwnd || IsChild(hwnd, focus));
}

}  // namespace

void Win32Backend::moveFocusOnFrom(FormWindow& w, HWND control) {
  // The system leaves the focus nowhere, and the keyboard with it.
  HWND next = GetNextDlgTabItem(w.hwnd, control, FALSE);
  SetFocus(next && next != control && IsWindowEnabled(next) && IsWindowVisible(next) ? next : w.hwnd);
}

void Win32Backend::controlChanged(ui::Control& control, ui::Prop prop) {
  FormWindow* w = windowOf(control.form());
  if (!w || !w->hwnd) return;
  ApplyingModel applying(*w);
  switch (control.kind()) {
    case ui::ControlKind::Line:
      noteLineChange(*w, static_cast<const ui::Line&>(control));
      return;
    case ui::ControlKind::Label:
    case ui::ControlKind::Shape:
    case ui::ControlKind::PictureBox:
    case ui::ControlKind::TextShape:
      refreshWindowless(*w, control);
      if (prop == ui::Prop::ToolTip || prop == ui::Prop::Geometry || prop == ui::Prop::Visible)
        updateToolTip(*w, control);
      return;
    case ui::ControlKind::Sketch:
      refreshSketch(*w, control);
      return;
    case ui::ControlKind::Timer:
      applyTimer(*w, static_cast<ui::Timer&>(control));
      return;
    default:
      applyControl(*w, control, prop);
      return;
  }
}

void Win32Backend::noteLineChange(FormWindow& w, const ui::Line& line) {
  w.lineDamage.noteChange(line);
  // Inside a message the strips are invalidated when the handler returns.
  if (handlingMessages_ > 0 || w.flushPosted) return;
  // Handled before the next paint: all writes of one event make one repaint.
  if (PostMessageW(w.hwnd, kFlushLineDamage, 0, 0)) {
    w.flushPosted = true;
    return;
  }
  ReportFailure("PostMessageW");
  flushLineDamage(w);
}

std::vector<ui::Control*> TabOrder(const ui::Form& form) {
  // A frame's contents follow it, so that the tab order and the option
  // groups run frame by frame.
  std::vector<ui::Control*> order;
  std::function<void(const ui::Control*)> visit = [&](const ui::Control* container) {
    for (ui::Control* c : form.controls()) {
      if (c->container() != container) continue;
      order.push_back(c);
      visit(c);
    }
  };
  visit(nullptr);
  return order;
}

void Win32Backend::placeDrawnControls(FormWindow& w) {
  for (ui::Control* c : w.form.controls()) {
    switch (c->kind()) {
      case ui::ControlKind::Label:
      case ui::ControlKind::Shape:
      case ui::ControlKind::PictureBox:
      case ui::ControlKind::TextShape: {
        auto place = std::make_unique<WindowlessControl>();
        if (ShownOnForm(*c)) place->drawn = clientRectOf(*c);
        c->peer = std::move(place);
        break;
      }
      case ui::ControlKind::Sketch: {
        auto place = std::make_unique<WindowlessControl>();
        if (ShownOnForm(*c)) place->showSketch(static_cast<const ui::Sketch&>(*c).items());
        c->peer = std::move(place);
        break;
      }
      case ui::ControlKind::Timer:
        applyTimer(w, static_cast<ui::Timer&>(*c));
        break;
      default:
        break;
    }
  }
}

void Win32Backend::createNativeControls(FormWindow& w) {
  if (w.nativeControlsMade) return;
  w.nativeControlsMade = true;
  ApplyingModel applying(w);
  const std::vector<ui::Control*> order = TabOrder(w.form);
  const ui::Control* previous = nullptr;
  for (ui::Control* c : order) {
    switch (c->kind()) {
      case ui::ControlKind::Line:
      case ui::ControlKind::Label:
      case ui::ControlKind::Shape:
      case ui::ControlKind::PictureBox:
      case ui::ControlKind::Sketch:
      case ui::ControlKind::Timer:
        break;
      default: {
        const bool continuesGroup = c->kind() == ui::ControlKind::OptionButton && previous &&
                                    previous->kind() == ui::ControlKind::OptionButton &&
                                    previous->container() == c->container();
        createControl(w, *c, !continuesGroup);
        previous = c;
        break;
      }
    }
  }
  // Frames lie under their contents and draw only what these leave free.
  for (HWND frame : w.frames)
    SetWindowPos(frame, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  for (ui::Control* c : order)
    if (!c->toolTip().empty()) updateToolTip(w, *c);
}

void Win32Backend::createControl(FormWindow& w, ui::Control& c, bool startsGroup) {
  std::unique_ptr<NativeControl> native = MakeNativeControl(w, c);
  if (!native) return;
  const NativeControl::CreateParams params = native->createParams(startsGroup);
  if (params.systemClass && !LoadCommonControls()) {
    ReportFailure("LoadCommonControls");
    return;
  }
  const DWORD style = WS_CHILD | (startsGroup ? WS_GROUP : 0) | (ShownOnForm(c) ? WS_VISIBLE : 0) |
                      (UsableOnForm(c) ? 0 : WS_DISABLED) | params.style;
  const RECT r = clientRectOf(c);
  HWND hwnd =
      CreateWindowExW(params.exStyle, params.windowClass, params.text.c_str(), style, r.left, r.top,
                      r.right - r.left, (r.bottom - r.top) + native->extraHeight(), w.hwnd,
                      reinterpret_cast<HMENU>(static_cast<INT_PTR>(nextControlId_++)), instance_, nullptr);
  if (!hwnd) {
    ReportFailure("CreateWindowExW(control)");
    return;
  }
  native->hwnd = hwnd;
  NativeControl& peer = *native;
  c.peer = std::move(native);
  w.controls[hwnd] = &peer;
  SendMessageW(hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(uiFont()), FALSE);
  if (style & WS_TABSTOP) w.dialogKeys = true;
  peer.created();
}

void Win32Backend::applyChildrenOf(FormWindow& w, ui::Control& frame, ui::Prop prop) {
  for (ui::Control* c : w.form.controls()) {
    if (c->container() != &frame) continue;
    switch (c->kind()) {
      case ui::ControlKind::Label:
      case ui::ControlKind::Shape:
      case ui::ControlKind::PictureBox:
      case ui::ControlKind::TextShape:
        refreshWindowless(w, *c);
        break;
      case ui::ControlKind::Sketch:
        refreshSketch(w, *c);
        break;
      case ui::ControlKind::Line:
      case ui::ControlKind::Timer:
        break;
      default:
        applyControl(w, *c, prop);
        break;
    }
  }
}

void Win32Backend::applyControl(FormWindow& w, ui::Control& c, ui::Prop prop) {
  auto* native = dynamic_cast<NativeControl*>(c.peer.get());
  if (!native) return;
  HWND hwnd = native->hwnd;
  const bool frame = c.kind() == ui::ControlKind::Frame;
  switch (prop) {
    case ui::Prop::Geometry: {
      const RECT r = clientRectOf(c);
      if (!SetWindowPos(hwnd, nullptr, r.left, r.top, r.right - r.left,
                        (r.bottom - r.top) + native->extraHeight(), SWP_NOZORDER | SWP_NOACTIVATE))
        ReportFailure("SetWindowPos(control)");
      if (frame) {
        applyChildrenOf(w, c, prop);
        updateToolTip(w, c);
      }
      return;
    }
    case ui::Prop::Visible: {
      const bool hadFocus = HoldsFocus(hwnd);
      ShowWindow(hwnd, ShownOnForm(c) ? SW_SHOWNA : SW_HIDE);
      if (frame) {
        applyChildrenOf(w, c, prop);
        updateToolTip(w, c);
      }
      if (hadFocus && !ShownOnForm(c)) moveFocusOnFrom(w, hwnd);
      return;
    }
    case ui::Prop::Enabled: {
      const bool hadFocus = HoldsFocus(hwnd);
      EnableWindow(hwnd, UsableOnForm(c));
      if (frame) applyChildrenOf(w, c, prop);
      if (hadFocus && !UsableOnForm(c)) moveFocusOnFrom(w, hwnd);
      return;
    }
    case ui::Prop::Caption:
      if (const std::string* caption = native->caption()) MirrorText(hwnd, *caption);
      return;
    case ui::Prop::ToolTip:
      updateToolTip(w, c);
      return;
    case ui::Prop::Colours:
      InvalidateRect(hwnd, nullptr, TRUE);
      return;
    default:
      native->apply(prop);
      return;
  }
}

}  // namespace zk::win32
