// Repaint cost of the overlay on the real Win32 backend, measured side by
// side in one run: a marker move repainting only the strips it left and now
// covers, against the same move repainting the whole screen; and the ruler
// tick writing an unchanged position (no paint at all) against a moving one.
#include <windows.h>

#include <cstdio>
#include <cstdlib>

#include "bench_overlay.h"
#include "bench_timing.h"
#include "program/markers.h"

namespace {

using zk::bench::MicrosecondsPerRound;

}  // namespace

int main(int argc, char** argv) {
  const int rounds = argc > 1 ? std::atoi(argv[1]) : 300;
  zk::bench::OverlayOnScreen overlay;
  zk::FrmScale& scale = overlay.scale;
  HWND hwnd = overlay.hwnd;
  zk::Services& services = overlay.services;
  overlay.settle();

  const auto moveMarker = [&](int i) { zk::PlaceMarker(scale, 0, 6000.0f + 15.0f * (i % 2), 6000.0f); };
  const double strips = MicrosecondsPerRound(rounds, [&](int i) {
    moveMarker(i);
    overlay.settle();
  });
  const double whole = MicrosecondsPerRound(rounds, [&](int i) {
    moveMarker(i);
    InvalidateRect(hwnd, nullptr, FALSE);
    overlay.settle();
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
  overlay.settle();
  const double rulerAtRest = MicrosecondsPerRound(rounds, [&](int) {
    placeRuler(9000, 6000);
    overlay.settle();
  });
  const double rulerMoving = MicrosecondsPerRound(rounds, [&](int i) {
    placeRuler(9000.0f + 15.0f * (i % 2), 6000.0f + 15.0f * (i % 2));
    overlay.settle();
  });

  std::printf("overlay repaint, %d rounds each, %dx%d pixels\n", rounds, services.screen().widthPx,
              services.screen().heightPx);
  std::printf("  marker move, strips only   %9.1f us\n", strips);
  std::printf("  marker move, whole screen  %9.1f us   (%.1fx the strips)\n", whole, whole / strips);
  std::printf("  ruler tick, unchanged      %9.1f us\n", rulerAtRest);
  std::printf("  ruler tick, moving         %9.1f us   (%.1fx the unchanged tick)\n", rulerMoving,
              rulerMoving / rulerAtRest);
  return 0;
}
