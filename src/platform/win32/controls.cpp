#include <functional>

#include "platform/win32/errors.h"
#include "platform/win32/text.h"
#include "platform/win32/win32_backend.h"

namespace zk::win32 {

namespace {

// The drop-down part of a combo box, below its field: ten lines or so.
constexpr int kComboListTwips = 2400;

}  // namespace

std::string WindowText(HWND hwnd) {
  const int length = GetWindowTextLengthW(hwnd);
  if (length <= 0) return std::string();
  std::wstring text(static_cast<size_t>(length) + 1, L'\0');
  const int n = GetWindowTextW(hwnd, text.data(), length + 1);
  text.resize(static_cast<size_t>(std::max(n, 0)));
  return Narrow(text);
}

namespace {

// Sets a native text only when it differs, so a field being typed in
// keeps its caret.
void MirrorText(HWND hwnd, const std::string& text) {
  if (WindowText(hwnd) == text) return;
  if (!SetWindowTextW(hwnd, Widen(text).c_str())) ReportFailure("SetWindowTextW");
}

const std::string* CaptionOf(const ui::Control& c) {
  switch (c.kind()) {
    case ui::ControlKind::Frame:
      return &static_cast<const ui::Frame&>(c).caption();
    case ui::ControlKind::Button:
      return &static_cast<const ui::Button&>(c).caption();
    case ui::ControlKind::OptionButton:
      return &static_cast<const ui::OptionButton&>(c).caption();
    case ui::ControlKind::CheckBox:
      return &static_cast<const ui::CheckBox&>(c).caption();
    default:
      return nullptr;
  }
}

WPARAM CheckState(int value) {
  return value == 1 ? BST_CHECKED : value == 2 ? BST_INDETERMINATE : BST_UNCHECKED;
}

HWND HandleOf(const ui::Control& c) {
  const auto* native = static_cast<const NativeControl*>(c.peer.get());
  return native ? native->hwnd : nullptr;
}

bool HoldsFocus(HWND hwnd) {
  HWND focus = GetFocus();
  return focus && (focus == hwnd || IsChild(hwnd, focus));
}

void SetTabStop(HWND hwnd, bool on) {
  const LONG style = GetWindowLongW(hwnd, GWL_STYLE);
  const LONG wanted = on ? (style | WS_TABSTOP) : (style & ~static_cast<LONG>(WS_TABSTOP));
  if (wanted != style) SetWindowLongW(hwnd, GWL_STYLE, wanted);
}

}  // namespace

void Win32Backend::applyGroupTabStop(FormWindow& w, const ui::OptionButton& selected) {
  for (ui::Control* c : w.form.controls()) {
    if (c->kind() != ui::ControlKind::OptionButton || c->container() != selected.container()) continue;
    if (HWND hwnd = HandleOf(*c)) SetTabStop(hwnd, c == &selected);
  }
}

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
      refreshWindowless(*w, control);
      if (prop == ui::Prop::ToolTip || prop == ui::Prop::Geometry || prop == ui::Prop::Visible)
        updateToolTip(*w, control);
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
  if (w.flushPosted) return;
  // Handled before the next paint: all writes of one event make one repaint.
  if (PostMessageW(w.hwnd, kFlushLineDamage, 0, 0)) {
    w.flushPosted = true;
    return;
  }
  ReportFailure("PostMessageW");
  flushLineDamage(w);
}

void Win32Backend::createControls(FormWindow& w) {
  // A frame's contents follow it, so that the tab order and the option
  // groups run frame by frame.
  std::vector<ui::Control*> order;
  std::function<void(const ui::Control*)> visit = [&](const ui::Control* container) {
    for (ui::Control* c : w.form.controls()) {
      if (c->container() != container) continue;
      order.push_back(c);
      visit(c);
    }
  };
  visit(nullptr);

  const ui::Control* previous = nullptr;
  for (ui::Control* c : order) {
    switch (c->kind()) {
      case ui::ControlKind::Line:
        break;
      case ui::ControlKind::Label:
      case ui::ControlKind::Shape: {
        auto place = std::make_unique<WindowlessControl>();
        if (ShownOnForm(*c)) place->drawn = clientRectOf(*c);
        c->peer = std::move(place);
        break;
      }
      case ui::ControlKind::Timer:
        applyTimer(w, static_cast<ui::Timer&>(*c));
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
  DWORD style = WS_CHILD | (startsGroup ? WS_GROUP : 0) | (ShownOnForm(c) ? WS_VISIBLE : 0) |
                (UsableOnForm(c) ? 0 : WS_DISABLED);
  DWORD exStyle = 0;
  const wchar_t* windowClass = L"BUTTON";
  const std::string* caption = CaptionOf(c);
  std::wstring text = caption ? Widen(*caption) : std::wstring();
  switch (c.kind()) {
    case ui::ControlKind::Frame:
      style |= BS_GROUPBOX | WS_CLIPSIBLINGS;
      break;
    case ui::ControlKind::Button:
      style |= BS_PUSHBUTTON | WS_TABSTOP;
      break;
    case ui::ControlKind::OptionButton: {
      const auto& option = static_cast<const ui::OptionButton&>(c);
      // A radio group is one tab stop, on its selected button (the system
      // moves it with the check); a group with none selected starts at its first.
      style |= (option.graphical() ? BS_OWNERDRAW : BS_AUTORADIOBUTTON) |
               (option.value() || startsGroup ? WS_TABSTOP : 0);
      break;
    }
    case ui::ControlKind::CheckBox:
      style |= BS_AUTOCHECKBOX | WS_TABSTOP;
      break;
    case ui::ControlKind::TextBox:
      windowClass = L"EDIT";
      style |= ES_AUTOHSCROLL | WS_TABSTOP;
      exStyle |= WS_EX_CLIENTEDGE;
      text = Widen(static_cast<const ui::TextBox&>(c).text());
      break;
    case ui::ControlKind::ListBox:
      windowClass = L"LISTBOX";
      style |= LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | WS_VSCROLL | WS_TABSTOP;
      exStyle |= WS_EX_CLIENTEDGE;
      break;
    case ui::ControlKind::ComboBox:
      windowClass = L"COMBOBOX";
      style |= CBS_DROPDOWN | CBS_AUTOHSCROLL | WS_VSCROLL | WS_TABSTOP;
      break;
    case ui::ControlKind::Slider:
      windowClass = TRACKBAR_CLASSW;
      style |= TBS_HORZ | TBS_NOTICKS | WS_TABSTOP;
      break;
    default:
      return;
  }
  const RECT r = clientRectOf(c);
  const int height = (r.bottom - r.top) +
                     (c.kind() == ui::ControlKind::ComboBox ? TwipsToPixels(kComboListTwips, tppY_) : 0);
  HWND hwnd = CreateWindowExW(exStyle, windowClass, text.c_str(), style, r.left, r.top, r.right - r.left,
                              height, w.hwnd, reinterpret_cast<HMENU>(static_cast<INT_PTR>(nextControlId_++)),
                              instance_, nullptr);
  if (!hwnd) {
    ReportFailure("CreateWindowExW(control)");
    return;
  }
  auto native = std::make_unique<NativeControl>();
  native->hwnd = hwnd;
  c.peer = std::move(native);
  w.controls[hwnd] = &c;
  SendMessageW(hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
  if (style & WS_TABSTOP) w.dialogKeys = true;

  switch (c.kind()) {
    case ui::ControlKind::Frame:
      w.frames.push_back(hwnd);
      if (!SetWindowSubclass(hwnd, &Win32Backend::FrameProc, kControlSubclassId,
                             reinterpret_cast<DWORD_PTR>(&w)))
        ReportFailure("SetWindowSubclass");
      break;
    case ui::ControlKind::Slider:
      if (!SetWindowSubclass(hwnd, &Win32Backend::SliderProc, kControlSubclassId,
                             reinterpret_cast<DWORD_PTR>(&w)))
        ReportFailure("SetWindowSubclass");
      applyControl(w, c, ui::Prop::Value);
      break;
    case ui::ControlKind::OptionButton: {
      const auto& option = static_cast<const ui::OptionButton&>(c);
      // A drawn face is no radio button to the dialog keys: the arrows are
      // its own to handle.
      if (option.graphical() && !SetWindowSubclass(hwnd, &Win32Backend::ColourButtonProc, kControlSubclassId,
                                                   reinterpret_cast<DWORD_PTR>(&w)))
        ReportFailure("SetWindowSubclass");
      // Unchecking would also take the group's tab stop away.
      if (option.value()) applyControl(w, c, ui::Prop::Value);
      break;
    }
    case ui::ControlKind::CheckBox:
      applyControl(w, c, ui::Prop::Value);
      break;
    case ui::ControlKind::TextBox:
      applyControl(w, c, ui::Prop::Text);
      break;
    case ui::ControlKind::ListBox:
    case ui::ControlKind::ComboBox:
      applyControl(w, c, ui::Prop::List);
      break;
    default:
      break;
  }
}

void Win32Backend::applyChildrenOf(FormWindow& w, ui::Control& frame, ui::Prop prop) {
  for (ui::Control* c : w.form.controls()) {
    if (c->container() != &frame) continue;
    switch (c->kind()) {
      case ui::ControlKind::Label:
      case ui::ControlKind::Shape:
        refreshWindowless(w, *c);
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

void Win32Backend::syncList(HWND hwnd, const std::vector<std::string>& items, bool combo) {
  const UINT getCount = combo ? CB_GETCOUNT : LB_GETCOUNT;
  const UINT reset = combo ? CB_RESETCONTENT : LB_RESETCONTENT;
  const UINT add = combo ? CB_ADDSTRING : LB_ADDSTRING;
  const LRESULT count = SendMessageW(hwnd, getCount, 0, 0);
  // The model only appends or clears.
  size_t from = 0;
  if (count >= 0 && static_cast<size_t>(count) + 1 == items.size()) {
    from = static_cast<size_t>(count);
  } else {
    SendMessageW(hwnd, reset, 0, 0);
  }
  for (size_t i = from; i < items.size(); ++i) {
    const std::wstring text = Widen(items[i]);
    const LRESULT r = SendMessageW(hwnd, add, 0, reinterpret_cast<LPARAM>(text.c_str()));
    if (r == CB_ERR || r == CB_ERRSPACE) ReportFailure(combo ? "CB_ADDSTRING" : "LB_ADDSTRING");
  }
}

void Win32Backend::applyControl(FormWindow& w, ui::Control& c, ui::Prop prop) {
  HWND hwnd = HandleOf(c);
  if (!hwnd) return;
  const bool frame = c.kind() == ui::ControlKind::Frame;
  switch (prop) {
    case ui::Prop::Geometry: {
      const RECT r = clientRectOf(c);
      const int height = (r.bottom - r.top) +
                         (c.kind() == ui::ControlKind::ComboBox ? TwipsToPixels(kComboListTwips, tppY_) : 0);
      if (!SetWindowPos(hwnd, nullptr, r.left, r.top, r.right - r.left, height,
                        SWP_NOZORDER | SWP_NOACTIVATE))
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
      if (const std::string* caption = CaptionOf(c)) MirrorText(hwnd, *caption);
      return;
    case ui::Prop::ToolTip:
      updateToolTip(w, c);
      return;
    case ui::Prop::Colours:
      InvalidateRect(hwnd, nullptr, TRUE);
      return;
    default:
      break;
  }

  switch (c.kind()) {
    case ui::ControlKind::OptionButton: {
      const auto& option = static_cast<const ui::OptionButton&>(c);
      if (option.graphical()) {
        InvalidateRect(hwnd, nullptr, FALSE);  // the face shows the state
        if (option.value()) applyGroupTabStop(w, option);
      } else {
        SendMessageW(hwnd, BM_SETCHECK, option.value() ? BST_CHECKED : BST_UNCHECKED, 0);
      }
      return;
    }
    case ui::ControlKind::CheckBox:
      SendMessageW(hwnd, BM_SETCHECK, CheckState(static_cast<const ui::CheckBox&>(c).value()), 0);
      return;
    case ui::ControlKind::TextBox: {
      const auto& box = static_cast<const ui::TextBox&>(c);
      SendMessageW(hwnd, EM_LIMITTEXT, static_cast<WPARAM>(std::max(box.maxLength(), 0)), 0);
      MirrorText(hwnd, box.text());
      return;
    }
    case ui::ControlKind::ListBox: {
      const auto& list = static_cast<const ui::ListBox&>(c);
      syncList(hwnd, list.items(), false);
      return;
    }
    case ui::ControlKind::ComboBox: {
      const auto& combo = static_cast<const ui::ComboBox&>(c);
      if (prop == ui::Prop::List) syncList(hwnd, combo.items(), true);
      if (prop != ui::Prop::Text) SendMessageW(hwnd, CB_SETCURSEL, static_cast<WPARAM>(combo.listIndex()), 0);
      // Resetting the list or the selection empties the field.
      MirrorText(hwnd, combo.text());
      return;
    }
    case ui::ControlKind::Slider: {
      const auto& slider = static_cast<const ui::Slider&>(c);
      SendMessageW(hwnd, TBM_SETRANGEMIN, FALSE, slider.min());
      SendMessageW(hwnd, TBM_SETRANGEMAX, FALSE, slider.max());
      SendMessageW(hwnd, TBM_SETPOS, TRUE, slider.value());
      return;
    }
    default:
      return;
  }
}

}  // namespace zk::win32
