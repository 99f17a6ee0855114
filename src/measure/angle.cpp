#include "measure/angle.h"

#include <cmath>
#include <cstdint>
#include <vector>

#include "measure/format_result.h"
#include "measure/history.h"
#include "measure/history_window.h"
#include "measure/measuring_twips.h"
#include "measure/result_window.h"
#include "platform/twips.h"
#include "program/app.h"
#include "program/markers.h"

namespace zk {

namespace {

// Kept: pi to 14 decimals, not std::numbers::pi; the angles' last digits
// depend on it.
constexpr double kPi = 3.14159265358979;
constexpr const char* kDegreeLabel = " [度]";

float DegreesOfSlope(std::int32_t dx, std::int32_t dy) {
  const double ratio = std::fabs(static_cast<double>(dy)) / std::fabs(static_cast<double>(dx));
  return static_cast<float>(std::atan(ratio) * 180 / kPi);
}

}  // namespace

std::optional<std::string> AngleEntry(TwipPoint p0, TwipPoint p1, const MeasuringTwips& twips) {
  const std::int32_t dx = RoundHalfEven(static_cast<double>(p1.x - p0.x) * twips.x);
  const std::int32_t dy = RoundHalfEven(static_cast<double>(p0.y - p1.y) * twips.y);
  if (dx == 0 && dy == 0) return std::nullopt;
  // Rising to the right or falling to the left, 45 degrees included.
  const bool sameSign = (dx >= 1 && dy >= 1) || (dx < 0 && dy < 0);
  if (sameSign) return ResultEntry(DegreesOfSlope(dx, dy), kDegreeLabel);
  if (dx == 0) return ResultEntry(90, kDegreeLabel);
  // Falling to the right, rising to the left, or level: a level line is 180.
  const float a = DegreesOfSlope(dx, dy);
  return ResultEntry(static_cast<float>(180 - static_cast<double>(a)), kDegreeLabel);
}

void MeasureAngle(App& app) {
  const TwipPoint p0 = MarkerPoint(app.frmScale, 0);
  const TwipPoint p1 = MarkerPoint(app.frmScale, 1);
  const MeasuringTwips twips = MeasuringTwipsOf(app, {p0, p1}, p0);
  const std::optional<std::string> entry = AngleEntry(p0, p1, twips);
  if (!entry) return;
  const char* note = twips.acrossDpi ? kAcrossDpiNote : "";
  PresentResults(app, ResultList({*entry}, note), *entry, ResultSourceOf(app, ResultKind::Angle, {p0, p1}));
  RecordResult(app, ResultKind::Angle, *entry, {p0, p1}, note);
}

}  // namespace zk
