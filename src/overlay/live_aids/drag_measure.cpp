/*
 * Holds a left press back until its release shows whether it was a click or a drag. The state lies
 * in app.liveAids.press: HoldPress fills it and takes the mouse, DragMoved may turn it into a
 * drag, and ReleasePress and CancelPress both end it through LetGo.
 */
#include "overlay/live_aids/drag_measure.h"

#include <cstdlib>
#include <optional>

#include "overlay/live_aids/live_shapes.h"
#include "overlay/placement.h"
#include "overlay/placement_aids/placement_aids.h"
#include "program/app.h"
#include "program/markers.h"
#include "program/result_window_access.h"

namespace zk {

namespace {

bool PastDragDistance(const App& app, PixelPoint from, PixelPoint to) {
  const PixelPoint most = app.services.dragDistance();
  return std::abs(to.x - from.x) > most.x || std::abs(to.y - from.y) > most.y;
}

void ShowDragLine(App& app, PixelPoint to) {
  ShowLineBetween(app.frmScale.lnDrag, app.liveAids.press->from, to, PointColour(app), app.services.screen());
}

// The press is over: the mouse is the system's again.
HeldPress LetGo(App& app) {
  // Copied before the reset, which destroys the original the caller still needs.
  const HeldPress press = *app.liveAids.press;
  app.liveAids.press.reset();
  app.frmScale.lnDrag.setVisible(false);
  app.frmScale.captureMouse(false);
  return press;
}

}  // namespace

bool HoldPress(App& app, PixelPoint at, int shift) {
  const ScaleState& state = app.scaleState;
  if (!app.options.dragToMeasure || state.threePointMode != 0 || state.activeLine != 0 ||
      MarkerShown(app.frmScale, 2))
    return false;
  // As every press does, whatever it becomes.
  KeepResultWindowOnTop(app);
  // The raw pixel serves the distance test and a replayed click, the snapped one the drag's start.
  app.liveAids.press = HeldPress{at, SnappedClick(app, at, shift), shift, false};
  app.frmScale.captureMouse(true);
  return true;
}

void DragMoved(App& app, PixelPoint at) {
  std::optional<HeldPress>& press = app.liveAids.press;
  if (!press) return;
  // Once a drag, it stays one, even when the pointer comes back to its start.
  if (!press->dragging && !PastDragDistance(app, press->at, at)) return;
  press->dragging = true;
  ShowDragLine(app, at);
}

bool ReleasePress(App& app, PixelPoint at, int shift) {
  if (!app.liveAids.press) return false;
  const HeldPress press = LetGo(app);
  // Tested again here, as the button can come up far away before any move was reported.
  if (!press.dragging && !PastDragDistance(app, press.at, at)) {
    ScaleMouseDown(app, ui::kLeftButton, press.at, press.shift);
    return true;
  }
  if (ResultWindowOpen(app)) CloseResultWindow(app);
  const ScreenMetrics screen = app.services.screen();
  // The markers go first, since the menu item clicked next measures them.
  PlacePair(app, TwipsAt(press.from, screen), TwipsAt(SnappedClick(app, at, shift), screen));
  (shift & ui::kCtrlKey ? app.frmMnu.mnuDistanceRect : app.frmMnu.mnuDistance2p).click();
  return true;
}

bool CancelPress(App& app) {
  if (!app.liveAids.press) return false;
  LetGo(app);
  return true;
}

}  // namespace zk
