#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>

#include "measure/result_window.h"
#include "overlay_fixture.h"
#include "program/markers.h"
#include "program/palette.h"

namespace zk {
namespace {

TEST(OverlayWindow, CoversThePrimaryScreenTopmostAtTheChosenOpacity) {
  struct Case {
    ScreenMetrics screen;
    std::uint8_t alpha;
    int widthTwips, heightTwips;
  };
  const Case cases[] = {
      {{1920, 1080, 15.0, 15.0}, 80, 28800, 16200},
      {{2560, 1440, 10.0, 10.0}, 250, 25600, 14400},
      {{1366, 768, 10.0, 15.0}, 65, 13660, 11520},  // each axis by its own factor
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.screen.widthPx << "x" << c.screen.heightPx);
    OverlaySession s;
    s.backend.screenMetrics = c.screen;
    s.app.settings.scaleAlpha = c.alpha;
    s.open();
    const FrmScale& scale = s.app.frmScale;
    EXPECT_TRUE(scale.visible());
    // The geometry reads back from the pixels handed to SetWindowPos.
    EXPECT_EQ(scale.left(), 0);
    EXPECT_EQ(scale.top(), 0);
    EXPECT_EQ(scale.width(), c.widthTwips);
    EXPECT_EQ(scale.height(), c.heightTwips);
    EXPECT_TRUE(scale.topmost());
    EXPECT_EQ(s.backend.record(scale).topmostCalls, 1);
    EXPECT_EQ(scale.layeredAlpha(), std::optional<std::uint8_t>(c.alpha));
  }
}

TEST(OverlayWindow, AfterAChangeOfTheScreensDpiItCoversTheScreenAndEverythingKeepsItsPixels) {
  OverlaySession s;
  s.open();
  s.click(500, 500);
  s.click(596, 500);
  FrmScale& scale = s.app.frmScale;
  scale.ln[2].setX1(1500);
  scale.ln[2].setY1(3000);
  scale.ln[2].setX2(4500);
  scale.ln[2].setY2(6000);

  s.backend.changeScreenScale(s.desktop, 10.0, 10.0);  // 96 to 144 dpi
  EXPECT_EQ(scale.width(), 19200);
  EXPECT_EQ(scale.height(), 10800);
  EXPECT_EQ(s.backend.record(scale).topmostCalls, 2);
  const TwipPoint p0 = MarkerPoint(scale, 0), p1 = MarkerPoint(scale, 1);
  EXPECT_FLOAT_EQ(p0.x, 5000);
  EXPECT_FLOAT_EQ(p0.y, 5000);
  EXPECT_FLOAT_EQ(p1.x, 5960);
  EXPECT_FLOAT_EQ(scale.lx[1].x2() - scale.lx[1].x1(), 600) << "the cross keeps its size in twips";
  EXPECT_TRUE(MarkerShown(scale, 0));
  EXPECT_FALSE(MarkerShown(scale, 2)) << "a hidden marker stays hidden";
  EXPECT_FLOAT_EQ(scale.ln[2].x1(), 1000);
  EXPECT_FLOAT_EQ(scale.ln[2].y2(), 4000);

  s.app.frmMnu.mnuDistance2p.click();
  const auto& entries = s.app.frmMessage.Combo1.items();
  EXPECT_NE(std::find(entries.begin(), entries.end(), "96 [Pixel]"), entries.end());
  EXPECT_NE(std::find(entries.begin(), entries.end(), "960 [Twip]"), entries.end());
}

TEST(OverlayWindow, TakesItsColoursFromThePaletteWithYellowForAnyOtherIndex) {
  struct Case {
    std::uint8_t scaleColour, rulerColour, pointColour;
    ui::Colour background, ruler, point;
  };
  const Case cases[] = {
      {5, 2, 3, 0x00FFFF, 0xC00000, 0x0000FF},
      {1, 6, 4, 0xFFFFFF, 0x00FFFF, 0x00C000},
      {0, 3, 255, 0x000000, 0x0000FF, 0x00FFFF},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << int(c.scaleColour) << "/" << int(c.rulerColour) << "/"
                                    << int(c.pointColour));
    OverlaySession s;
    s.app.settings.scaleColour = c.scaleColour;
    s.app.settings.rulerColour = c.rulerColour;
    s.app.settings.pointColour = c.pointColour;
    s.open();
    const FrmScale& scale = s.app.frmScale;
    EXPECT_EQ(scale.backColor(), c.background);
    EXPECT_EQ(scale.LineX.borderColor(), c.ruler);
    EXPECT_EQ(scale.LineY.borderColor(), c.ruler);
    for (int i = 0; i < FrmScale::kMarkers; ++i) {
      EXPECT_EQ(scale.lx[i].borderColor(), c.point) << "lx(" << i << ")";
      EXPECT_EQ(scale.ly[i].borderColor(), c.point) << "ly(" << i << ")";
    }
    EXPECT_EQ(scale.ln[0].borderColor(), 0xFFFFFFu) << "guide lines stay white";
  }
}

TEST(OverlayWindow, DrawsMarkerBarsOneToFivePixelsWideAndSixForAnyOtherWidth) {
  const std::pair<std::uint8_t, int> cases[] = {{0, 6}, {1, 1}, {3, 3}, {5, 5}, {6, 6}, {7, 6}};
  for (const auto& [setting, pixels] : cases) {
    SCOPED_TRACE(testing::Message() << "pointWidth " << int(setting));
    OverlaySession s;
    s.app.settings.pointWidth = setting;
    s.open();
    const FrmScale& scale = s.app.frmScale;
    for (int i = 0; i < FrmScale::kMarkers; ++i) {
      EXPECT_EQ(scale.lx[i].borderWidth(), pixels) << "lx(" << i << ")";
      EXPECT_EQ(scale.ly[i].borderWidth(), pixels) << "ly(" << i << ")";
    }
    EXPECT_EQ(scale.ln[0].borderWidth(), 1);
    EXPECT_EQ(scale.LineX.borderWidth(), 1);
  }
}

TEST(OverlayWindow, ShowsTheRulerWhenTheSettingOrTheMenuCheckMarkSaysSo) {
  struct Case {
    std::uint8_t rulerShown;
    bool checked;
    bool shown;
    std::uint8_t rulerShownAfter;
  };
  const Case cases[] = {{0, false, false, 0}, {1, false, true, 1}, {0, true, true, 1}, {2, false, false, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "rulerShown " << int(c.rulerShown) << ", checked " << c.checked);
    OverlaySession s;
    s.app.settings.rulerShown = c.rulerShown;
    s.app.frmMnu.mnuRuler.setChecked(c.checked);
    s.open();
    const FrmScale& scale = s.app.frmScale;
    EXPECT_EQ(scale.LineX.visible(), c.shown);
    EXPECT_EQ(scale.LineY.visible(), c.shown);
    EXPECT_EQ(scale.Timer1.running(), c.shown);
    EXPECT_EQ(s.app.settings.rulerShown, c.rulerShownAfter);
  }
}

TEST(OverlayWindow, RereadsTheCalibrationFactorFromTheBoxAtEveryOpening) {
  OverlaySession s;
  s.app.frmMain.txtHosei.setText("1.03");
  s.open();
  EXPECT_EQ(s.app.settings.hoseiFactor, 1.03);
  CloseOverlay(s.app);
  s.app.frmMain.txtHosei.setText("0.98");
  s.open();
  EXPECT_EQ(s.app.settings.hoseiFactor, 0.98);
}

TEST(OverlayWindow, EachOpeningStartsFromNothingWhileAnActiveLineSurvivesAClosingByCode) {
  OverlaySession s;
  s.open();
  FrmScale& scale = s.app.frmScale;
  PlaceMarker(scale, 0, 3000, 1500);
  scale.ln[2].setVisible(true);
  s.app.scaleState = {4500, 3000, 1, 1, 1, 3, 1};
  CloseOverlay(s.app);
  s.open();
  EXPECT_FALSE(scale.lx[0].visible());
  EXPECT_FALSE(scale.ln[2].visible());
  const ScaleState& st = s.app.scaleState;
  EXPECT_EQ(st.clickX, 0);
  EXPECT_EQ(st.clickY, 0);
  EXPECT_EQ(st.clickCount, 0);
  EXPECT_EQ(st.pointSelected, 0);
  EXPECT_EQ(st.threePointMode, 0);
  EXPECT_EQ(st.activeLine, 3);
  EXPECT_EQ(st.lineClickPhase, 1);
}

TEST(OverlayWindow, ClosingClosesTheResultWindowAndHidesTheMenuHost) {
  OverlaySession s;
  s.open();
  s.app.frmMnu.show();
  PresentResults(s.app, {"1440 [Twip]", kNoSelectionEntry}, std::nullopt);
  CloseOverlay(s.app);
  EXPECT_FALSE(s.app.frmScale.loaded());
  EXPECT_FALSE(ResultWindowOpen(s.app));
  EXPECT_TRUE(s.app.frmMnu.loaded());
  EXPECT_FALSE(s.app.frmMnu.visible());
}

TEST(OverlayWindow, TheCloseCommandEndsPlacementAndReenablesEveryLineCommand) {
  OverlaySession s;
  s.open();
  FrmMnu& mnu = s.app.frmMnu;
  mnu.mnuLineItem(3).setEnabled(false);
  mnu.mnuLineItem(10).setEnabled(false);
  s.app.scaleState.activeLine = 3;
  s.app.scaleState.lineClickPhase = 1;
  s.app.scaleState.threePointMode = 1;
  s.backend.popupChoices = {"mnuClose"};

  s.press(ui::kRightButton);

  EXPECT_FALSE(s.app.frmScale.loaded());
  EXPECT_EQ(s.app.scaleState.activeLine, 0);
  EXPECT_EQ(s.app.scaleState.lineClickPhase, 0);
  EXPECT_EQ(s.app.scaleState.threePointMode, 0);
  s.open();
  for (int n = 1; n <= 10; ++n) EXPECT_TRUE(mnu.mnuLineItem(n).enabled()) << "mnuLine" << n;
}

}  // namespace
}  // namespace zk
