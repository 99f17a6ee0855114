#include "measure/distance.h"

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "measure/convert_length.h"
#include "measure/format_result.h"
#include "measure/history_window.h"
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

Length MeasuredLength(TwipPoint p0, TwipPoint p1, DistanceKind kind) {
  const float dx = static_cast<float>(std::fabs(static_cast<double>(p0.x) - p1.x));
  const float dy = static_cast<float>(std::fabs(static_cast<double>(p0.y) - p1.y));
  switch (kind) {
    case DistanceKind::Horizontal:
      return {dx, Axis::Horizontal};
    case DistanceKind::Vertical:
      return {dy, Axis::Vertical};
    case DistanceKind::Straight:
      break;
  }
  const double sx = dx;
  const double sy = dy;
  return {static_cast<float>(std::sqrt(sx * sx + sy * sy)), Axis::Horizontal};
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

Length MeasuredLength(const App& app, DistanceKind kind) {
  return MeasuredLength(MarkerPoint(app.frmScale, 0), MarkerPoint(app.frmScale, 1), kind);
}

LengthValues ValuesOf(const App& app, const Length& length) {
  return ConvertLength(length.twips, length.axis, app.settings.hoseiFactor, app.services.screen());
}

// The entry of unit i (an index of kUnits).
std::string EntryIn(const LengthValues& v, size_t i) {
  const float byUnit[] = {v.twip, v.mm, v.inch, v.point, v.pixel};
  return ResultEntry(byUnit[i], kUnits[i].label);
}

}  // namespace

void MeasureDistance(App& app, DistanceKind kind) {
  const LengthValues v = ValuesOf(app, MeasuredLength(app, kind));
  std::vector<std::string> entries;
  for (size_t i = 0; i < kUnits.size(); ++i) entries.push_back(EntryIn(v, i));
  std::optional<std::string> chosen;
  if (app.settings.unitIndex < kUnits.size()) chosen = entries[app.settings.unitIndex];
  entries.emplace_back(kNoSelectionEntry);
  PresentResults(app, entries, chosen);
  if (chosen)
    RecordResult(app, HistoryKindOf(kind), *chosen,
                 {MarkerPoint(app.frmScale, 0), MarkerPoint(app.frmScale, 1)});
}

std::string DistanceEntry(const App& app, TwipPoint p0, TwipPoint p1, DistanceKind kind) {
  if (app.settings.unitIndex >= kUnits.size()) return {};
  return EntryIn(ValuesOf(app, MeasuredLength(p0, p1, kind)), app.settings.unitIndex);
}

float UncorrectedStraightMillimetres(const App& app) {
  const Length length = MeasuredLength(app, DistanceKind::Straight);
  return ConvertLength(length.twips, length.axis, 1.0, app.services.screen()).mm;
}

void WireDistanceCommands(App& app) {
  app.frmMnu.mnuDistance2p.onClick = [&app] { MeasureDistance(app, DistanceKind::Straight); };
  app.frmMnu.mnuDistanceX.onClick = [&app] { MeasureDistance(app, DistanceKind::Horizontal); };
  app.frmMnu.mnuDistanceY.onClick = [&app] { MeasureDistance(app, DistanceKind::Vertical); };
}

}  // namespace zk
