#pragma once

#include "program/markers.h"

namespace zk {

class App;
struct MeasuringTwips;

// The circle through three points, found as the crossing of the
// perpendicular bisectors of the chords P0P1 and P1P2.
struct CircleFit {
  enum class Outcome { PointsCoincide, PointsInLine, Found };
  Outcome outcome = Outcome::PointsCoincide;
  TwipPoint centre;
  float radiusMm = 0;  // at 60 twips per millimetre, times the calibration factor
};

// Angles go through the single-precision pi, the tangent in double: the
// centre's y may differ from the exact value in its last bits.
CircleFit FitCircle(TwipPoint p0, TwipPoint p1, TwipPoint p2, double hoseiFactor);

// The radius from the centre to a point of the circle, its differences in
// the measured monitor's twips.
float CircleRadiusMm(TwipPoint centre, TwipPoint onCircle, double hoseiFactor, const MeasuringTwips& twips);
// The same radius in logical pixels, uncorrected.
float CircleRadiusDip(TwipPoint centre, TwipPoint onCircle, const MeasuringTwips& twips);

// "円、円弧の中心と半径を求める": marks the centre with marker 3 (also off
// the screen) and shows the radius in mm, whatever the unit setting (and
// in DIP after it when logical pixels are listed).
void MeasureCircle(App& app);

}  // namespace zk
