#include "overlay/menu_rules.h"

#include <cstdint>

#include "program/app.h"
#include "program/markers.h"

namespace zk {

namespace {

constexpr int kCountedGuideLines = 10;

// The marker's corner lies exactly on the stored point.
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

}  // namespace

// Later steps override earlier ones; the order is the rule.
void RebuildOverlayMenu(App& app) {
  FrmMnu& m = app.frmMnu;
  const FrmScale& scale = app.frmScale;
  const Settings& st = app.settings;
  const ScaleState& ss = app.scaleState;

  auto shown = [&](int i) { return MarkerShown(scale, i); };
  auto selected = [&](int i) { return MarkerSelected(scale, i); };

  std::uint8_t storeOffered = 0;
  std::uint8_t lineNoMarkers = 0;
  std::uint8_t idleNoMarkers = 0;
  std::uint8_t fixOffered = 0;
  std::uint8_t linesNoFix = 0;

  m.mnu1Temp.setEnabled(false);
  m.mnu2Temp.setEnabled(false);
  m.mnuTemp.setEnabled(false);

  m.mnuMeasurement.setEnabled(shown(0) && shown(1));
  m.mnuAngle.setEnabled(shown(0) && shown(1));

  m.mnuGoto.setEnabled(false);
  m.mnuGotoP1.setEnabled(false);
  m.mnuGotoP2.setEnabled(false);

  m.mnuPointOff.setEnabled(shown(0) || shown(1));

  m.mnuReset.setEnabled(st.temp1X != 0 || st.temp1Y != 0 || st.temp2X != 0 || st.temp2Y != 0);

  if (shown(0)) {
    if (st.temp1X <= 0 && st.temp1Y <= 0 && selected(0)) {
      m.mnu1Temp.setEnabled(true);
      m.mnuTemp.setEnabled(true);
    } else {
      m.mnu1Temp.setEnabled(false);
    }
  } else {
    m.mnuTemp.setEnabled(false);
  }

  if (shown(1)) {
    if (st.temp2X <= 0 && st.temp2Y <= 0 && selected(1)) {
      m.mnu2Temp.setEnabled(true);
      m.mnuTemp.setEnabled(true);
    } else {
      m.mnu2Temp.setEnabled(false);
    }
  } else {
    m.mnuTemp.setEnabled(false);
  }

  if (!m.mnu1Temp.enabled() && !m.mnu2Temp.enabled()) {
    m.mnuTemp.setEnabled(false);
    storeOffered = 0;
  } else {
    m.mnuTemp.setEnabled(true);
    storeOffered = 1;
  }

  if (OnStoredPoint(scale, 0, st.temp1X, st.temp1Y)) {
    m.mnuGotoP1.setEnabled(!shown(0));
  } else {
    m.mnuGotoP1.setEnabled(st.temp1X != 0 && st.temp1Y != 0);
  }
  if (OnStoredPoint(scale, 1, st.temp2X, st.temp2Y)) {
    m.mnuGotoP2.setEnabled(!shown(1));
  } else {
    m.mnuGotoP2.setEnabled(st.temp2X != 0 && st.temp2Y != 0);
  }
  m.mnuGoto.setEnabled(m.mnuGotoP1.enabled() || m.mnuGotoP2.enabled());

  if (ss.activeLine == 0) {
    const bool s0 = shown(0), s1 = shown(1), s2 = shown(2), s3 = shown(3);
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

  if (ss.threePointMode == 1) {
    m.mnuMeasurement.setEnabled(false);
    m.mnuLine.setEnabled(false);
    m.mnuAngle.setEnabled(false);
    m.mnuGoto.setEnabled(false);
    m.mnuTemp.setEnabled(false);
    storeOffered = 0;
  }

  // Pending events (the ruler's ticks among them) run while counting.
  const int lineCount = CountGuideLines(app);

  if (ss.activeLine != 0) {
    m.mnuMeasurement.setEnabled(false);
    m.mnuAngle.setEnabled(false);
    if (!shown(0) && !shown(1)) {
      m.mnuLine.setEnabled(false);
      lineNoMarkers = 1;
    }
    m.mnuCircleArc.setEnabled(false);
    m.mnuGoto.setEnabled(false);
    m.mnuPointOff.setEnabled(false);
    m.mnuTemp.setEnabled(false);
  } else if (!shown(0) && !shown(1)) {
    m.mnuLine.setEnabled(true);
    idleNoMarkers = 1;
  }

  if (lineCount == 0) {
    m.mnuLineKotei.setEnabled(false);
  } else {
    if (selected(1) && shown(1) && shown(0) && ss.activeLine != 0) {
      m.mnuLineKotei.setEnabled(true);
      fixOffered = 1;
      m.mnuLine.setEnabled(false);
    } else {
      m.mnuLineKotei.setEnabled(false);
      if (shown(0) && !shown(1)) m.mnuLine.setEnabled(false);
      linesNoFix = 1;
    }
    m.mnuTemp.setEnabled(false);
    if (lineCount >= kCountedGuideLines) {
      m.mnuLine.setEnabled(false);
      m.mnuCircleArc.setEnabled(true);
    }
  }

  if (m.mnuLineKotei.enabled()) {
    m.mnuLine.setEnabled(false);
    m.mnuCircleArc.setEnabled(false);
  }

  if (ss.activeLine == 1) {
    m.mnuCircleArc.setEnabled(false);
    m.mnuTemp.setEnabled(false);
    m.mnuLine.setEnabled(false);
  }

  if (ss.threePointMode == 1) {
    if (ss.activeLine == 0 && linesNoFix == 0) {
      m.mnuLine.setEnabled(false);
    } else if (lineNoMarkers == 1) {
      m.mnuLine.setEnabled(false);
    }
    if (idleNoMarkers == 1) m.mnuLine.setEnabled(true);
  }

  if (fixOffered == 1) m.mnuLineKotei.setEnabled(true);

  if (shown(2)) m.mnuLine.setEnabled(false);

  if (shown(0) || shown(1) || shown(2) || shown(3)) {
    m.mnuPointOff.setEnabled(true);
    m.mnuLine.setEnabled(false);
  } else if (lineCount > 0) {
    m.mnuPointOff.setEnabled(true);
  }

  if (shown(0) || shown(1)) {
    if (ss.threePointMode == 1 || ss.activeLine != 0) {
      m.mnuTemp.setEnabled(false);
    } else if (storeOffered == 0) {
      m.mnuTemp.setEnabled(false);
    } else {
      m.mnuTemp.setEnabled(true);
      m.mnuLine.setEnabled(false);
    }
  }
}

void ShowOverlayMenu(App& app) {
  RebuildOverlayMenu(app);
  // The overlay gets the keyboard back for the arrow keys.
  app.frmMnu.popupMenu(app.frmMnu.mnuMenu, &app.frmScale);
}

}  // namespace zk
