#include "overlay/overlay.h"

#include <charconv>
#include <string>
#include <vector>

#include "overlay/clear_overlay.h"
#include "overlay/kept_measurements/kept_measurements.h"
#include "overlay/kept_measurements/picture_export.h"
#include "overlay/live_aids/drag_measure.h"
#include "overlay/live_aids/live_aids.h"
#include "overlay/placement.h"
#include "overlay/placement_aids/loupe.h"
#include "overlay/placement_aids/placement_aids.h"
#include "overlay/screen_scale.h"
#include "overlay/tools/guide_lines.h"
#include "overlay/tools/nudge.h"
#include "overlay/tools/ruler.h"
#include "overlay/tools/stored_points.h"
#include "platform/twips.h"
#include "program/app.h"
#include "program/markers.h"
#include "program/palette.h"
#include "program/result_window_access.h"

namespace zk {

namespace {

// The calibration box holds digits and one "." once it has passed its
// check; the point is a point whatever the locale. Text that is not a
// number gives 0, as strtod does, and nothing throws.
double CalibrationFactorFromText(const std::string& text) {
  double value = 0;
  const bool parsed = std::from_chars(text.data(), text.data() + text.size(), value).ec == std::errc{};
  return parsed ? value : 0.0;
}

void LoadOverlay(App& app) {
  FrmScale& scale = app.frmScale;
  ScaleState& state = app.scaleState;
  Settings& settings = app.settings;

  state.clickX = 0;
  state.clickY = 0;
  state.clickCount = 0;
  state.pointSelected = 0;

  app.overlayScreens.choice = app.options.screens;
  CoverScreens(app, ChosenScreens(app));
  // What was kept before it closed shows again.
  ShowKeptMeasurements(app);

  scale.setBackColor(OverlayColour(settings.scaleColour));
  scale.LineX.setBorderColor(OverlayColour(settings.rulerColour));
  scale.LineY.setBorderColor(OverlayColour(settings.rulerColour));
  const ui::Colour point = OverlayColour(settings.pointColour);
  for (int i = 0; i < FrmScale::kMarkers; ++i) scale.ly[i].setBorderColor(point);
  for (int i = 0; i < FrmScale::kMarkers; ++i) scale.lx[i].setBorderColor(point);
  const int width = OverlayMarkerWidth(settings.pointWidth);
  for (int i = 0; i < FrmScale::kMarkers; ++i) {
    scale.lx[i].setBorderWidth(width);
    scale.ly[i].setBorderWidth(width);
  }

  state.threePointMode = 0;

  if (settings.rulerShown == 1 || app.frmMnu.mnuRuler.checked()) {
    settings.rulerShown = 1;
    scale.LineX.setVisible(true);
    scale.LineY.setVisible(true);
    StartRulerTimer(app);
  }

  // Re-read on every opening, so the text that passed the check on the way
  // here is the factor in use.
  settings.hoseiFactor = CalibrationFactorFromText(app.frmMain.txtHosei.text());

  scale.makeLayered(settings.scaleAlpha);

  // Not shown yet: the picture is of the screen beneath alone.
  TakeOverlayPicture(app);
}

// The overlay covers the screens of a new layout or choice at once, over a
// new picture of them; its markers keep their screen twips, so their pixels.
void CoverScreensAgain(App& app, const std::vector<PixelRect>& covered) {
  if (!app.frmScale.loaded()) return;
  CoverScreens(app, covered);
  ShowKeptMeasurements(app);
  RetakeOverlayPicture(app);
  UpdateLoupe(app, true);
  RefreshLiveAids(app);
}

void ChooseScreens(App& app, ScreenChoice choice) {
  app.options.screens = choice;
  app.overlayScreens.choice = choice;
  CoverScreensAgain(app, ChosenScreens(app));
}

void CloseOverlayQuery(App& app) {
  if (ResultWindowOpen(app)) CloseResultWindow(app);
  app.frmMnu.hide();
  CloseLiveAids(app);
  ReleaseOverlayPicture(app);
}

void CloseOverlayCommand(App& app) {
  ScaleState& state = app.scaleState;
  state.threePointMode = 0;
  state.activeLine = 0;
  state.lineClickPhase = 0;
  for (int n = 1; n <= 10; ++n) app.frmMnu.mnuLineItem(n).setEnabled(true);
  CloseOverlay(app);
}

}  // namespace

void WireOverlay(App& app) {
  FrmScale& scale = app.frmScale;
  scale.onLoad = [&app] { LoadOverlay(app); };
  scale.onQueryUnload = [&app](bool&, ui::CloseReason) { CloseOverlayQuery(app); };
  // Alt+F4 and the like close it as its menu's close does.
  scale.onCloseRequest = [&app](ui::CloseReason) { CloseOverlayCommand(app); };
  scale.onMouseDown = [&app](const ui::MouseEvent& e) {
    // Another button ends a held press as Esc does.
    if (e.button != ui::kLeftButton) CancelPress(app);
    if (e.button != ui::kLeftButton || !HoldPress(app, e.screen, e.shift))
      ScaleMouseDown(app, e.button, e.screen, e.shift);
    // The result window was raised above it; a marker may have moved.
    UpdateLoupe(app, true);
    UpdateLiveAids(app);
  };
  scale.onScreenScaleChanged = [&app](double oldX, double oldY) {
    FollowScreenScale(app, oldX, oldY);
    // Their pixels stay; their labels take the new DPI.
    ShowKeptMeasurements(app);
    // Its new size, above the overlay raised again.
    UpdateLoupe(app, true);
    RefreshLiveAids(app);
  };
  scale.onDisplayChanged = [&app] { CoverScreensAgain(app, ChosenScreensAfterChange(app)); };
  scale.onMouseMove = [&app](const ui::MouseEvent& e) {
    RulerMouseMoved(app);
    LoupeMouseMoved(app);
    if (e.button & ui::kLeftButton) DragMoved(app, e.screen);
    LiveAidsMouseMoved(app);
  };
  scale.onMouseUp = [&app](const ui::MouseEvent& e) {
    // Only a held press did what a press does: raise the result window.
    if (!ReleasePress(app, e.screen, e.shift)) return;
    UpdateLoupe(app, true);
    UpdateLiveAids(app);
  };
  scale.onMouseCaptureLost = [&app] {
    if (CancelPress(app)) UpdateLiveAids(app);
  };
  scale.onKeyDown = [&app](int keyCode, int shift) {
    if (keyCode == kKeyEscape && CancelPress(app)) {
      UpdateLiveAids(app);
      return;
    }
    // Ctrl+S and Ctrl+C before the plain keys S and C.
    if (RunPictureKey(app, keyCode, shift)) return;
    if (RunKeptKey(app, keyCode, shift)) return;
    if (!RunPlacementAidKey(app, keyCode) && !RunLiveAidKey(app, keyCode)) {
      NudgeSelectedMarker(app, keyCode);
      // A nudged marker shows in the loupe at once.
      UpdateLoupe(app);
    }
    UpdateLiveAids(app);
  };
  scale.onMouseWheel = [&app](int delta, int) { LoupeWheel(app, delta); };
  app.frmLoupe.tmrFollow.onTimer = [&app] { LoupeTick(app); };
  scale.Timer1.onTimer = [&app] { RulerTick(app); };
  scale.tmrLive.onTimer = [&app] { LiveAidsTick(app); };
  // The stored points are settings, there while the overlay is closed too:
  // heard on the main window, which is loaded for the whole run.
  app.frmMain.onScreenScaleChanged = [&app](double oldX, double oldY) {
    KeepStoredPointsOnTheirPixels(app, oldX, oldY);
  };

  FrmMnu& mnu = app.frmMnu;
  mnu.mnu3p.onClick = [&app] { StartThreePointMode(app); };
  for (int n = 1; n <= 10; ++n) mnu.mnuLineItem(n).onClick = [&app, n] { StartGuideLine(app, n); };
  mnu.mnuLineKotei.onClick = [&app] { FixGuideLine(app); };
  mnu.mnu1Temp.onClick = [&app] { StorePoint(app, 1); };
  mnu.mnu2Temp.onClick = [&app] { StorePoint(app, 2); };
  mnu.mnuGotoP1.onClick = [&app] { GoToStoredPoint(app, 1); };
  mnu.mnuGotoP2.onClick = [&app] { GoToStoredPoint(app, 2); };
  mnu.mnuPointOff.onClick = [&app] { ClearOverlay(app); };
  mnu.mnuReset.onClick = [&app] { ResetStoredPoints(app); };
  mnu.mnuRuler.onClick = [&app] { ToggleRuler(app); };
  mnu.mnuLoupe.onClick = [&app] { ToggleLoupe(app); };
  mnu.mnuSnap.onClick = [&app] { ToggleSnapping(app); };
  mnu.mnuRetake.onClick = [&app] { RetakeOverlayPicture(app); };
  mnu.mnuScreensPrimary.onClick = [&app] { ChooseScreens(app, ScreenChoice::Primary); };
  mnu.mnuScreensPointer.onClick = [&app] { ChooseScreens(app, ScreenChoice::Pointer); };
  mnu.mnuScreensAll.onClick = [&app] { ChooseScreens(app, ScreenChoice::All); };
  mnu.mnuLiveReadout.onClick = [&app] { ToggleLiveReadout(app); };
  mnu.mnuDragToMeasure.onClick = [&app] { ToggleDragToMeasure(app); };
  mnu.mnuGapTrace.onClick = [&app] { ToggleGapTrace(app); };
  WireKeptMeasurements(app);
  mnu.mnuClose.onClick = [&app] { CloseOverlayCommand(app); };
  // Choosing it only dismisses the popup.
  mnu.mnuPopupClose.onClick = [] {};
}

void OpenOverlay(App& app) {
  // An open overlay only comes to the front.
  if (app.frmScale.visible())
    app.desktop.windows().setForegroundWindow(app.frmScale);
  else
    app.frmScale.show();
  // Beside the pointer, once the overlay is there.
  UpdateLoupe(app, true);
  UpdateLiveAids(app);
}

void CloseOverlay(App& app) { app.frmScale.unload(); }

void FollowScreensChoice(App& app) {
  if (app.frmScale.loaded() && app.overlayScreens.choice != app.options.screens)
    ChooseScreens(app, app.options.screens);
}

}  // namespace zk
