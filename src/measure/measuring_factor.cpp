#include "measure/measuring_factor.h"

#include "program/app.h"

namespace zk {

// Chooses the calibration factor for a measurement from the monitors its points lie on. Each point
// is mapped to its nearest monitor, whose own factor applies if it has a key, an entry and a
// readable value; otherwise the box's factor does.
double FactorOfMonitor(const Monitor& monitor, const MonitorFactors& own, double boxFactor) {
  if (monitor.key.empty()) return boxFactor;
  const std::string* text = own.find(monitor.key);
  if (!text) return boxFactor;
  return MonitorFactorValue(*text).value_or(boxFactor);
}

MeasuringFactor MeasuringFactorOf(const ScreenMetrics& screen, const MonitorList& monitors,
                                  const MonitorFactors& own, double boxFactor,
                                  const std::vector<TwipPoint>& points, TwipPoint reference) {
  const auto factorAt = [&](TwipPoint p) {
    const Monitor* m = NearestMonitor(monitors, ScreenPixelOf(screen, p));
    return m ? FactorOfMonitor(*m, own, boxFactor) : boxFactor;
  };
  MeasuringFactor measuring{boxFactor, false};
  bool first = true;
  for (const TwipPoint& p : points) {
    const double f = factorAt(p);
    // Later points are compared exactly with the first: 1.0, 1.0 and 1.05 set acrossFactors, and
    // the reference point's factor then replaces the first one. With no points the box's factor
    // stands.
    if (first) {
      measuring.factor = f;
      first = false;
    } else if (f != measuring.factor) {
      measuring.acrossFactors = true;
    }
  }
  if (measuring.acrossFactors) measuring.factor = factorAt(reference);
  return measuring;
}

MeasuringFactor MeasuringFactorOf(const App& app, const std::vector<TwipPoint>& points, TwipPoint reference) {
  const MonitorFactors& own = app.options.monitorFactors;
  // Returns before the monitors are described, as no lookup could find a factor.
  if (own.empty()) return {app.settings.hoseiFactor, false};
  return MeasuringFactorOf(app.services.screen(), DescribedMonitors(app), own, app.settings.hoseiFactor,
                           points, reference);
}

}  // namespace zk
