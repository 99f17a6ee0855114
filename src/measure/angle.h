#pragma once

#include <optional>
#include <string>

namespace zk {

class App;
struct TwipPoint;
struct MeasuringTwips;

// The inclination of the line through two points, counter-clockwise from
// the horizontal with screen-up positive, above 0 and at most 180, the
// same for both orders of the points; nullopt when they coincide. The
// differences are taken in the measured monitor's twips.
std::optional<std::string> AngleEntry(TwipPoint p0, TwipPoint p1, const MeasuringTwips& twips);

// "2点間の角度を計測": the angle of markers 0 and 1 in the result window.
void MeasureAngle(App& app);

}  // namespace zk
