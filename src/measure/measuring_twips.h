#pragma once

#include <vector>

#include "platform/monitors.h"
#include "platform/services.h"
#include "program/markers.h"

namespace zk {

class App;

// How the screen twips of a measurement (the primary screen's factor) turn
// into the twips of the monitor it is measured on: 1440 / that monitor's
// DPI per pixel. On a monitor of the primary's DPI both factors are exactly
// 1, so every reading there stays what it was.
struct MeasuringTwips {
  double x = 1;  // the monitor's twips per screen twip, horizontally
  double y = 1;
  // The points lie on monitors of different DPI: the reference point's
  // monitor gave the factors, and the reading must say so.
  bool acrossDpi = false;
};

// The one rule every measurement reads its twips by: the points' monitor
// when they share one DPI, else the reference point's. A point on no
// monitor counts as on the nearest one.
MeasuringTwips MeasuringTwipsOf(const ScreenMetrics& screen, const MonitorList& monitors,
                                const std::vector<TwipPoint>& points, TwipPoint reference);
MeasuringTwips MeasuringTwipsOf(const App& app, const std::vector<TwipPoint>& points, TwipPoint reference);

// What the result window and the history add to a reading across DPI.
inline constexpr const char* kAcrossDpiNote = "※1点目の画面のDPIで換算";
inline constexpr const char* kAcrossDpiCentreNote = "※中心の画面のDPIで換算";

}  // namespace zk
