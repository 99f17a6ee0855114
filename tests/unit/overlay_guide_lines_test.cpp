#include <gtest/gtest.h>

#include <string>

#include "overlay_fixture.h"
#include "program/markers.h"
#include "program/palette.h"

namespace zk {
namespace {

constexpr int kRight = 39;

std::string Ends(const ui::Line& l) {
  char text[96];
  std::snprintf(text, sizeof text, "(%g,%g)-(%g,%g)%s", l.x1(), l.y1(), l.x2(), l.y2(),
                l.visible() ? "" : " hidden");
  return text;
}

struct GuideLines : ::testing::Test, OverlaySession {
  GuideLines() { open(); }
  FrmMnu& mnu() { return app.frmMnu; }
  const ui::Line& ln(int k) { return app.frmScale.ln[k]; }
};

TEST_F(GuideLines, TwoClicksDrawTheLineTheArrowKeysDragItsEndAndTheFixHidesTheMarkers) {
  mnu().mnuLineItem(3).click();
  EXPECT_FALSE(mnu().mnuLineItem(3).enabled());
  EXPECT_EQ(app.scaleState.activeLine, 3);

  click(200, 134);  // (3000, 2010) twips
  EXPECT_EQ(Ends(ln(2)), "(3000,2010)-(0,0) hidden") << "the start is set, the line not yet shown";
  click(400, 134);
  EXPECT_EQ(Ends(ln(2)), "(3000,2010)-(6000,2010)");
  EXPECT_EQ(DescribeMarker(app.frmScale, 1), MarkerAt(6000, 2010, kSelectionColour));
  EXPECT_EQ(app.scaleState.lineClickPhase, 0);

  app.frmScale.onKeyDown(kRight, 0);
  app.frmScale.onKeyDown(kRight, 0);
  EXPECT_EQ(Ends(ln(2)), "(3000,2010)-(6030,2010)");

  mnu().mnuLineKotei.click();
  EXPECT_FALSE(MarkerShown(app.frmScale, 0));
  EXPECT_FALSE(MarkerShown(app.frmScale, 1));
  EXPECT_EQ(Ends(ln(2)), "(3000,2010)-(6030,2010)") << "the line stays";
  EXPECT_EQ(app.scaleState.activeLine, 0);
  EXPECT_EQ(app.scaleState.pointSelected, 0);
  EXPECT_EQ(app.scaleState.clickCount, 0);
  EXPECT_FALSE(mnu().mnuLineItem(3).enabled()) << "each line command is used once";
}

TEST_F(GuideLines, ALineCommandHidesTheMarkersButKeepsTheirPlacesAndColours) {
  click(200, 100);
  click(400, 100);
  mnu().mnuLineItem(5).click();
  for (int i = 0; i < FrmScale::kMarkers; ++i)
    EXPECT_FALSE(app.frmScale.ly[i].visible()) << "ly(" << i << ")";
  EXPECT_EQ(app.frmScale.lx[1].x1(), 5700);
  EXPECT_TRUE(MarkerSelected(app.frmScale, 1));
  EXPECT_EQ(app.scaleState.clickCount, 0);
}

TEST_F(GuideLines, FixingWithNoLineBeingPlacedChangesNothing) {
  click(200, 100);
  app.scaleState.clickCount = 1;
  app.scaleState.pointSelected = 1;
  mnu().mnuLineKotei.click();
  EXPECT_TRUE(MarkerShown(app.frmScale, 0));
  EXPECT_EQ(app.scaleState.clickCount, 1);
  EXPECT_EQ(app.scaleState.pointSelected, 1);
}

TEST_F(GuideLines, FixingAfterOnlyTheStartClickKeepsTheMarker) {
  mnu().mnuLineItem(1).click();
  click(200, 100);
  mnu().mnuLineKotei.click();
  EXPECT_TRUE(MarkerShown(app.frmScale, 0));
  EXPECT_FALSE(ln(0).visible());
  EXPECT_EQ(app.scaleState.activeLine, 0);
}

// Every command that cuts a line short after its start click leaves the
// next line to start from its own first click.
TEST(GuideLinesCutShort, TheNextLinesFirstClickSetsItsStart) {
  const struct {
    const char* name;
    const char* menuItem;  // chosen after the start click of ライン1
  } cases[] = {
      {"ライン決定", "mnuLineKotei"},
      {"ポイント・ラインを消す", "mnuPointOff"},
      {"3点をクリックする", "mnu3p"},
      {"a new line command", "mnuLine2"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    OverlaySession s;
    s.open();
    FrmMnu& mnu = s.app.frmMnu;
    mnu.mnuLineItem(1).click();
    s.click(100, 100);
    mnu.mnuMenu.find(c.menuItem)->click();
    s.app.scaleState.threePointMode = 0;
    if (std::string(c.menuItem) != "mnuLine2") mnu.mnuLineItem(2).click();
    s.click(300, 300);
    EXPECT_EQ(Ends(s.app.frmScale.ln[1]), "(4500,4500)-(0,0) hidden");
    EXPECT_EQ(s.app.scaleState.lineClickPhase, 1);
  }
}

TEST_F(GuideLines, TenLinesUseEveryCommandUntilTheClearEnablesThemAgain) {
  for (int n = 1; n <= 10; ++n) {
    mnu().mnuLineItem(n).click();
    click(100, 100 + 10 * n);
    click(500, 100 + 10 * n);
    mnu().mnuLineKotei.click();
  }
  for (int k = 0; k < 10; ++k) EXPECT_TRUE(ln(k).visible()) << "ln(" << k << ")";
  for (int n = 1; n <= 10; ++n) EXPECT_FALSE(mnu().mnuLineItem(n).enabled()) << "ライン" << n;
  EXPECT_FALSE(ln(10).visible()) << "ln(10) is never used";

  mnu().mnuPointOff.click();
  for (int k = 0; k < 10; ++k) EXPECT_FALSE(ln(k).visible()) << "ln(" << k << ")";
  for (int n = 1; n <= 10; ++n) EXPECT_TRUE(mnu().mnuLineItem(n).enabled()) << "ライン" << n;
}

TEST_F(GuideLines, AreWhiteAndOnePixelWide) {
  for (int k = 0; k < 10; ++k) {
    EXPECT_EQ(ln(k).borderColor(), 0xFFFFFFu);
    EXPECT_EQ(ln(k).borderWidth(), 1);
  }
}

}  // namespace
}  // namespace zk
