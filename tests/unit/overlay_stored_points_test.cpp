#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "overlay/menu_rules.h"
#include "overlay_fixture.h"
#include "program/markers.h"
#include "program/palette.h"

namespace zk {
namespace {

constexpr ui::Colour kGreen = 0x00C000;  // point colour 4

std::string Ends(const ui::Line& l) {
  char text[96];
  std::snprintf(text, sizeof text, "(%g,%g)-(%g,%g)", l.x1(), l.y1(), l.x2(), l.y2());
  return text;
}

struct StoredPoints : ::testing::Test, OverlaySession {
  StoredPoints() {
    app.settings.pointColour = 4;
    open();
  }
  FrmMnu& mnu() { return app.frmMnu; }
  std::string marker(int i) { return DescribeMarker(app.frmScale, i); }
  // The popup's rebuild, as a right click would run it.
  void rebuild() { RebuildOverlayMenu(app); }
};

TEST_F(StoredPoints, StoresTheCornerAndGoesBackToItUnselected) {
  click(300, 200);  // marker 0 centred at (4500, 3000), selected
  mnu().mnu1Temp.click();
  EXPECT_EQ(app.settings.temp1X, 4200);
  EXPECT_EQ(app.settings.temp1Y, 2700);
  EXPECT_EQ(marker(0), MarkerAt(4500, 3000, kSelectionColour)) << "storing point 1 keeps its selection";

  mnu().mnuPointOff.click();
  app.scaleState.clickCount = 1;
  mnu().mnuGotoP1.click();
  EXPECT_EQ(Ends(app.frmScale.lx[0]), "(4200,3000)-(4800,3000)");
  EXPECT_EQ(Ends(app.frmScale.ly[0]), "(4500,2700)-(4500,3300)");
  EXPECT_EQ(marker(0), MarkerAt(4500, 3000, kGreen));
  EXPECT_EQ(app.scaleState.clickCount, 1) << "going to a point is no click";
}

TEST_F(StoredPoints, StoringPointTwoTakesTheSelectionOffMarkerOne) {
  click(300, 200);
  click(500, 200);
  ASSERT_EQ(marker(1), MarkerAt(7500, 3000, kSelectionColour));
  mnu().mnu2Temp.click();
  EXPECT_EQ(app.settings.temp2X, 7200);
  EXPECT_EQ(app.settings.temp2Y, 2700);
  EXPECT_EQ(marker(1), MarkerAt(7500, 3000, kGreen));
  EXPECT_EQ(app.scaleState.pointSelected, 1);

  mnu().mnuPointOff.click();
  mnu().mnuGotoP2.click();
  EXPECT_EQ(marker(1), MarkerAt(7500, 3000, kGreen));
}

TEST(StoredPointOffers, FollowWhereTheMarkerWasStoredAndWhereItStandsNow) {
  const struct {
    const char* name;
    PixelPoint stored;               // marker 0's pixel when stored
    std::int32_t x, y;               // the stored corner
    bool goToOffered, storeOffered;  // once marker 0, still selected, stands elsewhere
  } cases[] = {
      {"corner at (0, 0) counts as nothing stored", {20, 20}, 0, 0, false, true},
      {"a negative corner can be gone to and stored over", {10, 60}, -150, 600, true, false},
      {"an ordinary corner", {300, 200}, 4200, 2700, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    OverlaySession s;
    s.open();
    s.click(c.stored.x, c.stored.y);
    s.app.frmMnu.mnu1Temp.click();
    EXPECT_EQ(s.app.settings.temp1X, c.x);
    EXPECT_EQ(s.app.settings.temp1Y, c.y);
    PlaceMarker(s.app.frmScale, 0, 12000, 7500);  // still the selected marker
    RebuildOverlayMenu(s.app);
    EXPECT_EQ(s.app.frmMnu.mnuGotoP1.enabled(), c.goToOffered);
    EXPECT_EQ(s.app.frmMnu.mnu1Temp.enabled(), c.storeOffered);
  }
}

TEST_F(StoredPoints, GoingBackIsOfferedOnlyOnceTheMarkerHasLeftThePoint) {
  click(300, 200);
  mnu().mnu1Temp.click();
  rebuild();
  EXPECT_FALSE(mnu().mnuGotoP1.enabled()) << "marker 0 is shown on the stored point";
  mnu().mnuPointOff.click();
  rebuild();
  EXPECT_TRUE(mnu().mnuGotoP1.enabled()) << "hidden on the stored point";
}

TEST_F(StoredPoints, ResetForgetsBothAndLeavesTheMarkers) {
  click(300, 200);
  click(500, 200);
  app.settings.temp1X = 4200;
  app.settings.temp1Y = 2700;
  app.settings.temp2X = 7200;
  app.settings.temp2Y = 2700;
  mnu().mnuReset.click();
  EXPECT_EQ(app.settings.temp1X, 0);
  EXPECT_EQ(app.settings.temp1Y, 0);
  EXPECT_EQ(app.settings.temp2X, 0);
  EXPECT_EQ(app.settings.temp2Y, 0);
  EXPECT_EQ(app.scaleState.pointSelected, 0);
  EXPECT_EQ(marker(0), MarkerAt(4500, 3000, kGreen));
  EXPECT_EQ(marker(1), MarkerAt(7500, 3000, kSelectionColour));
  rebuild();
  EXPECT_FALSE(mnu().mnuGoto.enabled());
  EXPECT_FALSE(mnu().mnuReset.enabled());
}

// An edited AppData.dat may hold any int32: the marker lands far off the
// screen instead of the sum overflowing.
TEST_F(StoredPoints, APointAtTheEdgeOfTheIntegerRangeIsPlacedOffTheScreen) {
  app.settings.temp1X = std::numeric_limits<std::int32_t>::max();
  app.settings.temp1Y = std::numeric_limits<std::int32_t>::max();
  mnu().mnuGotoP1.click();
  EXPECT_EQ(app.frmScale.lx[0].x2(), static_cast<float>(2147483647LL + 600));
  EXPECT_EQ(app.frmScale.ly[0].y2(), static_cast<float>(2147483647LL + 600));
  EXPECT_GT(app.frmScale.ly[0].x1(), 0) << "no wrap to a negative coordinate";
  EXPECT_TRUE(MarkerShown(app.frmScale, 0));
}

}  // namespace
}  // namespace zk
