#include "overlay/menu_rules.h"

#include <cstdint>

#include "overlay/kept_measurements/kept_measurements.h"
#include "overlay/kept_measurements/picture_export.h"
#include "overlay/placement_aids/loupe.h"
#include "program/app.h"
#include "program/markers.h"

namespace zk {

namespace {

constexpr int kCountedGuideLines = 10;

// The rules' inputs, read afresh at every use since the count yields, and
// the flags that a step leaves for later ones.
struct MenuRebuild {
  FrmMnu& m;
  const FrmScale& scale;
  const Settings& st;
  const ScaleState& ss;
  int lineCount = 0;
  bool storeOffered = false;
  bool lineNoMarkers = false;
  bool idleNoMarkers = false;
  bool fixOffered = false;
  bool linesNoFix = false;

  bool shown(int i) const { return MarkerShown(scale, i); }
  bool selected(int i) const { return MarkerSelected(scale, i); }
};

// The marker's corner lies exactly on the stored point.
// Kept: the corner is the centre less 300 on both axes, compared in double.
bool OnStoredPoint(const FrmScale& scale, int marker, std::int32_t x, std::int32_t y) {
  const ui::Line& bar = scale.lx[marker];
  return static_cast<double>(bar.x1()) == static_cast<double>(x) &&
         static_cast<double>(bar.y1()) - 300.0 == static_cast<double>(y);
}

int CountGuideLines(App& app) {
  int count = 0;
  for (int k = 0; k < kCountedGuideLines; ++k) {
    app.services.yield();
    if (app.frmScale.ln[k].visible()) ++count;
  }
  return count;
}

// Nothing to store or go to yet; a pair measures, a marker clears, a stored
// point can be forgotten.
void StartFromTheMarkers(MenuRebuild& r) {
  FrmMnu& m = r.m;
  const Settings& st = r.st;
  m.mnu1Temp.setEnabled(false);
  m.mnu2Temp.setEnabled(false);
  m.mnuTemp.setEnabled(false);
  m.mnuMeasurement.setEnabled(r.shown(0) && r.shown(1));
  m.mnuAngle.setEnabled(r.shown(0) && r.shown(1));
  m.mnuGoto.setEnabled(false);
  m.mnuGotoP1.setEnabled(false);
  m.mnuGotoP2.setEnabled(false);
  m.mnuPointOff.setEnabled(r.shown(0) || r.shown(1));
  m.mnuReset.setEnabled(st.temp1X != 0 || st.temp1Y != 0 || st.temp2X != 0 || st.temp2Y != 0);
}

// A selected marker may be stored where no point is stored yet.
void OfferStoringPoints(MenuRebuild& r) {
  FrmMnu& m = r.m;
  const Settings& st = r.st;
  if (r.shown(0)) {
    if (st.temp1X <= 0 && st.temp1Y <= 0 && r.selected(0)) {
      m.mnu1Temp.setEnabled(true);
      m.mnuTemp.setEnabled(true);
    } else {
      m.mnu1Temp.setEnabled(false);
    }
  } else {
    m.mnuTemp.setEnabled(false);
  }

  if (r.shown(1)) {
    if (st.temp2X <= 0 && st.temp2Y <= 0 && r.selected(1)) {
      m.mnu2Temp.setEnabled(true);
      m.mnuTemp.setEnabled(true);
    } else {
      m.mnu2Temp.setEnabled(false);
    }
  } else {
    m.mnuTemp.setEnabled(false);
  }

  r.storeOffered = m.mnu1Temp.enabled() || m.mnu2Temp.enabled();
  m.mnuTemp.setEnabled(r.storeOffered);
}

// A stored point can be gone to unless its marker already shows on it.
void OfferGoingToStoredPoints(MenuRebuild& r) {
  FrmMnu& m = r.m;
  const Settings& st = r.st;
  if (OnStoredPoint(r.scale, 0, st.temp1X, st.temp1Y)) {
    m.mnuGotoP1.setEnabled(!r.shown(0));
  } else {
    m.mnuGotoP1.setEnabled(st.temp1X != 0 && st.temp1Y != 0);
  }
  if (OnStoredPoint(r.scale, 1, st.temp2X, st.temp2Y)) {
    m.mnuGotoP2.setEnabled(!r.shown(1));
  } else {
    m.mnuGotoP2.setEnabled(st.temp2X != 0 && st.temp2Y != 0);
  }
  m.mnuGoto.setEnabled(m.mnuGotoP1.enabled() || m.mnuGotoP2.enabled());
}

// With no guide line being placed, the first row that matches the markers shown.
void OfferTheCircle(MenuRebuild& r) {
  if (r.ss.activeLine != 0) return;
  FrmMnu& m = r.m;
  const bool s0 = r.shown(0), s1 = r.shown(1), s2 = r.shown(2), s3 = r.shown(3);
  if (!s0 && !s1 && !s2 && !s3) {
    m.mnuCircleArc.setEnabled(true);
    m.mnu3p.setEnabled(true);
    m.mnuCircleArcMeasure.setEnabled(false);
  } else if (s0 && s1 && s2 && s3) {
    m.mnuCircleArc.setEnabled(false);
    m.mnu3p.setEnabled(false);
    m.mnuCircleArcMeasure.setEnabled(false);
  } else if (!s0 && !s1 && !s2) {
    m.mnuCircleArc.setEnabled(true);
    m.mnu3p.setEnabled(true);
    m.mnuCircleArcMeasure.setEnabled(false);
  } else if (s0 && s1 && s2) {
    m.mnuCircleArc.setEnabled(true);
    m.mnu3p.setEnabled(false);
    m.mnuCircleArcMeasure.setEnabled(true);
  } else if (s0 && !s2) {
    // Markers 0 and 1, or marker 0 alone.
    m.mnuCircleArc.setEnabled(false);
  }
}

void HoldBackInThreePointMode(MenuRebuild& r) {
  if (r.ss.threePointMode != 1) return;
  FrmMnu& m = r.m;
  m.mnuMeasurement.setEnabled(false);
  m.mnuLine.setEnabled(false);
  m.mnuAngle.setEnabled(false);
  m.mnuGoto.setEnabled(false);
  m.mnuTemp.setEnabled(false);
  r.storeOffered = false;
}

// Placing a guide line leaves little else; with no marker and no line being
// placed, a line may be started.
void FollowTheGuideLineBeingPlaced(MenuRebuild& r) {
  FrmMnu& m = r.m;
  if (r.ss.activeLine != 0) {
    m.mnuMeasurement.setEnabled(false);
    m.mnuAngle.setEnabled(false);
    if (!r.shown(0) && !r.shown(1)) {
      m.mnuLine.setEnabled(false);
      r.lineNoMarkers = true;
    }
    m.mnuCircleArc.setEnabled(false);
    m.mnuGoto.setEnabled(false);
    m.mnuPointOff.setEnabled(false);
    m.mnuTemp.setEnabled(false);
  } else if (!r.shown(0) && !r.shown(1)) {
    m.mnuLine.setEnabled(true);
    r.idleNoMarkers = true;
  }
}

// A drawn line being placed, with marker 1 selected, can be fixed.
void OfferFixingTheGuideLine(MenuRebuild& r) {
  FrmMnu& m = r.m;
  if (r.lineCount == 0) {
    m.mnuLineKotei.setEnabled(false);
    return;
  }
  if (r.selected(1) && r.shown(1) && r.shown(0) && r.ss.activeLine != 0) {
    m.mnuLineKotei.setEnabled(true);
    r.fixOffered = true;
    m.mnuLine.setEnabled(false);
  } else {
    m.mnuLineKotei.setEnabled(false);
    if (r.shown(0) && !r.shown(1)) m.mnuLine.setEnabled(false);
    r.linesNoFix = true;
  }
  m.mnuTemp.setEnabled(false);
  if (r.lineCount >= kCountedGuideLines) {
    m.mnuLine.setEnabled(false);
    m.mnuCircleArc.setEnabled(true);
  }
}

void LetTheFixStandAlone(MenuRebuild& r) {
  if (!r.m.mnuLineKotei.enabled()) return;
  r.m.mnuLine.setEnabled(false);
  r.m.mnuCircleArc.setEnabled(false);
}

// Kept: only while the first guide line is placed, not the others.
void HoldBackWhileGuideLineOneIsPlaced(MenuRebuild& r) {
  if (r.ss.activeLine != 1) return;
  r.m.mnuCircleArc.setEnabled(false);
  r.m.mnuTemp.setEnabled(false);
  r.m.mnuLine.setEnabled(false);
}

void HoldBackLinesInThreePointMode(MenuRebuild& r) {
  if (r.ss.threePointMode != 1) return;
  ui::MenuItem& line = r.m.mnuLine;
  if (r.ss.activeLine == 0 && !r.linesNoFix) {
    line.setEnabled(false);
  } else if (r.lineNoMarkers) {
    line.setEnabled(false);
  }
  if (r.idleNoMarkers) line.setEnabled(true);
}

void OfferTheFixAgain(MenuRebuild& r) {
  if (r.fixOffered) r.m.mnuLineKotei.setEnabled(true);
}

// Anything shown can be cleared; while markers show, no line is started.
void OfferClearing(MenuRebuild& r) {
  FrmMnu& m = r.m;
  if (r.shown(2)) m.mnuLine.setEnabled(false);
  if (r.shown(0) || r.shown(1) || r.shown(2) || r.shown(3)) {
    m.mnuPointOff.setEnabled(true);
    m.mnuLine.setEnabled(false);
  } else if (r.lineCount > 0) {
    m.mnuPointOff.setEnabled(true);
  }
}

// Storing, once offered, stands against starting a line.
void SettleStoring(MenuRebuild& r) {
  if (!r.shown(0) && !r.shown(1)) return;
  FrmMnu& m = r.m;
  if (r.ss.threePointMode == 1 || r.ss.activeLine != 0) {
    m.mnuTemp.setEnabled(false);
  } else if (!r.storeOffered) {
    m.mnuTemp.setEnabled(false);
  } else {
    m.mnuTemp.setEnabled(true);
    m.mnuLine.setEnabled(false);
  }
}

// The aids to placing precisely are always offered; their marks show
// whether the loupe and snapping are on.
void ShowThePlacementAids(MenuRebuild& r, const Options& options) {
  r.m.mnuLoupe.setChecked(options.loupeShown);
  r.m.mnuSnap.setChecked(options.snapToEdges);
}

// The live measuring aids too, their marks showing which are on.
void ShowTheLiveAids(MenuRebuild& r, const Options& options) {
  r.m.mnuLiveReadout.setChecked(options.liveReadout);
  r.m.mnuDragToMeasure.setChecked(options.dragToMeasure);
  r.m.mnuGapTrace.setChecked(options.gapTrace);
}

// The screens in use have the dot.
void ShowTheScreenChoice(MenuRebuild& r, ScreenChoice screens) {
  r.m.mnuScreensPrimary.setChecked(screens == ScreenChoice::Primary);
  r.m.mnuScreensPointer.setChecked(screens == ScreenChoice::Pointer);
  r.m.mnuScreensAll.setChecked(screens == ScreenChoice::All);
}

// A known length is compared with the straight distance, so it is offered
// exactly when that measurement is.
void OfferTheKnownLength(MenuRebuild& r) { r.m.mnuKnownLength.setEnabled(r.m.mnuDistance2p.enabled()); }

// A result not shown yet can be kept; what is kept can be cleared.
void OfferKeeping(MenuRebuild& r, const App& app) {
  r.m.mnuKeep.setEnabled(CanKeepLastResult(app));
  r.m.mnuClearKept.setEnabled(!app.kept.shown.empty());
}

// The picture is made from the screen's picture: without one it cannot be
// saved or copied.
void OfferThePicture(MenuRebuild& r, const App& app) {
  const bool made = PictureCanBeMade(app);
  r.m.mnuSavePicture.setEnabled(made);
  r.m.mnuCopyPicture.setEnabled(made);
}

}  // namespace

// Later steps override earlier ones; the order is the rule.
void RebuildOverlayMenu(App& app) {
  MenuRebuild r{app.frmMnu, app.frmScale, app.settings, app.scaleState};
  StartFromTheMarkers(r);
  OfferStoringPoints(r);
  OfferGoingToStoredPoints(r);
  OfferTheCircle(r);
  HoldBackInThreePointMode(r);
  // Pending events (the ruler's ticks among them) run while counting.
  r.lineCount = CountGuideLines(app);
  FollowTheGuideLineBeingPlaced(r);
  OfferFixingTheGuideLine(r);
  LetTheFixStandAlone(r);
  HoldBackWhileGuideLineOneIsPlaced(r);
  HoldBackLinesInThreePointMode(r);
  OfferTheFixAgain(r);
  OfferClearing(r);
  SettleStoring(r);
  ShowThePlacementAids(r, app.options);
  ShowTheLiveAids(r, app.options);
  ShowTheScreenChoice(r, app.options.screens);
  OfferTheKnownLength(r);
  OfferKeeping(r, app);
  OfferThePicture(r, app);
}

void ShowOverlayMenu(App& app) {
  RebuildOverlayMenu(app);
  LoupeMenuOpening(app);
  // The overlay gets the keyboard back for the arrow keys.
  app.frmMnu.popupMenu(app.frmMnu.mnuMenu, &app.frmScale);
  LoupeMenuClosed(app);
}

}  // namespace zk
