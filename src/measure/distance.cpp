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
#include "measure/measuring_factor.h"
#include "measure/measuring_twips.h"
#include "measure/reading_notes.h"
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
  bool acrossFactors = false;
};

// Pixel counts the screen's own pixels; the other units take the monitor's
// twips, and mm, Inch and Point its factor (none: uncorrected).
Reading ReadingOf(const App& app, TwipPoint p0, TwipPoint p1, DistanceKind kind, bool corrected = true) {
  const ScreenMetrics screen = app.services.screen();
  const MeasuringTwips twips = MeasuringTwipsOf(app, {p0, p1}, p0);
  const MeasuringFactor factor =
      corrected ? MeasuringFactorOf(app, {p0, p1}, p0) : MeasuringFactor{1.0, false};
  const Length onMonitor = MeasuredLength(p0, p1, kind, twips);
  const Length onScreen = MeasuredLength(p0, p1, kind, {});
  Reading r{ConvertLength(onMonitor.twips, onMonitor.axis, factor.factor, screen), twips.acrossDpi,
            factor.acrossFactors};
  r.values.pixel = ConvertLength(onScreen.twips, onScreen.axis, factor.factor, screen).pixel;
  return r;
}

constexpr std::size_t kTwipUnit = 0;
constexpr std::size_t kPixelUnit = 4;
static_assert(std::string_view(kUnits[kTwipUnit].label) == " [Twip]");
static_assert(std::string_view(kUnits[kPixelUnit].label) == " [Pixel]");

// The note a reading in one unit needs: Pixel is exact on every monitor,
// and Twip is never corrected.
const char* NoteIn(bool acrossDpi, bool acrossFactors, std::size_t unit) {
  if (unit >= kUnits.size() || unit == kPixelUnit) return "";
  return ReadingNote(NoteReference::FirstPoint, acrossDpi, acrossFactors && unit != kTwipUnit);
}

// The entry of unit i (an index of kUnits).
std::string EntryIn(const LengthValues& v, size_t i) {
  const float byUnit[] = {v.twip, v.mm, v.inch, v.point, v.pixel};
  return ResultEntry(byUnit[i], kUnits[i].label);
}

}  // namespace

DistanceRows DistanceRowsOf(const App& app, TwipPoint p0, TwipPoint p1, DistanceKind kind) {
  const Reading r = ReadingOf(app, p0, p1, kind);
  DistanceRows rows{{}, r.values.pixel, r.acrossDpi, r.acrossFactors};
  for (size_t i = 0; i < kUnits.size(); ++i) rows.entries.push_back(EntryIn(r.values, i));
  return rows;
}

void MeasureDistance(App& app, DistanceKind kind) {
  DistanceRows r = DistanceRowsOf(app, MarkerPoint(app.frmScale, 0), MarkerPoint(app.frmScale, 1), kind);
  std::optional<std::string> chosen;
  if (app.settings.unitIndex < kUnits.size()) chosen = r.entries[app.settings.unitIndex];
  // The window lists every unit, the corrected ones among them.
  PresentResults(
      app,
      ResultList(std::move(r.entries), ReadingNote(NoteReference::FirstPoint, r.acrossDpi, r.acrossFactors)),
      chosen);
  if (!chosen) return;
  RecordResult(app, HistoryKindOf(kind), *chosen,
               {MarkerPoint(app.frmScale, 0), MarkerPoint(app.frmScale, 1)},
               NoteIn(r.acrossDpi, r.acrossFactors, app.settings.unitIndex));
}

std::string DistanceEntry(const App& app, TwipPoint p0, TwipPoint p1, DistanceKind kind) {
  if (app.settings.unitIndex >= kUnits.size()) return {};
  return EntryIn(ReadingOf(app, p0, p1, kind).values, app.settings.unitIndex);
}

std::string DistanceNote(const App& app, TwipPoint p0, TwipPoint p1) {
  if (app.settings.unitIndex >= kUnits.size() || app.settings.unitIndex == kPixelUnit) return {};
  const Reading r = ReadingOf(app, p0, p1, DistanceKind::Straight);
  return NoteIn(r.acrossDpi, r.acrossFactors, app.settings.unitIndex);
}

float UncorrectedStraightMillimetres(const App& app) {
  return ReadingOf(app, MarkerPoint(app.frmScale, 0), MarkerPoint(app.frmScale, 1), DistanceKind::Straight,
                   false)
      .values.mm;
}

std::string StraightMillimetresNote(const App& app) {
  constexpr std::size_t kMillimetreUnit = 1;
  const Reading r =
      ReadingOf(app, MarkerPoint(app.frmScale, 0), MarkerPoint(app.frmScale, 1), DistanceKind::Straight);
  return NoteIn(r.acrossDpi, r.acrossFactors, kMillimetreUnit);
}

void WireDistanceCommands(App& app) {
  app.frmMnu.mnuDistance2p.onClick = [&app] { MeasureDistance(app, DistanceKind::Straight); };
  app.frmMnu.mnuDistanceX.onClick = [&app] { MeasureDistance(app, DistanceKind::Horizontal); };
  app.frmMnu.mnuDistanceY.onClick = [&app] { MeasureDistance(app, DistanceKind::Vertical); };
}

}  // namespace zk
