/*
 * Runs the gap trace and the live readout from one timer of the overlay. UpdateLiveAids starts or
 * stops that timer and redraws at once; LiveAidsTick then follows the pointer and sets the pace,
 * and a mouse move wakes a resting timer.
 */
#include "overlay/live_aids/live_aids.h"

#include "overlay/live_aids/drag_measure.h"
#include "overlay/live_aids/gap_trace.h"
#include "overlay/live_aids/live_readout.h"
#include "overlay/placement_aids/loupe.h"
#include "overlay/tools/ruler.h"
#include "program/app.h"

namespace zk {

namespace {

// Dragging to measure is left out: it does not need this timer.
bool Following(const App& app) {
  return (app.options.liveReadout || app.options.gapTrace) && app.frmScale.loaded() && app.frmScale.visible();
}

void Follow(App& app, PixelPoint pointer) {
  UpdateGapTrace(app, pointer);
  UpdateLiveReadout(app, pointer);
}

}  // namespace

void ToggleLiveReadout(App& app) {
  app.options.liveReadout = !app.options.liveReadout;
  // The loupe's strip grows or shrinks.
  UpdateLoupe(app);
  UpdateLiveAids(app);
}

void ToggleDragToMeasure(App& app) { app.options.dragToMeasure = !app.options.dragToMeasure; }

void ToggleGapTrace(App& app) {
  app.options.gapTrace = !app.options.gapTrace;
  UpdateLiveAids(app);
}

bool RunLiveAidKey(App& app, int keyCode) {
  switch (keyCode) {
    case kKeyLiveReadout:
      ToggleLiveReadout(app);
      return true;
    case kKeyGapTrace:
      ToggleGapTrace(app);
      return true;
    default:
      return false;
  }
}

void UpdateLiveAids(App& app) {
  ui::Timer& timer = app.frmScale.tmrLive;
  if (!Following(app)) {
    timer.setRunning(false);
    // Whatever showed goes; no pointer is needed for that.
    Follow(app, {});
    return;
  }
  const PixelPoint pointer = app.services.cursorPos();
  // A running timer is left alone, so that an update does not restart its pace.
  if (!timer.running()) StartPacedTimer(timer, app.liveAids.rest, pointer);
  Follow(app, pointer);
}

void RefreshLiveAids(App& app) {
  // Without this UpdateGapTrace would return early for an unchanged pixel, picture and tolerance,
  // and keep the old labels.
  app.liveAids.gapTraced = false;
  UpdateLiveAids(app);
}

void LiveAidsTick(App& app) {
  if (!Following(app)) {
    UpdateLiveAids(app);
    return;
  }
  const PixelPoint pointer = app.services.cursorPos();
  Follow(app, pointer);
  PaceTimer(app.frmScale.tmrLive, app.liveAids.rest, pointer);
}

void LiveAidsMouseMoved(App& app) {
  if (PacedTimerResting(app.frmScale.tmrLive)) LiveAidsTick(app);
}

void CloseLiveAids(App& app) {
  // Must come before the reset below: with the press already cleared, CancelPress would return
  // without releasing the mouse or hiding the drag line.
  CancelPress(app);
  app.frmScale.tmrLive.setRunning(false);
  app.liveAids = LiveAids{};
}

}  // namespace zk
