#include "platform/win32/errors.h"
#include "platform/win32/win32_backend.h"

namespace zk::win32 {

// A timer's id is the address of its model object.
void Win32Backend::applyTimer(FormWindow& w, ui::Timer& t) {
  const UINT_PTR id = reinterpret_cast<UINT_PTR>(&t);
  if (t.running() && t.interval() > 0) {
    if (!SetTimer(w.hwnd, id, static_cast<UINT>(t.interval()), nullptr)) ReportFailure("SetTimer");
  } else {
    KillTimer(w.hwnd, id);
  }
}

void Win32Backend::onTimer(FormWindow& w, WPARAM id) {
  for (ui::Control* c : w.form.controls()) {
    if (c->kind() == ui::ControlKind::Timer && reinterpret_cast<WPARAM>(c) == id) {
      static_cast<ui::Timer*>(c)->tick();
      return;
    }
  }
}

}  // namespace zk::win32
