#include "overlay/live_aids/live_readout.h"

#include <optional>
#include <string>
#include <utility>

#include "overlay/live_aids/live_shapes.h"
#include "overlay/placement_aids/loupe_geometry.h"
#include "overlay/screen_scale.h"
#include "platform/twips.h"
#include "program/app.h"
#include "program/markers.h"

namespace zk {

namespace {

// From the pixel the readout is beside to its plate's corner: as far as the
// loupe keeps from the pointer, clear of the pointer's arrow and of a
// marker's bars.
constexpr int kGapTwips = 360;

// Nothing to show: no text.
struct Readout {
  std::string text;
  PixelPoint beside;
};

// The straight distance, then ΔX and ΔY when `along` is set; "" when the
// unit has no entry.
std::string LinesBetween(App& app, TwipPoint from, TwipPoint to, bool along) {
  const auto& entry = app.requests.distanceEntry;
  std::string lines = entry(from, to, DistanceKind::Straight);
  if (!lines.empty() && along) {
    lines += "\nΔX ";
    lines += entry(from, to, DistanceKind::Horizontal);
    lines += "\nΔY ";
    lines += entry(from, to, DistanceKind::Vertical);
  }
  return WithDistanceNote(app, std::move(lines), from, to);
}

// From where a drag started, or from marker 0 while it waits for marker 1.
std::optional<TwipPoint> FollowedFrom(const App& app, const ScreenMetrics& screen) {
  const std::optional<HeldPress>& press = app.liveAids.press;
  if (press && press->dragging) return TwipsAt(press->from, screen);
  if (MarkerShown(app.frmScale, 0) && app.scaleState.clickCount == 1) return MarkerPoint(app.frmScale, 0);
  return std::nullopt;
}

Readout ReadoutNow(App& app, PixelPoint pointer) {
  const FrmScale& scale = app.frmScale;
  if (!app.options.liveReadout || !scale.visible() || app.scaleState.threePointMode != 0) return {};
  const ScreenMetrics screen = app.services.screen();
  if (const std::optional<TwipPoint> from = FollowedFrom(app, screen))
    return {LinesBetween(app, *from, TwipsAt(pointer, screen), true), pointer};
  // The pair is placed: its distance until the next click.
  if (!MarkerShown(scale, 0) || !MarkerShown(scale, 1) || app.scaleState.clickCount != 0) return {};
  const TwipPoint p1 = MarkerPoint(scale, 1);
  return {LinesBetween(app, MarkerPoint(scale, 0), p1, false), ScreenPixelOf(screen, p1)};
}

bool LoupeShows(const App& app) { return app.frmLoupe.loaded() && app.frmLoupe.visible(); }

void ShowOnOverlay(App& app, Readout readout) {
  const ScreenMetrics screen = app.services.screen();
  ui::TextShape& shape = app.frmScale.txtLive;
  const ui::TextExtent plate = PlateFor(app, shape, readout.text);
  // Flipped at the edges of the covered screen it is beside.
  const PixelPoint at =
      LoupePosition(readout.beside, plate.width, plate.height,
                    TwipsToPixels(kGapTwips, screen.twipsPerPixelX), CoveredScreenNear(app, readout.beside));
  ShowPlate(app, shape, std::move(readout.text), at, plate);
}

}  // namespace

int LiveReadoutStripTwips(const App& app) { return app.options.liveReadout ? FrmLoupe::kLiveStripTwips : 0; }

void UpdateLiveReadout(App& app, PixelPoint pointer) {
  // The popup menu is up: the readout stays as it was until it closes.
  if (app.placementAids.menuOpen) return;
  Readout readout = ReadoutNow(app, pointer);
  ui::TextShape& inLoupe = app.frmLoupe.txtLive;
  ui::TextShape& onOverlay = app.frmScale.txtLive;
  const bool shows = !readout.text.empty();
  if (shows && LoupeShows(app)) {
    onOverlay.setVisible(false);
    inLoupe.setText(std::move(readout.text));
    inLoupe.setVisible(true);
    return;
  }
  inLoupe.setVisible(false);
  if (!shows) {
    onOverlay.setVisible(false);
    return;
  }
  ShowOnOverlay(app, std::move(readout));
}

}  // namespace zk
