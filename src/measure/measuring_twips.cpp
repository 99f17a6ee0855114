#include "measure/measuring_twips.h"

#include "program/app.h"

namespace zk {

namespace {

// Works out the ratio that turns screen twips into twips of the measured monitor. The points vote
// first: if they agree on DPI their monitor is used, even when the reference lies elsewhere, and
// otherwise the reference's monitor decides.
const Monitor* MonitorOf(const ScreenMetrics& screen, const MonitorList& monitors, TwipPoint p) {
  return NearestMonitor(monitors, ScreenPixelOf(screen, p));
}

bool SameDpi(const Monitor& a, const Monitor& b) { return TwipsPerPixelOf(a) == TwipsPerPixelOf(b); }

}  // namespace

MeasuringTwips MeasuringTwipsOf(const ScreenMetrics& screen, const MonitorList& monitors,
                                const std::vector<TwipPoint>& points, TwipPoint reference) {
  MeasuringTwips twips;
  const Monitor* primary = PrimaryMonitor(monitors);
  const Monitor* measured = MonitorOf(screen, monitors, reference);
  // Without a primary or a measured monitor the factors stay at 1.
  if (!primary || !measured) return twips;
  const Monitor* shared = nullptr;
  for (const TwipPoint& p : points) {
    const Monitor* m = MonitorOf(screen, monitors, p);
    if (!shared) {
      shared = m;
    } else if (!SameDpi(*shared, *m)) {
      twips.acrossDpi = true;
    }
  }
  if (shared && !twips.acrossDpi) measured = shared;
  // The screen twips themselves: no factor that could move a last digit.
  if (SameDpi(*measured, *primary)) return twips;
  // With 15 screen twips per pixel and a measured monitor at 144 DPI, 1440 / 144 = 10, so both
  // factors are 10 / 15, about 0.667.
  const double perPixel = TwipsPerPixelOf(*measured);
  twips.x = perPixel / screen.twipsPerPixelX;
  twips.y = perPixel / screen.twipsPerPixelY;
  return twips;
}

MeasuringTwips MeasuringTwipsOf(const App& app, const std::vector<TwipPoint>& points, TwipPoint reference) {
  return MeasuringTwipsOf(app.services.screen(), app.services.monitors(), points, reference);
}

}  // namespace zk
