// Repaint cost of the overlay on the real Win32 backend, measured side by
// side in one run: a marker move repainting only the strips it left and now
// covers, against the same move repainting the whole screen; and the ruler
// tick writing an unchanged position (no paint at all) against a moving one.
#include <windows.h>

#include <chrono>
#include <cstdio>
#include <functional>

#include "app/wiring.h"
#include "bench_timing.h"
#include "overlay/overlay.h"
#include "platform/backend.h"
#include "platform/ui/desktop.h"
#include "program/app.h"
#include "program/markers.h"

namespace {

using zk::bench::Clock;
using zk::bench::MicrosecondsPerRound;
using zk::bench::Settle;

}  // namespace

int main(int argc, char** argv) {
  const int rounds = argc > 1 ? std::atoi(argv[1]) : 300;
  auto backend = zk::CreateBackend();
  zk::ui::Desktop desktop(backend->windows(), backend->services());
  zk::App app(desktop);
  zk::WireProgram(app);
  app.settings.scaleAlpha = 80;
  app.settings.pointWidth = 1;
  app.frmMain.txtHosei.setText("1.00");
  zk::OpenOverlay(app);
  zk::FrmScale& scale = app.frmScale;
  HWND hwnd = reinterpret_cast<HWND>(scale.handle());
  zk::Services& services = app.services;
  Settle(services, hwnd);

  const auto moveMarker = [&](int i) { zk::PlaceMarker(scale, 0, 6000.0f + 15.0f * (i % 2), 6000.0f); };
  const double strips = MicrosecondsPerRound(rounds, [&](int i) {
    moveMarker(i);
    Settle(services, hwnd);
  });
  const double whole = MicrosecondsPerRound(rounds, [&](int i) {
    moveMarker(i);
    InvalidateRect(hwnd, nullptr, FALSE);
    Settle(services, hwnd);
  });

  scale.LineX.setVisible(true);
  scale.LineY.setVisible(true);
  const auto placeRuler = [&](float x, float y) {
    scale.LineX.setX1(0);
    scale.LineX.setX2(static_cast<float>(scale.width()));
    scale.LineX.setY1(y);
    scale.LineX.setY2(y);
    scale.LineY.setY1(0);
    scale.LineY.setY2(static_cast<float>(scale.height()));
    scale.LineY.setX1(x);
    scale.LineY.setX2(x);
  };
  placeRuler(9000, 6000);
  Settle(services, hwnd);
  const double rulerAtRest = MicrosecondsPerRound(rounds, [&](int) {
    placeRuler(9000, 6000);
    Settle(services, hwnd);
  });
  const double rulerMoving = MicrosecondsPerRound(rounds, [&](int i) {
    placeRuler(9000.0f + 15.0f * (i % 2), 6000.0f + 15.0f * (i % 2));
    Settle(services, hwnd);
  });

  std::printf("overlay repaint, %d rounds each, %dx%d pixels\n", rounds, services.screen().widthPx,
              services.screen().heightPx);
  std::printf("  marker move, strips only   %9.1f us\n", strips);
  std::printf("  marker move, whole screen  %9.1f us   (%.1fx the strips)\n", whole, whole / strips);
  std::printf("  ruler tick, unchanged      %9.1f us\n", rulerAtRest);
  std::printf("  ruler tick, moving         %9.1f us   (%.1fx the unchanged tick)\n", rulerMoving,
              rulerMoving / rulerAtRest);
  zk::CloseOverlay(app);
  return 0;
}
