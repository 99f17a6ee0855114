#pragma once

#include <vector>

#include "platform/monitors.h"
#include "platform/services.h"
#include "program/markers.h"
#include "program/monitor_factors.h"

namespace zk {

class App;

// The calibration factor a measurement's mm, Inch and Point are read with.
struct MeasuringFactor {
  double factor = 1;
  // The points lie on monitors of different factors: the reference point's
  // monitor gave it, and the reading must say so.
  bool acrossFactors = false;
};

// The factor of one monitor: its own, else the calibration box's.
double FactorOfMonitor(const Monitor& monitor, const MonitorFactors& own, double boxFactor);

// The rule beside MeasuringTwipsOf, over the same monitors: the points'
// factor when they share one, else the reference point's monitor's. A point
// on no monitor counts as on the nearest one. The monitors are described
// ones (their keys name their factors).
MeasuringFactor MeasuringFactorOf(const ScreenMetrics& screen, const MonitorList& monitors,
                                  const MonitorFactors& own, double boxFactor,
                                  const std::vector<TwipPoint>& points, TwipPoint reference);
// With the program's factors: no monitor of its own factor asks the system
// nothing and reads with the box's.
MeasuringFactor MeasuringFactorOf(const App& app, const std::vector<TwipPoint>& points, TwipPoint reference);

}  // namespace zk
