#include "measure/distance.h"

#include <cmath>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "measure/convert_length.h"
#include "measure/format_result.h"
#include "measure/history_window.h"
#include "measure/measuring_twips.h"
#include "measure/result_window.h"
#include "program/app.h"
#include "program/markers.h"
#include "program/palette.h"

namespace zk {

namespace {

struct Length {
  float twips = 0;
  Axis axis = Axis::Horizontal;
};

// Each difference in screen twips, then in the measured monitor's.
Length MeasuredLength(TwipPoint p0, TwipPoint p1, DistanceKind kind, const MeasuringTwips& twips) {
  const float sx = static_cast<float>(std::fabs(static_cast<double>(p0.x) - p1.x));
  const float sy = static_cast<float>(std::fabs(static_cast<double>(p0.y) - p1.y));
  const float dx = static_cast<float>(sx * twips.x);
  const float dy = static_cast<float>(sy * twips.y);
  switch (kind) {
    case DistanceKind::Horizontal:
      return {dx, Axis::Horizontal};
    case DistanceKind::Vertical:
      return {dy, Axis::Vertical};
    case DistanceKind::Straight:
      break;
  }
  const double tx = dx;
  const double ty = dy;
  return {static_cast<float>(std::sqrt(tx * tx + ty * ty)), Axis::Horizontal};
}

ResultKind HistoryKindOf(DistanceKind kind) {
  switch (kind) {
    case DistanceKind::Horizontal:
      return ResultKind::DistanceX;
    case DistanceKind::Vertical:
      return ResultKind::DistanceY;
    case DistanceKind::Straight:
      break;
  }
  return ResultKind::Distance2p;
}

struct Reading {
  LengthValues values;
  bool acrossDpi = false;
};

// Pixel counts the screen's own pixels; the other units take the monitor's twips.
Reading ReadingOf(const App& app, TwipPoint p0, TwipPoint p1, DistanceKind kind, double hoseiFactor) {
  const ScreenMetrics screen = app.services.screen();
  const MeasuringTwips twips = MeasuringTwipsOf(app, {p0, p1}, p0);
  const Length onMonitor = MeasuredLength(p0, p1, kind, twips);
  const Length onScreen = MeasuredLength(p0, p1, kind, {});
  Reading r{ConvertLength(onMonitor.twips, onMonitor.axis, hoseiFactor, screen), twips.acrossDpi};
  r.values.pixel = ConvertLength(onScreen.twips, onScreen.axis, hoseiFactor, screen).pixel;
  return r;
}

constexpr std::size_t kPixelUnit = 4;
static_assert(std::string_view(kUnits[kPixelUnit].label) == " [Pixel]");

// The entry of unit i (an index of kUnits).
std::string EntryIn(const LengthValues& v, size_t i) {
  const float byUnit[] = {v.twip, v.mm, v.inch, v.point, v.pixel};
  return ResultEntry(byUnit[i], kUnits[i].label);
}

}  // namespace

DistanceRows DistanceRowsOf(const App& app, TwipPoint p0, TwipPoint p1, DistanceKind kind) {
  const Reading r = ReadingOf(app, p0, p1, kind, app.settings.hoseiFactor);
  DistanceRows rows{{}, r.values.pixel, r.acrossDpi};
  for (size_t i = 0; i < kUnits.size(); ++i) rows.entries.push_back(EntryIn(r.values, i));
  return rows;
}

void MeasureDistance(App& app, DistanceKind kind) {
  DistanceRows r = DistanceRowsOf(app, MarkerPoint(app.frmScale, 0), MarkerPoint(app.frmScale, 1), kind);
  std::optional<std::string> chosen;
  if (app.settings.unitIndex < kUnits.size()) chosen = r.entries[app.settings.unitIndex];
  PresentResults(app, ResultList(std::move(r.entries), r.acrossDpi ? kAcrossDpiNote : ""), chosen);
  if (!chosen) return;
  // A Pixel reading is exact on every monitor.
  const bool noted = r.acrossDpi && app.settings.unitIndex != kPixelUnit;
  RecordResult(app, HistoryKindOf(kind), *chosen,
               {MarkerPoint(app.frmScale, 0), MarkerPoint(app.frmScale, 1)}, noted ? kAcrossDpiNote : "");
}

std::string DistanceEntry(const App& app, TwipPoint p0, TwipPoint p1, DistanceKind kind) {
  if (app.settings.unitIndex >= kUnits.size()) return {};
  return EntryIn(ReadingOf(app, p0, p1, kind, app.settings.hoseiFactor).values, app.settings.unitIndex);
}

std::string DistanceNote(const App& app, TwipPoint p0, TwipPoint p1) {
  if (app.settings.unitIndex >= kUnits.size() || app.settings.unitIndex == kPixelUnit) return {};
  return MeasuringTwipsOf(app, {p0, p1}, p0).acrossDpi ? kAcrossDpiNote : "";
}

float UncorrectedStraightMillimetres(const App& app) {
  return ReadingOf(app, MarkerPoint(app.frmScale, 0), MarkerPoint(app.frmScale, 1), DistanceKind::Straight,
                   1.0)
      .values.mm;
}

void WireDistanceCommands(App& app) {
  app.frmMnu.mnuDistance2p.onClick = [&app] { MeasureDistance(app, DistanceKind::Straight); };
  app.frmMnu.mnuDistanceX.onClick = [&app] { MeasureDistance(app, DistanceKind::Horizontal); };
  app.frmMnu.mnuDistanceY.onClick = [&app] { MeasureDistance(app, DistanceKind::Vertical); };
}

}  // namespace zk
