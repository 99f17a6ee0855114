#include <algorithm>

#include "platform/win32/errors.h"
#include "platform/win32/win32_backend.h"

namespace zk::win32 {

void Win32Backend::dispatch(MSG& msg) {
  // Tab, arrow keys and Alt accelerators move through a form's controls.
  if (msg.hwnd) {
    HWND root = GetAncestor(msg.hwnd, GA_ROOT);
    FormWindow* w = formWindowAt(root);
    if (w && w->dialogKeys && msg.message == WM_SYSCHAR) {
      const NativeControl* target = peerOf(*w, msg.hwnd);
      if (target && target->takesAltLetters()) return;
      // The program's labels have no window for the dialog manager to find.
      if (FocusAfterLabelMnemonic(*w, static_cast<wchar_t>(msg.wParam))) return;
    }
    if (w && w->dialogKeys && IsDialogMessageW(root, &msg)) return;
  }
  TranslateMessage(&msg);
  DispatchMessageW(&msg);
}

int Win32Backend::run(ui::Desktop& desktop) {
  desktop_ = &desktop;
  MSG msg;
  while (desktop.loadedCount() > 0) {
    const BOOL got = GetMessageW(&msg, nullptr, 0, 0);
    if (got == -1) {
      ReportFailure("GetMessageW");
      break;
    }
    // A quit left over from a moment without forms ends nothing while
    // forms are loaded again.
    if (got == 0) continue;
    dispatch(msg);
  }
  return 0;
}

void Win32Backend::yield() {
  // What the handler changed so far is painted during the yield.
  flushAllLineDamage();
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    if (msg.message == WM_QUIT) {
      // Remembered, not posted again: a quit in the queue would end every
      // later wait at once. Before run() the backend knows no desktop, and
      // the only quit then is the one the last form's end posts.
      if (desktop_ != nullptr && desktop_->loadedCount() > 0) continue;
      quitSeen_ = true;
      break;
    }
    dispatch(msg);
  }
  // Strips noted after the last flush message was handled.
  flushAllLineDamage();
}

bool Win32Backend::programEnding() const {
  if (desktop_ == nullptr) return quitSeen_;
  // The main window's end is the program's, though the splash may still
  // show while the start-up it belongs to unwinds.
  for (const ui::Form* f : desktop_->forms())
    if (f->canCancelClose && f->closing() && !f->loaded()) return true;
  return desktop_->loadedCount() == 0;
}

void Win32Backend::waitForEvents(int maxMilliseconds) {
  // A repaint still to come ends the wait at once, as a posted flush did.
  flushAllLineDamage();
  // MWMO_INPUTAVAILABLE: messages already in the queue end the wait at once.
  if (MsgWaitForMultipleObjectsEx(0, nullptr, static_cast<DWORD>(std::max(maxMilliseconds, 0)), QS_ALLINPUT,
                                  MWMO_INPUTAVAILABLE) == WAIT_FAILED)
    ReportFailure("MsgWaitForMultipleObjectsEx");
  yield();
}

}  // namespace zk::win32
