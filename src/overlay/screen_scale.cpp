#include "overlay/screen_scale.h"

#include <cstdint>

#include "overlay/overlay_extent.h"
#include "platform/monitors.h"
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

std::vector<PixelRect> OrPrimary(std::vector<PixelRect> covered, const ScreenMetrics& screen) {
  if (covered.empty()) covered.push_back(PrimaryScreenMonitor(screen).bounds);
  return covered;
}

// Moved and raised over the bounds of what it covers.
void PlaceOverCoveredScreens(App& app) {
  FrmScale& scale = app.frmScale;
  const ScreenMetrics screen = app.services.screen();
  const PixelRect b = BoundsOf(app.overlayScreens.covered);
  scale.move(PixelsToTwips(b.left, screen.twipsPerPixelX), PixelsToTwips(b.top, screen.twipsPerPixelY),
             PixelsToTwips(b.right - b.left, screen.twipsPerPixelX),
             PixelsToTwips(b.bottom - b.top, screen.twipsPerPixelY));
  scale.setTopmostInPlace();
}

}  // namespace

void CoverScreens(App& app, const std::vector<PixelRect>& covered) {
  FrmScale& scale = app.frmScale;
  app.overlayScreens.covered = OrPrimary(covered, app.services.screen());
  PlaceOverCoveredScreens(app);
  const PixelRect b = BoundsOf(app.overlayScreens.covered);
  scale.setOrigin({b.left, b.top});
  if (FillsBounds(app.overlayScreens.covered)) {
    scale.clearWindowRegion();
    return;
  }
  // No pixel outside every monitor is painted or takes a click.
  std::vector<PixelRect> parts;
  for (const PixelRect& r : app.overlayScreens.covered)
    parts.push_back({r.left - b.left, r.top - b.top, r.right - b.left, r.bottom - b.top});
  scale.setWindowRegion(ui::WindowRegion::Of(parts));
}

std::vector<PixelRect> ChosenScreens(App& app) {
  return CoveredScreens(app.services.monitors(), app.options.screens, app.services.cursorPos());
}

std::vector<PixelRect> ChosenScreensAfterChange(App& app) {
  return CoveredScreensAfterChange(app.services.monitors(), app.options.screens, app.overlayScreens.covered,
                                   app.services.cursorPos());
}

PixelRect CoveredScreenNear(const App& app, PixelPoint p) {
  MonitorList covered;
  for (const PixelRect& r : app.overlayScreens.covered) covered.push_back(Monitor{r, r});
  const Monitor* near = NearestMonitor(covered, p);
  return near ? near->bounds : PrimaryScreenMonitor(app.services.screen()).bounds;
}

void FollowScreenScale(App& app, double oldTwipsPerPixelX, double oldTwipsPerPixelY) {
  FrmScale& scale = app.frmScale;
  const ScreenMetrics screen = app.services.screen();
  const double kx = screen.twipsPerPixelX / oldTwipsPerPixelX;
  const double ky = screen.twipsPerPixelY / oldTwipsPerPixelY;
  // The screens keep their pixels; their twips are new.
  PlaceOverCoveredScreens(app);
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
