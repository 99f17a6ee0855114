#pragma once

#include <windows.h>

namespace zk::win32 {

// A window of another program, as the system sees it (one not of the
// backend), that holds hot keys; they are given back when it goes.
class OtherProgramWindow {
 public:
  OtherProgramWindow()
      : hwnd_(CreateWindowExW(0, L"STATIC", L"other", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                              GetModuleHandleW(nullptr), nullptr)) {}
  ~OtherProgramWindow() {
    if (hwnd_) DestroyWindow(hwnd_);
  }
  OtherProgramWindow(const OtherProgramWindow&) = delete;
  OtherProgramWindow& operator=(const OtherProgramWindow&) = delete;

  bool made() const { return hwnd_ != nullptr; }
  bool hold(int id, UINT modifiers, UINT key) { return RegisterHotKey(hwnd_, id, modifiers, key); }
  void giveBack(int id) { UnregisterHotKey(hwnd_, id); }
  // Whether the combination is free for it now; it gives it straight back.
  bool couldTake(UINT modifiers, UINT key) {
    constexpr int kTrialId = 0xBFFF;
    if (!hold(kTrialId, modifiers, key)) return false;
    giveBack(kTrialId);
    return true;
  }

 private:
  HWND hwnd_;
};

}  // namespace zk::win32
