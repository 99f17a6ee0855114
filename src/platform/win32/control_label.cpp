// Follows the dialog manager's mnemonics for static text:
// https://learn.microsoft.com/windows/win32/dlgbox/dlgbox-programming-considerations
#include <string>

#include "platform/ui/controls.h"
#include "platform/win32/native_control.h"
#include "platform/win32/text.h"
#include "platform/win32/win32_backend.h"

namespace zk::win32 {

namespace {

wchar_t Upper(wchar_t c) {
  return static_cast<wchar_t>(reinterpret_cast<UINT_PTR>(CharUpperW(reinterpret_cast<LPWSTR>(c))));
}

// The letter after a single "&"; "&&" is an ampersand shown as one.
bool MarksLetter(const std::string& caption, wchar_t letter) {
  const std::wstring text = Widen(caption);
  for (size_t i = 0; i + 1 < text.size(); ++i) {
    if (text[i] != L'&') continue;
    if (text[i + 1] != L'&') return Upper(text[i + 1]) == Upper(letter);
    ++i;
  }
  return false;
}

bool TakesFocus(const ui::Control& c) {
  const auto* native = dynamic_cast<const NativeControl*>(c.peer.get());
  return native && (GetWindowLongW(native->hwnd, GWL_STYLE) & WS_TABSTOP) && IsWindowVisible(native->hwnd) &&
         IsWindowEnabled(native->hwnd);
}

}  // namespace

bool FocusAfterLabelMnemonic(FormWindow& w, wchar_t letter) {
  const std::vector<ui::Control*> order = TabOrder(w.form);
  for (size_t i = 0; i < order.size(); ++i) {
    const ui::Control& c = *order[i];
    if (c.kind() != ui::ControlKind::Label || !ShownOnForm(c) || !UsableOnForm(c) ||
        !MarksLetter(static_cast<const ui::Label&>(c).caption(), letter))
      continue;
    for (size_t j = i + 1; j < order.size(); ++j) {
      if (!TakesFocus(*order[j])) continue;
      HWND target = static_cast<const NativeControl*>(order[j]->peer.get())->hwnd;
      SetFocus(target);
      // A field reached by its label is typed over, as in a dialog.
      if (SendMessageW(target, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL) SendMessageW(target, EM_SETSEL, 0, -1);
      return true;
    }
    return false;
  }
  return false;
}

}  // namespace zk::win32
