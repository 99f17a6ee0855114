#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "measure/result_window.h"
#include "overlay_fixture.h"
#include "program/markers.h"
#include "program/palette.h"

namespace zk {
namespace {

constexpr ui::Colour kGreen = 0x00C000;  // point colour 4
constexpr ui::Colour kMagenta = kSelectionColour;

// The overlay open with green markers, so that the point colour is not
// the zero every line starts with.
struct PlacementSession : OverlaySession {
  PlacementSession() {
    app.settings.pointColour = 4;
    open();
  }
  std::string marker(int i) const { return DescribeMarker(app.frmScale, i); }
  void showResult() { PresentResults(app, {"1440 [Twip]", kNoSelectionEntry}, std::nullopt); }
};

struct OverlayPlacement : ::testing::Test, PlacementSession {};

TEST_F(OverlayPlacement, NormalClicksAlternateMarkersAndOnlyTheFirstPairShowsItsNewestMarkerSelected) {
  struct Step {
    PixelPoint at;
    std::string m0, m1;
    int clickCount, pointSelected;
  };
  const Step steps[] = {
      {{200, 100}, MarkerAt(3000, 1500, kMagenta), "hidden", 1, 0},
      {{400, 100}, MarkerAt(3000, 1500, kGreen), MarkerAt(6000, 1500, kMagenta), 0, 1},
      {{300, 200}, MarkerAt(4500, 3000, kGreen), MarkerAt(6000, 1500, kGreen), 1, 1},
      {{100, 300}, MarkerAt(4500, 3000, kGreen), MarkerAt(1500, 4500, kGreen), 0, 1},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(testing::Message() << "click at " << s.at.x << "," << s.at.y);
    click(s.at.x, s.at.y);
    EXPECT_EQ(marker(0), s.m0);
    EXPECT_EQ(marker(1), s.m1);
    EXPECT_EQ(marker(2), "hidden");
    EXPECT_EQ(app.scaleState.clickCount, s.clickCount);
    EXPECT_EQ(app.scaleState.pointSelected, s.pointSelected);
  }
}

TEST(OverlayPlacementSameSpot, AClickOnPointOneIsUndoneWhicheverMarkerItWouldPlace) {
  struct Case {
    const char* name;
    // The result window opens before the last click, which takes the
    // selection colour off markers 0 and 1.
    std::vector<PixelPoint> clicks;
    std::string m0, m1;
    int clickCount;
  };
  const Case cases[] = {
      {"second click on point 1", {{200, 100}, {200, 100}}, MarkerAt(3000, 1500, kGreen), "hidden", 1},
      {"third click on point 1",
       {{200, 100}, {400, 100}, {200, 100}},
       MarkerAt(3000, 1500, kGreen),
       MarkerAt(6000, 1500, kGreen),
       0},
      {"third click on point 2 is not the same spot",
       {{200, 100}, {400, 100}, {400, 100}},
       MarkerAt(6000, 1500, kGreen),
       MarkerAt(6000, 1500, kGreen),
       1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlacementSession s;
    for (size_t i = 0; i < c.clicks.size(); ++i) {
      if (i + 1 == c.clicks.size()) s.showResult();
      s.click(c.clicks[i].x, c.clicks[i].y);
    }
    EXPECT_EQ(s.marker(0), c.m0);
    EXPECT_EQ(s.marker(1), c.m1);
    EXPECT_EQ(s.app.scaleState.clickCount, c.clickCount);
    EXPECT_FALSE(ResultWindowOpen(s.app)) << "the click closes the result window all the same";
  }
}

TEST_F(OverlayPlacement, ThreePointModePlacesThreeMarkersThenIgnoresLeftClicksKeepingTheResultOpen) {
  click(50, 50);
  app.frmMnu.mnu3p.click();
  EXPECT_EQ(marker(0), "hidden");
  EXPECT_EQ(app.scaleState.threePointMode, 1);

  click(200, 100);
  EXPECT_EQ(marker(0), MarkerAt(3000, 1500, kMagenta));
  click(400, 100);
  EXPECT_EQ(marker(0), MarkerAt(3000, 1500, kGreen));
  EXPECT_EQ(marker(1), MarkerAt(6000, 1500, kMagenta));
  EXPECT_EQ(app.scaleState.pointSelected, 0);

  app.frmMnu.mnuCircleArcMeasure.setEnabled(false);
  click(300, 300);
  EXPECT_EQ(marker(0), MarkerAt(3000, 1500, kGreen));
  EXPECT_EQ(marker(1), MarkerAt(6000, 1500, kGreen));
  EXPECT_EQ(marker(2), MarkerAt(4500, 4500, kMagenta));
  EXPECT_EQ(app.scaleState.pointSelected, 1);
  EXPECT_EQ(app.scaleState.clickCount, 0);
  EXPECT_TRUE(app.frmMnu.mnuCircleArcMeasure.enabled());
  EXPECT_FALSE(app.frmMnu.mnu3p.enabled());

  showResult();
  click(600, 600);
  EXPECT_EQ(marker(0), MarkerAt(3000, 1500, kGreen));
  EXPECT_EQ(marker(1), MarkerAt(6000, 1500, kGreen));
  EXPECT_EQ(marker(2), MarkerAt(4500, 4500, kMagenta));
  EXPECT_EQ(app.scaleState.clickCount, 0);
  EXPECT_EQ(app.scaleState.clickX, 4500) << "the ignored click samples nothing";
  EXPECT_TRUE(ResultWindowOpen(app));
  EXPECT_EQ(app.scaleState.threePointMode, 1);
}

TEST_F(OverlayPlacement, AClickThatClosesTheResultWindowIsAlreadyPlacedInNormalMode) {
  click(200, 100);
  click(400, 100);
  showResult();
  app.frmMnu.mnu3p.click();  // chosen while the result is still shown

  click(100, 100);
  EXPECT_FALSE(ResultWindowOpen(app));
  EXPECT_EQ(app.scaleState.threePointMode, 0);
  click(200, 200);
  click(300, 300);
  EXPECT_EQ(marker(0), MarkerAt(4500, 4500, kGreen)) << "the third click starts a new pair";
  EXPECT_EQ(marker(1), MarkerAt(3000, 3000, kGreen));
  EXPECT_EQ(marker(2), "hidden");
}

// A busy program handles quick clicks after the pointer has moved on: each
// lands where its button went down, and a second click on point 1's pixel
// is still the same spot.
TEST_F(OverlayPlacement, EachClickLandsWhereItsButtonWentDownNotWhereThePointerIsWhenHandled) {
  struct Step {
    PixelPoint down;
    std::string m0, m1;
    int clickCount;
  };
  const Step steps[] = {
      {{200, 100}, MarkerAt(3000, 1500, kMagenta), "hidden", 1},
      {{200, 100}, MarkerAt(3000, 1500, kMagenta), "hidden", 1},
      {{400, 100}, MarkerAt(3000, 1500, kGreen), MarkerAt(6000, 1500, kMagenta), 0},
  };
  backend.cursor = {900, 700};  // where the pointer went after the clicks
  for (const Step& s : steps) {
    SCOPED_TRACE(testing::Message() << "button down at " << s.down.x << "," << s.down.y);
    backend.mouseDown(app.frmScale, ui::kLeftButton, s.down);
    EXPECT_EQ(marker(0), s.m0);
    EXPECT_EQ(marker(1), s.m1);
    EXPECT_EQ(app.scaleState.clickCount, s.clickCount);
  }
}

// Counts no ordinary sequence reaches; the count is a byte and wraps.
TEST(OverlayPlacementCount, ACountOutsideTheSequencePlacesByTheTableAndWrapsAsAByte) {
  struct Case {
    std::uint8_t threePointMode, clickCountBefore;
    int placed;  // marker index, -1 none
    std::uint8_t clickCountAfter;
  };
  const Case cases[] = {{1, 3, -1, 4}, {1, 255, -1, 0}, {0, 255, 1, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "mode " << int(c.threePointMode) << ", count "
                                    << int(c.clickCountBefore));
    PlacementSession s;
    s.app.scaleState.threePointMode = c.threePointMode;
    s.app.scaleState.clickCount = c.clickCountBefore;
    s.click(200, 100);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(s.app.frmScale.lx[i].visible(), i == c.placed) << "marker " << i;
    EXPECT_EQ(s.app.scaleState.clickCount, c.clickCountAfter);
  }
}

TEST_F(OverlayPlacement, AnActiveGuideLineRunsFromMarkerZeroToMarkerOne) {
  app.scaleState.activeLine = 4;
  const ui::Line& line = app.frmScale.ln[3];

  click(100, 100);
  EXPECT_EQ(line.x1(), 1500);
  EXPECT_EQ(line.y1(), 1500);
  EXPECT_FALSE(line.visible());
  EXPECT_EQ(app.scaleState.lineClickPhase, 1);

  click(300, 200);
  EXPECT_EQ(line.x2(), 4500);
  EXPECT_EQ(line.y2(), 3000);
  EXPECT_TRUE(line.visible());
  EXPECT_EQ(app.scaleState.lineClickPhase, 0);
  EXPECT_EQ(marker(1), MarkerAt(4500, 3000, kMagenta));

  // Each click on a line forgets that a pair was completed, so the newest
  // marker keeps showing as selected.
  click(500, 500);
  EXPECT_EQ(line.x1(), 7500);
  EXPECT_EQ(line.y1(), 7500);
  EXPECT_EQ(line.x2(), 4500) << "the second end waits for the next click";
  EXPECT_EQ(app.scaleState.lineClickPhase, 1);
  EXPECT_EQ(marker(0), MarkerAt(7500, 7500, kGreen));
  EXPECT_EQ(marker(1), MarkerAt(4500, 3000, kMagenta));
  for (int k = 0; k < FrmScale::kGuideLines; ++k) {
    EXPECT_EQ(app.frmScale.ln[k].visible(), k == 3) << "ln(" << k << ")";
  }
}

TEST(OverlayPlacementOtherButtons, RaiseTheResultWindowAndOpenTheMenuWithoutTouchingMarkers) {
  for (int button : {ui::kRightButton, ui::kMiddleButton}) {
    SCOPED_TRACE(testing::Message() << "button " << button);
    PlacementSession s;
    s.click(200, 100);
    s.click(400, 100);
    s.showResult();
    const int raisedBefore = s.backend.record(s.app.frmMessage).topmostCalls;
    const int resultLeft = s.app.frmMessage.left(), resultTop = s.app.frmMessage.top();
    s.app.frmMnu.mnuMeasurement.setEnabled(false);

    s.press(button, {900, 900});

    EXPECT_EQ(s.backend.popupsShown, std::vector<std::string>{"mnuMenu"});
    EXPECT_TRUE(s.app.frmMnu.mnuMeasurement.enabled()) << "the menu is rebuilt before it shows";
    EXPECT_EQ(s.marker(0), MarkerAt(3000, 1500, kGreen));
    EXPECT_EQ(s.marker(1), MarkerAt(6000, 1500, kGreen));
    EXPECT_EQ(s.app.scaleState.clickCount, 0);
    EXPECT_EQ(s.app.scaleState.clickX, 6000);
    EXPECT_TRUE(ResultWindowOpen(s.app));
    EXPECT_EQ(s.backend.record(s.app.frmMessage).topmostCalls, raisedBefore + 1);
    EXPECT_EQ(s.app.frmMessage.left(), resultLeft) << "raised where it stands";
    EXPECT_EQ(s.app.frmMessage.top(), resultTop);
  }
}

TEST(OverlayPlacementRounding, TheClickPointIsTakenToTwipsWithHalvesToEven) {
  struct Case {
    PixelPoint cursor;
    int clickX, clickY;
  };
  // 12.5 twips per pixel across, 7.5 down.
  const Case cases[] = {{{1, 1}, 12, 8}, {{3, 3}, 38, 22}, {{241, 97}, 3012, 728}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "cursor " << c.cursor.x << "," << c.cursor.y);
    PlacementSession s;
    s.backend.screenMetrics.twipsPerPixelX = 12.5;
    s.backend.screenMetrics.twipsPerPixelY = 7.5;
    s.click(c.cursor.x, c.cursor.y);
    EXPECT_EQ(s.app.scaleState.clickX, c.clickX);
    EXPECT_EQ(s.app.scaleState.clickY, c.clickY);
    EXPECT_EQ(s.marker(0), MarkerAt(static_cast<float>(c.clickX), static_cast<float>(c.clickY), kMagenta));
  }
}

TEST_F(OverlayPlacement, TheThreePointCommandStartsOnAClearedOverlay) {
  click(200, 100);
  click(400, 100);
  PlaceMarker(app.frmScale, 3, 9000, 9000);
  for (int k = 0; k < 10; ++k) app.frmScale.ln[k].setVisible(true);
  FrmMnu& mnu = app.frmMnu;
  for (int n : {3, 7}) mnu.mnuLineItem(n).setEnabled(false);
  mnu.mnuCircleArc.setEnabled(false);
  mnu.mnuLine.setEnabled(false);
  app.scaleState.activeLine = 3;
  app.scaleState.lineClickPhase = 1;
  app.settings.temp1X = 2700;
  std::vector<int> linesShownAtYield;
  backend.onYield = [&] {
    int shown = 0;
    for (int k = 0; k < 10; ++k) shown += app.frmScale.ln[k].visible();
    linesShownAtYield.push_back(shown);
  };

  mnu.mnu3p.click();

  for (int i = 0; i < FrmScale::kMarkers; ++i) {
    EXPECT_FALSE(app.frmScale.lx[i].visible()) << "lx(" << i << ")";
    EXPECT_FALSE(app.frmScale.ly[i].visible()) << "ly(" << i << ")";
  }
  EXPECT_EQ(app.frmScale.lx[1].borderColor(), kMagenta) << "colours stay";
  EXPECT_EQ(app.frmScale.lx[1].x1(), 5700) << "positions stay";
  EXPECT_EQ(linesShownAtYield, (std::vector<int>{10, 9, 8, 7, 6, 5, 4, 3, 2, 1}))
      << "pending events run before each guide line goes";
  for (int k = 0; k < 10; ++k) EXPECT_FALSE(app.frmScale.ln[k].visible()) << "ln(" << k << ")";
  for (int n = 1; n <= 10; ++n) EXPECT_TRUE(mnu.mnuLineItem(n).enabled()) << "mnuLine" << n;
  EXPECT_TRUE(mnu.mnuCircleArc.enabled());
  EXPECT_TRUE(mnu.mnuLine.enabled());
  EXPECT_EQ(app.scaleState.activeLine, 0);
  EXPECT_EQ(app.scaleState.clickCount, 0);
  EXPECT_EQ(app.scaleState.pointSelected, 0);
  EXPECT_EQ(app.scaleState.threePointMode, 1);
  EXPECT_EQ(app.scaleState.lineClickPhase, 0) << "the clear ends the placement, its click phase included";
  EXPECT_EQ(app.settings.temp1X, 2700);
}

}  // namespace
}  // namespace zk
