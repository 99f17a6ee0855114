#include "platform/win32/gdi.h"
#include "platform/win32/text.h"
#include "platform/win32/win32_backend.h"

// What the native controls report, turned into the model's events.
namespace zk::win32 {

LRESULT Win32Backend::onCommand(FormWindow& w, HWND child, UINT code) {
  if (w.applying) return 0;
  auto it = w.controls.find(child);
  if (it == w.controls.end()) return 0;
  ui::Control& c = *it->second;
  switch (c.kind()) {
    case ui::ControlKind::Button:
      if (code == BN_CLICKED) static_cast<ui::Button&>(c).click();
      return 0;
    case ui::ControlKind::OptionButton:
      if (code == BN_CLICKED) static_cast<ui::OptionButton&>(c).setValue(true);
      return 0;
    case ui::ControlKind::CheckBox:
      if (code == BN_CLICKED)
        static_cast<ui::CheckBox&>(c).setValue(SendMessageW(child, BM_GETCHECK, 0, 0) == BST_CHECKED ? 1 : 0);
      return 0;
    case ui::ControlKind::TextBox:
      if (code == EN_CHANGE) static_cast<ui::TextBox&>(c).setText(WindowText(child));
      return 0;
    case ui::ControlKind::ComboBox: {
      auto& combo = static_cast<ui::ComboBox&>(c);
      if (code == CBN_SELCHANGE) {
        const LRESULT index = SendMessageW(child, CB_GETCURSEL, 0, 0);
        // The user's choice: the model puts the entry in the field and runs Click.
        if (index >= 0) combo.setListIndex(static_cast<int>(index));
      } else if (code == CBN_EDITCHANGE) {
        combo.setText(WindowText(child));
      }
      return 0;
    }
    default:
      return 0;
  }
}

LRESULT Win32Backend::onScroll(FormWindow& w, HWND child) {
  if (w.applying) return 0;
  auto it = w.controls.find(child);
  if (it == w.controls.end() || it->second->kind() != ui::ControlKind::Slider) return 0;
  // Keys and dragging move the value; only a release of the mouse clicks.
  static_cast<ui::Slider&>(*it->second).setValue(static_cast<int>(SendMessageW(child, TBM_GETPOS, 0, 0)));
  return 0;
}

LRESULT Win32Backend::onControlColour(FormWindow& w, UINT msg, HDC dc, HWND child) {
  auto it = w.controls.find(child);
  if (it == w.controls.end())
    return DefWindowProcW(w.hwnd, msg, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(child));
  const ui::Control& c = *it->second;
  COLORREF back = ResolveColour(w.form.backColor());
  switch (c.kind()) {
    case ui::ControlKind::TextBox:
    case ui::ControlKind::ComboBox:
    case ui::ControlKind::ListBox:
      return DefWindowProcW(w.hwnd, msg, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(child));
    case ui::ControlKind::OptionButton: {
      const auto& option = static_cast<const ui::OptionButton&>(c);
      if (!option.graphical()) {
        back = ResolveColour(option.backColor());
        SetTextColor(dc, ResolveColour(option.foreColor()));
      }
      break;
    }
    default:
      break;
  }
  SetBkColor(dc, back);
  return reinterpret_cast<LRESULT>(brushFor(back));
}

bool Win32Backend::drawOptionFace(FormWindow& w, const DRAWITEMSTRUCT& item) {
  if (item.CtlType != ODT_BUTTON) return false;
  auto it = w.controls.find(item.hwndItem);
  if (it == w.controls.end() || it->second->kind() != ui::ControlKind::OptionButton) return false;
  const auto& option = static_cast<const ui::OptionButton&>(*it->second);
  HDC dc = item.hDC;
  RECT face = item.rcItem;
  const bool down = option.value() || (item.itemState & ODS_SELECTED);
  FillRect(dc, &face, brushFor(ResolveColour(option.backColor())));
  DrawEdge(dc, &face, down ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT);
  RECT textArea = face;
  if (down) OffsetRect(&textArea, scaledPixels(1), scaledPixels(1));
  const std::wstring text = Widen(option.caption());
  const Selection font(dc, font_);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(
      dc, (item.itemState & ODS_DISABLED) ? GetSysColor(COLOR_GRAYTEXT) : ResolveColour(option.foreColor()));
  DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &textArea,
            DT_CENTER | DT_VCENTER | DT_SINGLELINE | ((item.itemState & ODS_NOACCEL) ? DT_HIDEPREFIX : 0));
  if (item.itemState & ODS_FOCUS) {
    RECT focus = face;
    InflateRect(&focus, -scaledPixels(3), -scaledPixels(3));
    DrawFocusRect(dc, &focus);
  }
  return true;
}

// A frame's inside shows the form (background, drawn controls) beneath it.
LRESULT CALLBACK Win32Backend::FrameProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                         DWORD_PTR data) {
  auto* w = reinterpret_cast<FormWindow*>(data);
  if (msg == WM_NCDESTROY) {
    RemoveWindowSubclass(hwnd, &Win32Backend::FrameProc, kControlSubclassId);
  } else if (msg == WM_ERASEBKGND && w->hwnd) {
    RECT client{};
    GetClientRect(hwnd, &client);
    MapWindowPoints(hwnd, w->hwnd, reinterpret_cast<POINT*>(&client), 2);
    w->backend.drawBuffered(*w, reinterpret_cast<HDC>(wParam), client, POINT{0, 0});
    return 1;
  }
  return DefSubclassProc(hwnd, msg, wParam, lParam);
}

// The slider's Click: a release of the left button that went down on it.
LRESULT CALLBACK Win32Backend::SliderProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                          DWORD_PTR data) {
  auto* w = reinterpret_cast<FormWindow*>(data);
  switch (msg) {
    case WM_NCDESTROY:
      RemoveWindowSubclass(hwnd, &Win32Backend::SliderProc, kControlSubclassId);
      break;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP: {
      auto it = w->controls.find(hwnd);
      if (it == w->controls.end()) break;
      auto& slider = static_cast<ui::Slider&>(*it->second);
      auto* native = static_cast<NativeControl*>(slider.peer.get());
      if (msg == WM_LBUTTONDOWN) {
        native->sliderPressed = true;
        break;
      }
      const LRESULT result = DefSubclassProc(hwnd, msg, wParam, lParam);
      if (!native->sliderPressed || w->applying) return result;
      native->sliderPressed = false;
      slider.setValue(static_cast<int>(SendMessageW(hwnd, TBM_GETPOS, 0, 0)));
      if (slider.onClick) slider.onClick();
      return result;
    }
    default:
      break;
  }
  return DefSubclassProc(hwnd, msg, wParam, lParam);
}

// The arrows move through a colour button group and select, as they do
// in a group of radio buttons.
LRESULT CALLBACK Win32Backend::ColourButtonProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                                DWORD_PTR data) {
  auto* w = reinterpret_cast<FormWindow*>(data);
  switch (msg) {
    case WM_NCDESTROY:
      RemoveWindowSubclass(hwnd, &Win32Backend::ColourButtonProc, kControlSubclassId);
      break;
    case WM_GETDLGCODE:
      return DefSubclassProc(hwnd, msg, wParam, lParam) | DLGC_WANTARROWS;
    case WM_KEYDOWN: {
      const bool back = wParam == VK_LEFT || wParam == VK_UP;
      if (!back && wParam != VK_RIGHT && wParam != VK_DOWN) break;
      HWND next = GetNextDlgGroupItem(w->hwnd, hwnd, back);
      auto it = w->controls.find(next);
      if (!next || next == hwnd || it == w->controls.end() || w->applying) return 0;
      SetFocus(next);
      static_cast<ui::OptionButton&>(*it->second).setValue(true);
      return 0;
    }
    default:
      break;
  }
  return DefSubclassProc(hwnd, msg, wParam, lParam);
}

}  // namespace zk::win32
