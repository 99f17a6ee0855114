#include <algorithm>

#include "platform/win32/errors.h"
#include "platform/win32/win32_backend.h"

namespace zk::win32 {

namespace {

UINT ModifiersOf(const HotKey& hotKey) {
  // Held down, the combination reaches the program once, not once per repeat.
  UINT modifiers = MOD_NOREPEAT;
  if (hotKey.modifiers & kHotKeyCtrl) modifiers |= MOD_CONTROL;
  if (hotKey.modifiers & kHotKeyAlt) modifiers |= MOD_ALT;
  if (hotKey.modifiers & kHotKeyShift) modifiers |= MOD_SHIFT;
  if (hotKey.modifiers & kHotKeyWin) modifiers |= MOD_WIN;
  return modifiers;
}

}  // namespace

HotKeyRegistration Win32Backend::registerHotKey(ui::Form& form, int id, const HotKey& hotKey) {
  FormWindow* w = windowOf(form);
  if (!w || !w->hwnd) return HotKeyRegistration::Failed;
  unregisterHotKey(form, id);
  if (RegisterHotKey(w->hwnd, id, ModifiersOf(hotKey), static_cast<UINT>(hotKey.key))) {
    w->hotKeys.push_back(id);
    return HotKeyRegistration::Registered;
  }
  const DWORD error = GetLastError();
  if (error == ERROR_HOTKEY_ALREADY_REGISTERED) return HotKeyRegistration::Taken;
  ReportFailure("RegisterHotKey");
  return HotKeyRegistration::Failed;
}

void Win32Backend::unregisterHotKey(ui::Form& form, int id) {
  FormWindow* w = windowOf(form);
  if (!w || !w->hwnd) return;
  const auto it = std::find(w->hotKeys.begin(), w->hotKeys.end(), id);
  if (it == w->hotKeys.end()) return;
  w->hotKeys.erase(it);
  if (!UnregisterHotKey(w->hwnd, id)) ReportFailure("UnregisterHotKey");
}

void Win32Backend::unregisterHotKeys(FormWindow& w) {
  for (int id : w.hotKeys)
    if (!UnregisterHotKey(w.hwnd, id)) ReportFailure("UnregisterHotKey");
  w.hotKeys.clear();
}

}  // namespace zk::win32
