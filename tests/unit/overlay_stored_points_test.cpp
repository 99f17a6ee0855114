#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <limits>
#include <ostream>
#include <string>

#include "app/startup.h"
#include "app_shell_fixture.h"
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

// The stored points are settings, there whether the overlay is open or not.
// A change of the screen's DPI keeps each on its pixel: its centre (corner
// + 300) goes to the new twips, rounded half to even, as a marker's point
// does; (0, 0), nothing stored, stays (0, 0).
struct Corner {
  std::int32_t x, y;
};

struct DpiCase {
  const char* name;
  double fromX, fromY, toX, toY;  // twips per pixel
  Corner p1, p2, p1After, p2After;
};

void PrintTo(const DpiCase& c, std::ostream* os) { *os << c.name; }

class StoredPointsAcrossDpi : public AppShell {
 protected:
  // A started program whose AppData.dat holds these stored points, on a
  // screen of these twips per pixel.
  void start(double tppX, double tppY, Corner p1, Corner p2) {
    char line[96];
    std::snprintf(line, sizeof line, "1,80,4,0,0,1,0,1.00,%d,%d,%d,%d,0,1", p1.x, p1.y, p2.x, p2.y);
    storeSettings(line);
    backend.screenMetrics.twipsPerPixelX = tppX;
    backend.screenMetrics.twipsPerPixelY = tppY;
    StartProgram(app);
    ASSERT_TRUE(app.frmMain.loaded());
    ASSERT_EQ(app.settings.temp1X, p1.x);
  }
  std::string marker(int i) { return DescribeMarker(app.frmScale, i); }
};

class StoredPointsAcrossDpiTable : public StoredPointsAcrossDpi,
                                   public ::testing::WithParamInterface<DpiCase> {};

TEST_P(StoredPointsAcrossDpiTable, EachKeepsItsPixelWhileTheOverlayIsClosed) {
  const DpiCase& c = GetParam();
  start(c.fromX, c.fromY, c.p1, c.p2);
  ASSERT_FALSE(app.frmScale.loaded());
  backend.changeScreenScale(desktop, c.toX, c.toY);
  EXPECT_EQ(app.settings.temp1X, c.p1After.x);
  EXPECT_EQ(app.settings.temp1Y, c.p1After.y);
  EXPECT_EQ(app.settings.temp2X, c.p2After.x);
  EXPECT_EQ(app.settings.temp2Y, c.p2After.y);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, StoredPointsAcrossDpiTable,
    ::testing::Values(
        // Centres (4500, 3000) and (150, 900) at 15 twips a pixel: (3000, 2000) and (100, 600) at 10.
        DpiCase{"96 to 144 dpi", 15, 15, 10, 10, {4200, 2700}, {-150, 600}, {2700, 1700}, {-200, 300}},
        // A corner with one coordinate 0 is a stored point: its centre (300, 1200) is (200, 800) at 10.
        DpiCase{"nothing stored stays nothing", 15, 15, 10, 10, {0, 0}, {0, 900}, {0, 0}, {-100, 500}},
        // Centres 1 and 3 twips at 10 twips a pixel are 1.5 and 4.5 at 15; (4500, 3000) is (6750, 4500).
        DpiCase{"144 to 96 dpi, halves to even",
                10,
                10,
                15,
                15,
                {-299, -297},
                {4200, 2700},
                {-298, -296},
                {6450, 4200}},
        // X from 15 to 10, Y from 15 to 12: centre (4500, 3000) is (3000, 2400), (7500, 3000) is (5000,
        // 2400).
        DpiCase{"each axis by its own factor",
                15,
                15,
                10,
                12,
                {4200, 2700},
                {7200, 2700},
                {2700, 2100},
                {4700, 2100}}));

TEST_F(StoredPointsAcrossDpi, GoingToAPointStoredBeforeAChangeWithTheOverlayClosedFindsItsPixel) {
  start(15, 15, {4200, 2700}, {0, 0});  // marker 0 was at pixel (300, 200)
  backend.changeScreenScale(desktop, 10, 10);
  OpenOverlay(app);
  app.frmMnu.mnuGotoP1.click();
  EXPECT_EQ(marker(0), MarkerAt(3000, 2000, kGreen));
}

// In the tray no window hears of a new DPI as a DPI change: the layout the
// system settles on tells it, and what follows a DPI change follows it.
TEST_F(StoredPointsAcrossDpi, ALayoutSettledAtANewDpiWithNoWindowToHearItIsReadAtThatDpi) {
  start(15, 15, {4200, 2700}, {0, 0});  // marker 0 was at pixel (300, 200)
  const Monitor at144{{0, 0, 2880, 1620}, {0, 0, 2880, 1580}, 144, true};
  backend.changeMonitors(desktop, {at144});
  EXPECT_DOUBLE_EQ(backend.screen().twipsPerPixelX, 10);
  EXPECT_DOUBLE_EQ(backend.screen().twipsPerPixelY, 10);
  EXPECT_EQ(app.settings.temp1X, 2700) << "the stored point on its pixel";
  OpenOverlay(app);
  app.frmMnu.mnuGotoP1.click();
  EXPECT_EQ(marker(0), MarkerAt(3000, 2000, kGreen));
  app.settings.unitIndex = 0;
  backend.mouseDown(app.frmScale, ui::kLeftButton, PixelPoint{100, 100});
  backend.mouseDown(app.frmScale, ui::kLeftButton, PixelPoint{400, 100});
  app.frmMnu.mnuDistance2p.click();
  EXPECT_EQ(app.frmMessage.Combo1.text(), "3000 [Twip]") << "300 pixels at 144 dpi";
}

TEST_F(StoredPointsAcrossDpi, PointsStoredWithTheOverlayOpenMoveOnceAndStayUnderTheirMarkers) {
  start(15, 15, {0, 0}, {0, 0});
  OpenOverlay(app);
  backend.mouseDown(app.frmScale, ui::kLeftButton, PixelPoint{300, 200});
  app.frmMnu.mnu1Temp.click();
  backend.mouseDown(app.frmScale, ui::kLeftButton, PixelPoint{500, 200});
  app.frmMnu.mnu2Temp.click();
  ASSERT_EQ(app.settings.temp2X, 7200);

  backend.changeScreenScale(desktop, 10, 10);
  EXPECT_EQ(marker(0), MarkerAt(3000, 2000, kGreen));
  EXPECT_EQ(app.settings.temp1X, 2700);
  EXPECT_EQ(app.settings.temp1Y, 1700);
  EXPECT_EQ(app.settings.temp2X, 4700);
  EXPECT_EQ(app.settings.temp2Y, 1700);
  RebuildOverlayMenu(app);
  EXPECT_FALSE(app.frmMnu.mnuGotoP1.enabled()) << "marker 0 is still shown on stored point 1";

  app.frmMnu.mnuPointOff.click();
  app.frmMnu.mnuGotoP1.click();
  app.frmMnu.mnuGotoP2.click();
  EXPECT_EQ(marker(0), MarkerAt(3000, 2000, kGreen));
  EXPECT_EQ(marker(1), MarkerAt(5000, 2000, kGreen));
}

}  // namespace
}  // namespace zk
