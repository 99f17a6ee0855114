#pragma once

#include <gtest/gtest.h>

#include "platform/ui/desktop.h"
#include "platform/win32/win32_backend.h"

namespace zk::win32 {

// A real backend and a desktop; forms declared in a derived fixture die
// before either.
struct Win32Desktop : ::testing::Test {
  Win32Backend backend;
  ui::Desktop desktop{backend, backend};

  // Unloading the last form posts the quit that would end the event loop;
  // the next test must not find it.
  ~Win32Desktop() override {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
    }
  }

  // Shows a form's window as the system shows one the user has not clicked:
  // its native controls are made then. Unactivated, because Wine without a
  // window manager spends two seconds unmapping a window that was activated.
  void showInactive(const ui::Form& form) {
    ShowWindow(reinterpret_cast<HWND>(form.handle()), SW_SHOWNA);
    settle();
  }

  // Lets the window system settle: every queued and painted message runs.
  void settle() {
    for (int i = 0; i < 3; ++i) {
      backend.yield();
      Sleep(20);
    }
    backend.yield();
  }
};

inline HWND HandleOf(const ui::Form& form) { return reinterpret_cast<HWND>(form.handle()); }

inline HWND HandleOf(const ui::Control& control) {
  const auto* native = dynamic_cast<const NativeControl*>(control.peer.get());
  return native ? native->hwnd : nullptr;
}

}  // namespace zk::win32
