#include "overlay/screen_scale.h"

#include <cstdint>

#include "platform/twips.h"
#include "program/app.h"
#include "program/markers.h"

namespace zk {

namespace {

void ScaleEnds(ui::Line& line, double kx, double ky) {
  line.setX1(static_cast<float>(line.x1() * kx));
  line.setX2(static_cast<float>(line.x2() * kx));
  line.setY1(static_cast<float>(line.y1() * ky));
  line.setY2(static_cast<float>(line.y2() * ky));
}

// A stored point is a marker's corner, 300 twips before its centre; the
// centre is what lies on a pixel, so it is the centre that moves to the new
// twips, as a marker's point does. Multiplied before it is divided, so that
// a half comes out exact and rounds to even.
std::int32_t CornerAtNewScale(std::int32_t corner, double oldTwipsPerPixel, double twipsPerPixel) {
  const double centre = static_cast<double>(corner) + 300.0;
  return RoundHalfEven(centre * twipsPerPixel / oldTwipsPerPixel - 300.0);
}

void RescaleStoredPoint(std::int32_t& x, std::int32_t& y, double oldX, double oldY,
                        const ScreenMetrics& screen) {
  if (x == 0 && y == 0) return;
  x = CornerAtNewScale(x, oldX, screen.twipsPerPixelX);
  y = CornerAtNewScale(y, oldY, screen.twipsPerPixelY);
}

}  // namespace

void FollowScreenScale(App& app, double oldTwipsPerPixelX, double oldTwipsPerPixelY) {
  FrmScale& scale = app.frmScale;
  const ScreenMetrics screen = app.services.screen();
  const double kx = screen.twipsPerPixelX / oldTwipsPerPixelX;
  const double ky = screen.twipsPerPixelY / oldTwipsPerPixelY;
  scale.move(0, 0, PixelsToTwips(screen.widthPx, screen.twipsPerPixelX),
             PixelsToTwips(screen.heightPx, screen.twipsPerPixelY));
  scale.setTopmostInPlace();
  // A marker stays a 600-twip cross: only its point moves to the new twips.
  for (int i = 0; i < FrmScale::kMarkers; ++i) {
    const bool shown = MarkerShown(scale, i);
    const TwipPoint p = MarkerPoint(scale, i);
    PlaceMarker(scale, i, static_cast<float>(p.x * kx), static_cast<float>(p.y * ky));
    ShowMarker(scale, i, shown);
  }
  for (int n = 0; n < FrmScale::kGuideLines; ++n) ScaleEnds(scale.ln[n], kx, ky);
  ScaleEnds(scale.LineX, kx, ky);
  ScaleEnds(scale.LineY, kx, ky);
}

void KeepStoredPointsOnTheirPixels(App& app, double oldTwipsPerPixelX, double oldTwipsPerPixelY) {
  Settings& s = app.settings;
  const ScreenMetrics screen = app.services.screen();
  RescaleStoredPoint(s.temp1X, s.temp1Y, oldTwipsPerPixelX, oldTwipsPerPixelY, screen);
  RescaleStoredPoint(s.temp2X, s.temp2Y, oldTwipsPerPixelX, oldTwipsPerPixelY, screen);
}

}  // namespace zk
