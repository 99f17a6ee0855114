#pragma once

// The program with its overlay open on the real Win32 backend, as each
// overlay benchmark starts.
#include <windows.h>

#include <functional>
#include <memory>

#include "app/wiring.h"
#include "bench_timing.h"
#include "overlay/overlay.h"
#include "platform/backend.h"
#include "platform/ui/desktop.h"
#include "program/app.h"

namespace zk::bench {

struct OverlayOnScreen {
  std::unique_ptr<Backend> backend = CreateBackend();
  ui::Desktop desktop{backend->windows(), backend->services()};
  App app{desktop};
  FrmScale& scale = app.frmScale;
  Services& services = app.services;
  HWND hwnd = nullptr;

  // beforeOpening may change the settings the overlay opens with.
  explicit OverlayOnScreen(const std::function<void(App&)>& beforeOpening = {}) {
    WireProgram(app);
    app.settings.scaleAlpha = 80;
    app.settings.pointWidth = 1;
    app.frmMain.txtHosei.setText("1.00");
    if (beforeOpening) beforeOpening(app);
    zk::OpenOverlay(app);
    hwnd = reinterpret_cast<HWND>(scale.handle());
  }
  ~OverlayOnScreen() { CloseOverlay(app); }
  OverlayOnScreen(const OverlayOnScreen&) = delete;
  OverlayOnScreen& operator=(const OverlayOnScreen&) = delete;

  void settle() { Settle(services, hwnd); }
};

}  // namespace zk::bench
