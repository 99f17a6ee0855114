#include "overlay/live_aids/gap_trace.h"

#include <optional>
#include <string>
#include <utility>

#include "overlay/live_aids/live_shapes.h"
#include "overlay/placement.h"
#include "overlay/placement_aids/snapping.h"
#include "overlay/screen_scale.h"
#include "platform/twips.h"
#include "program/app.h"
#include "program/markers.h"
#include "program/palette.h"

namespace zk {

namespace {

// Half a tick's length, 4 pixels at 96 dpi, and a label's distance from the
// lines, more than that: no label covers a tick.
constexpr int kTickTwips = 60;
constexpr int kLabelGapTwips = 90;
constexpr const char* kScreenEdgeNote = " 画面端";

// A click fixes a span only where it would place a pair of markers.
bool TakesClicks(const App& app) {
  const ScaleState& state = app.scaleState;
  return app.options.gapTrace && state.threePointMode == 0 && state.activeLine == 0 &&
         !MarkerShown(app.frmScale, 2) && app.placementAids.picture;
}

std::optional<GapSpans> TraceAt(const App& app, PixelPoint at) {
  return TraceGap(app.placementAids.picture->view(), at, app.options.snapTolerance);
}

struct Span {
  PixelPoint from, to;
  bool reachesScreenEdge;
};

Span RowSpan(const GapSpans& s, PixelPoint at) {
  return {{s.left.at, at.y}, {s.right.at, at.y}, s.left.screenEdge || s.right.screenEdge};
}

Span ColumnSpan(const GapSpans& s, PixelPoint at) {
  return {{at.x, s.top.at}, {at.x, s.bottom.at}, s.top.screenEdge || s.bottom.screenEdge};
}

// Named by its axis, as the live readout names ΔX and ΔY: the two labels
// lie side by side. Noted as the result of the click that fixes the span.
std::string LabelOf(App& app, const Span& span, DistanceKind kind, const ScreenMetrics& screen) {
  const TwipPoint from = TwipsAt(span.from, screen), to = TwipsAt(span.to, screen);
  std::string text = kind == DistanceKind::Horizontal ? "ΔX " : "ΔY ";
  text += app.requests.distanceEntry(from, to, kind);
  if (span.reachesScreenEdge) text += kScreenEdgeNote;
  return WithDistanceNote(app, std::move(text), from, to);
}

// Beside the crossing, out of the way of the spans and of the pointer's
// arrow (right of and below its pixel): the row's label above the row and
// the column's below it, both left of the column; right of the column where
// the screen ends on the left, and both above or both below the row where
// it ends at the bottom or the top.
void PlaceLabels(App& app, PixelPoint at, const Span& row, const Span& column, const ScreenMetrics& screen) {
  FrmScale& scale = app.frmScale;
  const int gap = TwipsToPixels(kLabelGapTwips, screen.twipsPerPixelX);
  const std::string rowText = LabelOf(app, row, DistanceKind::Horizontal, screen);
  const std::string columnText = LabelOf(app, column, DistanceKind::Vertical, screen);
  const ui::TextExtent rowPlate = PlateFor(app, scale.txtGapRow, rowText);
  const ui::TextExtent columnPlate = PlateFor(app, scale.txtGapColumn, columnText);
  // The labels keep within the covered screen they are on.
  const PixelRect area = CoveredScreenNear(app, at);
  const auto beside = [&](const ui::TextExtent& plate) {
    const int left = at.x - gap - plate.width;
    return left >= area.left ? left : at.x + gap + 1;
  };
  const int above = at.y - gap - rowPlate.height, below = at.y + gap + 1;
  PixelPoint rowAt{beside(rowPlate), above}, columnAt{beside(columnPlate), below};
  if (below + columnPlate.height > area.bottom) {
    columnAt.y = above - columnPlate.height;
  } else if (above < area.top) {
    rowAt.y = below + columnPlate.height;
  }
  ShowPlate(app, scale.txtGapRow, rowText, rowAt, rowPlate);
  ShowPlate(app, scale.txtGapColumn, columnText, columnAt, columnPlate);
}

void ShowSpans(App& app, PixelPoint at, const GapSpans& spans) {
  FrmScale& scale = app.frmScale;
  const ScreenMetrics screen = app.services.screen();
  const ui::Colour colour = OverlayColour(app.settings.rulerColour);
  const Span row = RowSpan(spans, at), column = ColumnSpan(spans, at);
  ShowLineBetween(scale.lnGapRow, row.from, row.to, colour, screen);
  ShowLineBetween(scale.lnGapColumn, column.from, column.to, colour, screen);
  const int tx = TwipsToPixels(kTickTwips, screen.twipsPerPixelX);
  const int ty = TwipsToPixels(kTickTwips, screen.twipsPerPixelY);
  const PixelPoint ends[FrmScale::kGapEnds] = {row.from, row.to, column.from, column.to};
  for (int i = 0; i < FrmScale::kGapEnds; ++i) {
    const PixelPoint e = ends[i];
    // Across the span: upright at the row's ends, level at the column's.
    if (i < 2)
      ShowLineBetween(scale.lnGapEnd[i], {e.x, e.y - ty}, {e.x, e.y + ty}, colour, screen);
    else
      ShowLineBetween(scale.lnGapEnd[i], {e.x - tx, e.y}, {e.x + tx, e.y}, colour, screen);
  }
  PlaceLabels(app, at, row, column, screen);
}

}  // namespace

void HideGapTrace(App& app) {
  FrmScale& scale = app.frmScale;
  app.liveAids.gapTraced = false;
  scale.lnGapRow.setVisible(false);
  scale.lnGapColumn.setVisible(false);
  for (int i = 0; i < FrmScale::kGapEnds; ++i) scale.lnGapEnd[i].setVisible(false);
  scale.txtGapRow.setVisible(false);
  scale.txtGapColumn.setVisible(false);
}

void UpdateGapTrace(App& app, PixelPoint pointer) {
  // The popup menu is up: the spans stay as they were until it closes.
  if (app.placementAids.menuOpen) return;
  if (!TakesClicks(app) || !app.frmScale.visible()) {
    HideGapTrace(app);
    return;
  }
  LiveAids& aids = app.liveAids;
  const std::shared_ptr<const Picture>& picture = app.placementAids.picture;
  if (aids.gapTraced && aids.gapFrom == pointer && aids.gapTolerance == app.options.snapTolerance &&
      aids.gapPicture.lock() == picture)
    return;
  const std::optional<GapSpans> spans = TraceAt(app, pointer);
  if (!spans) {
    HideGapTrace(app);
    return;
  }
  aids.gapTraced = true;
  aids.gapFrom = pointer;
  aids.gapTolerance = app.options.snapTolerance;
  aids.gapPicture = picture;
  ShowSpans(app, pointer, *spans);
}

bool FixGapSpan(App& app, PixelPoint at, int shift) {
  if (!TakesClicks(app)) return false;
  const std::optional<GapSpans> spans = TraceAt(app, at);
  if (!spans) return false;
  const ScreenMetrics screen = app.services.screen();
  const bool column = (shift & ui::kShiftKey) != 0;
  const Span span = column ? ColumnSpan(*spans, at) : RowSpan(*spans, at);
  PlacePair(app, TwipsAt(span.from, screen), TwipsAt(span.to, screen));
  (column ? app.frmMnu.mnuDistanceY : app.frmMnu.mnuDistanceX).click();
  return true;
}

}  // namespace zk
