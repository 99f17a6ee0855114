#include "overlay/live_readout.h"

#include <optional>
#include <string>

#include "overlay/live_shapes.h"
#include "overlay/loupe_geometry.h"
#include "platform/twips.h"
#include "program/app.h"
#include "program/markers.h"

namespace zk {

namespace {

// From the pixel the readout is beside to its plate's corner: as far as the
// loupe keeps from the pointer, clear of the pointer's arrow and of a
// marker's bars.
constexpr int kGapTwips = 360;

struct Readout {
  std::string text;
  PixelPoint beside;
};

PixelPoint PixelOf(TwipPoint p, const ScreenMetrics& screen) {
  return {TwipsToPixels(p.x, screen.twipsPerPixelX), TwipsToPixels(p.y, screen.twipsPerPixelY)};
}

// The three lines from one point to another, or nothing when the unit has no entry.
std::optional<std::string> LinesBetween(App& app, TwipPoint from, TwipPoint to) {
  const auto& entry = app.requests.distanceEntry;
  std::string straight = entry(from, to, DistanceKind::Straight);
  if (straight.empty()) return std::nullopt;
  return straight + "\nΔX " + entry(from, to, DistanceKind::Horizontal) + "\nΔY " +
         entry(from, to, DistanceKind::Vertical);
}

std::optional<Readout> ReadoutNow(App& app, PixelPoint pointer) {
  const FrmScale& scale = app.frmScale;
  const ScaleState& state = app.scaleState;
  if (!app.options.liveReadout || !scale.visible() || state.threePointMode != 0) return std::nullopt;
  const ScreenMetrics screen = app.services.screen();
  const TwipPoint at = TwipsAt(pointer, screen);
  if (app.liveAids.press && app.liveAids.press->dragging) {
    const std::optional<std::string> lines = LinesBetween(app, TwipsAt(app.liveAids.press->from, screen), at);
    if (!lines) return std::nullopt;
    return Readout{*lines, pointer};
  }
  if (!MarkerShown(scale, 0)) return std::nullopt;
  const TwipPoint p0 = MarkerPoint(scale, 0);
  if (state.clickCount == 1) {
    const std::optional<std::string> lines = LinesBetween(app, p0, at);
    if (!lines) return std::nullopt;
    return Readout{*lines, pointer};
  }
  if (state.clickCount == 0 && MarkerShown(scale, 1)) {
    const TwipPoint p1 = MarkerPoint(scale, 1);
    std::string straight = app.requests.distanceEntry(p0, p1, DistanceKind::Straight);
    if (straight.empty()) return std::nullopt;
    return Readout{std::move(straight), PixelOf(p1, screen)};
  }
  return std::nullopt;
}

bool LoupeShows(const App& app) { return app.frmLoupe.loaded() && app.frmLoupe.visible(); }

void ShowOnOverlay(App& app, Readout readout) {
  const ScreenMetrics screen = app.services.screen();
  ui::TextShape& shape = app.frmScale.txtLive;
  const ui::TextExtent plate = PlateFor(app, shape, readout.text);
  const PixelPoint at =
      LoupePosition(readout.beside, plate.width, plate.height,
                    TwipsToPixels(kGapTwips, screen.twipsPerPixelX), screen.widthPx, screen.heightPx);
  ShowPlate(app, shape, std::move(readout.text), at, plate);
}

}  // namespace

int LiveReadoutStripTwips(const App& app) { return app.options.liveReadout ? FrmLoupe::kLiveStripTwips : 0; }

void UpdateLiveReadout(App& app, PixelPoint pointer) {
  // The popup menu is up: the readout stays as it was until it closes.
  if (app.placementAids.menuOpen) return;
  std::optional<Readout> readout = ReadoutNow(app, pointer);
  ui::TextShape& inLoupe = app.frmLoupe.txtLive;
  ui::TextShape& onOverlay = app.frmScale.txtLive;
  if (readout && LoupeShows(app)) {
    onOverlay.setVisible(false);
    inLoupe.setText(std::move(readout->text));
    inLoupe.setVisible(true);
    return;
  }
  inLoupe.setVisible(false);
  if (!readout) {
    onOverlay.setVisible(false);
    return;
  }
  ShowOnOverlay(app, std::move(*readout));
}

}  // namespace zk
