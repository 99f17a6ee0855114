#include "overlay/tools/stored_points.h"

#include <cstdint>

#include "overlay/screen_scale.h"
#include "platform/monitors.h"
#include "platform/twips.h"
#include "program/app.h"
#include "program/markers.h"

namespace zk {

namespace {

// Kept: a stored point is its marker's top-left corner (centre less 300
// twips on both axes), not its centre, as AppData.dat has always held it.
struct StoredPoint {
  std::int32_t& x;
  std::int32_t& y;
};

StoredPoint StoredPointOf(Settings& settings, int n) {
  if (n == 1) return {settings.temp1X, settings.temp1Y};
  return {settings.temp2X, settings.temp2Y};
}

// Formed wider than 32 bits: a stored point read from an edited file may
// lie near the int32 limits, and the marker is then placed off the screen.
float Offset(std::int64_t v, std::int64_t by) { return static_cast<float>(v + by); }

struct Corner {
  std::int64_t x;
  std::int64_t y;
};

// Where a stored corner's marker goes: on its own pixel while a monitor
// holds it, covered or not. Off every monitor (one unplugged since), the
// overlay of more than the primary puts it on the nearest covered pixel and
// says so with a beep; the primary's alone places it where it was stored.
Corner CornerToGoTo(App& app, std::int32_t x, std::int32_t y) {
  const Corner stored{x, y};
  if (app.options.screens == ScreenChoice::Primary) return stored;
  const ScreenMetrics screen = app.services.screen();
  const PixelPoint centre{TwipsToPixels(Offset(x, 300), screen.twipsPerPixelX),
                          TwipsToPixels(Offset(y, 300), screen.twipsPerPixelY)};
  if (MonitorAt(app.services.monitors(), centre)) return stored;
  app.services.beep();
  const PixelPoint near = NearestPixelIn(CoveredScreenNear(app, centre), centre);
  return {PixelsToTwips(near.x, screen.twipsPerPixelX) - 300,
          PixelsToTwips(near.y, screen.twipsPerPixelY) - 300};
}

}  // namespace

void StorePoint(App& app, int n) {
  FrmScale& scale = app.frmScale;
  const int i = n - 1;
  const StoredPoint p = StoredPointOf(app.settings, n);
  p.x = RoundHalfEven(scale.lx[i].x1());
  p.y = RoundHalfEven(scale.ly[i].y1());
  if (n == 2) ColourMarker(scale, i, PointColour(app));
}

void GoToStoredPoint(App& app, int n) {
  FrmScale& scale = app.frmScale;
  const int i = n - 1;
  const StoredPoint p = StoredPointOf(app.settings, n);
  const Corner c = CornerToGoTo(app, p.x, p.y);
  ui::Line& h = scale.lx[i];
  ui::Line& v = scale.ly[i];
  h.setX1(Offset(c.x, 0));
  h.setX2(Offset(c.x, 600));
  h.setY1(Offset(c.y, 300));
  h.setY2(Offset(c.y, 300));
  v.setY1(Offset(c.y, 0));
  v.setY2(Offset(c.y, 600));
  v.setX1(Offset(c.x, 300));
  v.setX2(Offset(c.x, 300));
  ShowMarker(scale, i, true);
  ColourMarker(scale, i, PointColour(app));
}

void ResetStoredPoints(App& app) {
  app.scaleState.pointSelected = 0;
  Settings& s = app.settings;
  s.temp1X = 0;
  s.temp1Y = 0;
  s.temp2X = 0;
  s.temp2Y = 0;
}

}  // namespace zk
