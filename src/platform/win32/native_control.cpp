#include "platform/win32/native_control.h"

#include <algorithm>

#include "platform/win32/errors.h"
#include "platform/win32/gdi.h"
#include "platform/win32/text.h"
#include "platform/win32/win32_backend.h"

namespace zk::win32 {

std::unique_ptr<NativeControl> MakeNativeControl(FormWindow& window, ui::Control& control) {
  switch (control.kind()) {
    case ui::ControlKind::Button:
      return MakeButtonControl(window, control);
    case ui::ControlKind::OptionButton:
      return MakeOptionButtonControl(window, control);
    case ui::ControlKind::CheckBox:
      return MakeCheckBoxControl(window, control);
    case ui::ControlKind::TextBox:
      return MakeTextBoxControl(window, control);
    case ui::ControlKind::ListBox:
      return MakeListBoxControl(window, control);
    case ui::ControlKind::ComboBox:
      return MakeComboBoxControl(window, control);
    case ui::ControlKind::Slider:
      return MakeSliderControl(window, control);
    case ui::ControlKind::Frame:
      return MakeFrameControl(window, control);
    case ui::ControlKind::ListView:
      return MakeListViewControl(window, control);
    case ui::ControlKind::HotKeyBox:
      return MakeHotKeyControl(window, control);
    case ui::ControlKind::UpDown:
      return MakeUpDownControl(window, control);
    default:
      return nullptr;
  }
}

Win32Backend& NativeControl::backend() const { return window.backend; }

LRESULT NativeControl::paintWith(HDC dc, ui::Colour back, std::optional<ui::Colour> text) const {
  const COLORREF colour = ResolveColour(back);
  if (text) SetTextColor(dc, ResolveColour(*text));
  SetBkColor(dc, colour);
  return reinterpret_cast<LRESULT>(backend().brushFor(colour));
}

// The form's background around the control's own text.
std::optional<LRESULT> NativeControl::colour(HDC dc) { return paintWith(dc, window.form.backColor()); }

void NativeControl::subclass(SUBCLASSPROC proc) {
  if (!AddSubclass(hwnd, proc, kControlSubclassId, reinterpret_cast<DWORD_PTR>(this)))
    ReportFailure("SetWindowSubclass");
}

std::string WindowText(HWND hwnd) {
  const int length = GetWindowTextLengthW(hwnd);
  if (length <= 0) return std::string();
  std::wstring text(static_cast<size_t>(length) + 1, L'\0');
  const int n = GetWindowTextW(hwnd, text.data(), length + 1);
  text.resize(static_cast<size_t>(std::max(n, 0)));
  return Narrow(text);
}

void MirrorText(HWND hwnd, const std::string& text) {
  if (WindowText(hwnd) == text) return;
  if (!SetWindowTextW(hwnd, Widen(text).c_str())) ReportFailure("SetWindowTextW");
}

void SyncList(HWND hwnd, const std::vector<std::string>& items, bool combo) {
  const UINT getCount = combo ? CB_GETCOUNT : LB_GETCOUNT;
  const UINT reset = combo ? CB_RESETCONTENT : LB_RESETCONTENT;
  const UINT add = combo ? CB_ADDSTRING : LB_ADDSTRING;
  const LRESULT count = SendMessageW(hwnd, getCount, 0, 0);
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

void DrawButtonFace(Win32Backend& b, const DRAWITEMSTRUCT& item, COLORREF face, COLORREF text,
                    const std::string& caption, bool down) {
  HDC dc = item.hDC;
  RECT r = item.rcItem;
  FillRect(dc, &r, b.brushFor(face));
  DrawEdge(dc, &r, down ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT);
  RECT textArea = r;
  if (down) OffsetRect(&textArea, b.scaledPixels(1), b.scaledPixels(1));
  const std::wstring wide = Widen(caption);
  const Selection font(dc, b.uiFont());
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, (item.itemState & ODS_DISABLED) ? GetSysColor(COLOR_GRAYTEXT) : text);
  DrawTextW(dc, wide.c_str(), static_cast<int>(wide.size()), &textArea,
            DT_CENTER | DT_VCENTER | DT_SINGLELINE | ((item.itemState & ODS_NOACCEL) ? DT_HIDEPREFIX : 0));
  if (item.itemState & ODS_FOCUS) {
    RECT focus = r;
    InflateRect(&focus, -b.scaledPixels(3), -b.scaledPixels(3));
    DrawFocusRect(dc, &focus);
  }
}

void SetTabStop(HWND hwnd, bool on) {
  const LONG style = GetWindowLongW(hwnd, GWL_STYLE);
  const LONG wanted = on ? (style | WS_TABSTOP) : (style & ~static_cast<LONG>(WS_TABSTOP));
  if (wanted != style) SetWindowLongW(hwnd, GWL_STYLE, wanted);
}

}  // namespace zk::win32
