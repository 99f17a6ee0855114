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
#include "measure/logical_pixels.h"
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

constexpr std::size_t kTwipRow = 0;
static_assert(std::string_view(kUnits[kTwipRow].label) == " [Twip]");
static_assert(std::string_view(kUnits[kPixelRow].label) == " [Pixel]");

// The note a reading in one row needs: Pixel is exact on every monitor,
// and only mm, Inch and Point are corrected.
const char* NoteIn(bool acrossDpi, bool acrossFactors, std::size_t row) {
  if (row == kPixelRow) return "";
  const bool corrected = row != kTwipRow && row < kPixelRow;
  return ReadingNote(NoteReference::FirstPoint, acrossDpi, acrossFactors && corrected);
}

std::optional<std::size_t> PreselectedRowOf(const App& app) {
  return PreselectedRow(app.settings.unitIndex, app.options.logicalPixels);
}

}  // namespace

DistanceRows DistanceRowsOf(const App& app, TwipPoint p0, TwipPoint p1, DistanceKind kind) {
  const Reading r = ReadingOf(app, p0, p1, kind);
  return {LengthRows(r.values, app.options.logicalPixels), r.values.pixel, r.acrossDpi, r.acrossFactors};
}

void MeasureDistance(App& app, DistanceKind kind) {
  const std::vector<TwipPoint> points{MarkerPoint(app.frmScale, 0), MarkerPoint(app.frmScale, 1)};
  DistanceRows r = DistanceRowsOf(app, points[0], points[1], kind);
  const std::optional<std::size_t> row = PreselectedRowOf(app);
  std::optional<std::string> chosen;
  if (row) chosen = r.entries[*row];
  // The window lists every unit, the corrected ones among them.
  PresentResults(
      app,
      ResultList(std::move(r.entries), ReadingNote(NoteReference::FirstPoint, r.acrossDpi, r.acrossFactors)),
      chosen, ResultSourceOf(app, HistoryKindOf(kind), points));
  if (!chosen) return;
  RecordResult(app, HistoryKindOf(kind), *chosen, points, NoteIn(r.acrossDpi, r.acrossFactors, *row));
}

std::string DistanceEntry(const App& app, TwipPoint p0, TwipPoint p1, DistanceKind kind) {
  const std::optional<std::size_t> row = PreselectedRowOf(app);
  if (!row) return {};
  const LengthValues values = ReadingOf(app, p0, p1, kind).values;
  return ResultEntry(RowValue(values, *row), RowLabel(*row));
}

std::string DistanceNote(const App& app, TwipPoint p0, TwipPoint p1) {
  const std::optional<std::size_t> row = PreselectedRowOf(app);
  if (!row) return {};
  const Reading r = ReadingOf(app, p0, p1, DistanceKind::Straight);
  return NoteIn(r.acrossDpi, r.acrossFactors, *row);
}

float UncorrectedStraightMillimetres(const App& app) {
  return ReadingOf(app, MarkerPoint(app.frmScale, 0), MarkerPoint(app.frmScale, 1), DistanceKind::Straight,
                   false)
      .values.mm;
}

std::string StraightMillimetresNote(const App& app) {
  constexpr std::size_t kMillimetreRow = 1;
  const Reading r =
      ReadingOf(app, MarkerPoint(app.frmScale, 0), MarkerPoint(app.frmScale, 1), DistanceKind::Straight);
  return NoteIn(r.acrossDpi, r.acrossFactors, kMillimetreRow);
}

void WireDistanceCommands(App& app) {
  app.frmMnu.mnuDistance2p.onClick = [&app] { MeasureDistance(app, DistanceKind::Straight); };
  app.frmMnu.mnuDistanceX.onClick = [&app] { MeasureDistance(app, DistanceKind::Horizontal); };
  app.frmMnu.mnuDistanceY.onClick = [&app] { MeasureDistance(app, DistanceKind::Vertical); };
}

}  // namespace zk
