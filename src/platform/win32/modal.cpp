#include "platform/win32/errors.h"
#include "platform/win32/win32_backend.h"

namespace zk::win32 {

namespace {

void SetOwner(HWND window, HWND owner) {
  // GWLP_HWNDPARENT of a top-level window is its owner.
  SetLastError(0);
  if (!SetWindowLongPtrW(window, GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(owner)) && GetLastError() != 0)
    ReportFailure("SetWindowLongPtrW(GWLP_HWNDPARENT)");
}

}  // namespace

void Win32Backend::beginModal(ui::Form& dialog, ui::Form* owner) {
  FormWindow* w = windowOf(dialog);
  if (!w || !w->hwnd) return;
  const FormWindow* o = owner ? windowOf(*owner) : nullptr;
  HWND ownerHwnd = o ? o->hwnd : nullptr;
  if (!ownerHwnd || ownerHwnd == w->hwnd) return;
  // An owned window stays above its owner; above a top-most one it must be
  // top-most itself.
  SetOwner(w->hwnd, ownerHwnd);
  if (GetWindowLongW(ownerHwnd, GWL_EXSTYLE) & WS_EX_TOPMOST)
    SetWindowPos(w->hwnd, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  EnableWindow(ownerHwnd, FALSE);
  w->modalOwner = ownerHwnd;
}

void Win32Backend::runModal(ui::Form& dialog) {
  flushAllLineDamage();
  const FormWindow* w = windowOf(dialog);
  HWND hwnd = w ? w->hwnd : nullptr;
  MSG msg;
  while (hwnd && StillShown(dialog, w, hwnd) && dialog.visible()) {
    const BOOL got = GetMessageW(&msg, nullptr, 0, 0);
    if (got == -1) {
      ReportFailure("GetMessageW");
      return;
    }
    if (got == 0) {
      // The program ends: the outer loop must see the quit too.
      PostQuitMessage(static_cast<int>(msg.wParam));
      return;
    }
    dispatch(msg);
  }
}

void Win32Backend::releaseModalOwner(FormWindow& w) {
  if (!w.modalOwner) return;
  HWND owner = w.modalOwner;
  w.modalOwner = nullptr;
  if (IsWindow(owner)) EnableWindow(owner, TRUE);
}

void Win32Backend::orphanModalDialogsOf(FormWindow& owner) {
  // The system would destroy an owned window with its owner, behind the model's back.
  for (FormWindow* d : live_) {
    if (d == &owner || !d->hwnd || GetWindow(d->hwnd, GW_OWNER) != owner.hwnd) continue;
    SetOwner(d->hwnd, ownerWindow_);
    if (d->modalOwner == owner.hwnd) d->modalOwner = nullptr;
  }
}

}  // namespace zk::win32
