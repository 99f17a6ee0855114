/*
 * Checks which monitors the overlay covers and that what is placed on it keeps its screen pixel.
 * The first tests call the rectangle rules directly; the later ones open an overlay through
 * ScreensSession and look at the window's place, its region, the markers and the ruler. Three
 * kinds of coordinates meet here. Monitor rectangles and clicks are in screen pixels, the window's
 * place, markers and lines in screen twips at 15 a pixel, and regions and damage in pixels counted
 * from the window's own corner.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "overlay/menu_rules.h"
#include "overlay/overlay_extent.h"
#include "overlay_fixture.h"
#include "program/markers.h"
#include "program/palette.h"

namespace zk {
namespace {

// A 96-dpi primary, a monitor left of it (negative x) and lower, and one
// right of it with a 100-pixel gap.
const MonitorList kLayout = {
    {{0, 0, 1920, 1080}, {0, 0, 1920, 1040}, 96, true},
    {{-1280, 200, 0, 1224}, {-1280, 200, 0, 1224}, 96, false},
    {{2020, 0, 3300, 720}, {2020, 0, 3300, 720}, 144, false},
};
// These copy from kLayout while the program starts, so they must stay below it in this file:
// objects at namespace scope are initialised in the order they are defined.
const PixelRect kPrimary = kLayout[0].bounds, kLeft = kLayout[1].bounds, kRight = kLayout[2].bounds;

// Right and bottom edges are exclusive, so (1919, 1079) is the primary's last pixel. A pointer on
// no monitor goes to the nearest one: the gap runs from 1920 to 2020, and x = 1990 is 30 pixels
// from the right monitor but 71 from the primary's last column, while x = 1940 is 21 from the
// primary and 80 from the right one.
TEST(OverlayExtent, CoversThePrimaryThePointersMonitorOrEveryMonitor) {
  struct Case {
    const char* name;
    MonitorList monitors;
    ScreenChoice choice;
    PixelPoint pointer;
    std::vector<PixelRect> covered;
  } cases[] = {
      {"primary, the pointer elsewhere", kLayout, ScreenChoice::Primary, {-500, 500}, {kPrimary}},
      {"the primary marked so, not first", {kLayout[1], kLayout[0]}, ScreenChoice::Primary, {}, {kPrimary}},
      {"pointer on the primary", kLayout, ScreenChoice::Pointer, {1919, 1079}, {kPrimary}},
      {"pointer on the left, at negative x", kLayout, ScreenChoice::Pointer, {-1280, 200}, {kLeft}},
      {"pointer on the right", kLayout, ScreenChoice::Pointer, {2020, 719}, {kRight}},
      {"pointer in the gap, nearer the right", kLayout, ScreenChoice::Pointer, {1990, 100}, {kRight}},
      {"pointer in the gap, nearer the primary", kLayout, ScreenChoice::Pointer, {1940, 100}, {kPrimary}},
      {"pointer below the left one", kLayout, ScreenChoice::Pointer, {-600, 1500}, {kLeft}},
      {"all", kLayout, ScreenChoice::All, {}, {kPrimary, kLeft, kRight}},
      {"no monitor known", {}, ScreenChoice::All, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The comparison includes the order: several covered screens come out in the order of the
    // monitor list, not from left to right.
    EXPECT_EQ(CoveredScreens(c.monitors, c.choice, c.pointer), c.covered);
  }
}

// The pointer stays at (3000, 100), on the right monitor, in every case. The first two therefore
// show that the monitor covered before wins over the pointer, even when its rectangle has changed
// from 1280 to 1920 pixels wide. Only when no monitor lies at the old place does the pointer
// decide.
TEST(OverlayExtent, AfterAChangeThePointersChoiceKeepsItsMonitorWhileOneLiesThere) {
  const MonitorList leftGone = {kLayout[0], kLayout[2]};
  const MonitorList leftWider = {kLayout[0], {{-1920, 200, 0, 1280}, {}, 96, false}};
  struct Case {
    const char* name;
    MonitorList monitors;
    ScreenChoice choice;
    std::vector<PixelRect> before;
    std::vector<PixelRect> covered;
  } cases[] = {
      {"its monitor stays", kLayout, ScreenChoice::Pointer, {kLeft}, {kLeft}},
      {"its monitor takes another size", leftWider, ScreenChoice::Pointer, {kLeft}, {leftWider[1].bounds}},
      {"its monitor went: the pointer's", leftGone, ScreenChoice::Pointer, {kLeft}, {kRight}},
      {"all: the new layout", leftGone, ScreenChoice::All, {kPrimary, kLeft, kRight}, {kPrimary, kRight}},
      {"primary: the primary", leftGone, ScreenChoice::Primary, {kPrimary}, {kPrimary}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(CoveredScreensAfterChange(c.monitors, c.choice, c.before, {3000, 100}), c.covered);
  }
}

// The primary and the left monitor together span (-1280, 200 less 200) to (1920, 1224), which
// leaves a bare strip 200 pixels high above the left one. The mirror case rules out simply adding
// up areas: two equal rectangles have twice the area of their bounds and still fill them.
TEST(OverlayExtent, ScreensFillTheirBoundsOnlyWhenNoPixelOfThemIsBare) {
  struct Case {
    const char* name;
    std::vector<PixelRect> rects;
    bool fills;
  } cases[] = {
      {"one screen", {kPrimary}, true},
      {"side by side, same height", {{0, 0, 100, 50}, {100, 0, 300, 50}}, true},
      {"one left of the other, lower", {kPrimary, kLeft}, false},
      {"a gap between them", {{0, 0, 100, 50}, {110, 0, 200, 50}}, false},
      {"four in a square", {{0, 0, 10, 10}, {10, 0, 20, 10}, {0, 10, 10, 20}, {10, 10, 20, 20}}, true},
      {"a mirror over the same pixels", {kPrimary, kPrimary}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(FillsBounds(c.rects), c.fills);
  }
}

// The overlay opened over the layout with the choice given, the pointer at `pointer`.
struct ScreensSession : OverlaySession {
  // Monitors, pointer and choice are set before open(), so that the first opening already works
  // with them.
  explicit ScreensSession(ScreenChoice choice, PixelPoint pointer = {100, 100}) {
    backend.monitorList = kLayout;
    backend.cursor = pointer;
    app.options.screens = choice;
    open();
  }
  FrmScale& scale() { return app.frmScale; }
  // Left, top, width and height are in twips; the last two values, the origin, are in screen
  // pixels.
  std::vector<int> place() {
    return {scale().left(),   scale().top(),      scale().width(),
            scale().height(), scale().origin().x, scale().origin().y};
  }
  // An empty optional stands for a window without a region, shown whole.
  const std::optional<ui::WindowRegion>& region() { return backend.record(scale()).region; }
  // The item's name is handed to the backend before the menu is shown, so the pick is already
  // waiting when the popup asks for it.
  void choose(const char* item) {
    backend.popupChoices = {item};
    ShowOverlayMenu(app);
  }
};

TEST(OverlayScreens, ThePrimaryAloneIsCoveredAsBeforeWithNoRegionAndNoOrigin) {
  ScreensSession s(ScreenChoice::Primary, {-500, 500});
  EXPECT_EQ(s.place(), (std::vector<int>{0, 0, 28800, 16200, 0, 0}));
  // Counting the calls is stricter than looking for an empty region: here none may be set, not
  // even one that is cleared again.
  EXPECT_EQ(s.backend.record(s.scale()).regionCalls, 0);
  EXPECT_EQ(s.app.overlayScreens.covered, std::vector<PixelRect>{kPrimary});
}

TEST(OverlayScreens, AllMonitorsAreCoveredThroughARegionOfExactlyTheirRectangles) {
  ScreensSession s(ScreenChoice::All);
  // Bounds (-1280, 0) to (3300, 1224), in the primary's 15 twips a pixel.
  EXPECT_EQ(s.place(), (std::vector<int>{-19200, 0, 68700, 18360, -1280, 0}));
  ASSERT_TRUE(s.region());
  // The same three rectangles less the window's corner at (-1280, 0): the primary starts at 0 +
  // 1280 = 1280, the left monitor at 0 and the right one at 2020 + 1280 = 3300. The gap from 3200
  // to 3300 belongs to none of them.
  const ui::WindowRegion expected =
      ui::WindowRegion::Of({{1280, 0, 3200, 1080}, {0, 200, 1280, 1224}, {3300, 0, 4580, 720}});
  EXPECT_EQ(*s.region(), expected);
  EXPECT_EQ(s.app.overlayScreens.covered, (std::vector<PixelRect>{kPrimary, kLeft, kRight}));

  // A click on the left monitor lands on its screen pixel, in screen twips.
  s.click(-1000, 300);
  EXPECT_EQ(DescribeMarker(s.scale(), 0), MarkerAt(-15000, 4500, kSelectionColour));
}

TEST(OverlayScreens, ThePointersMonitorIsCoveredAloneWithItsCornerAsOrigin) {
  // The right monitor is listed at 144 dpi, yet its place is worked out at the primary's 15 twips
  // a pixel: 2020 gives 30300, 1280 wide gives 19200 and 720 high gives 10800.
  ScreensSession s(ScreenChoice::Pointer, {2500, 300});
  EXPECT_EQ(s.place(), (std::vector<int>{30300, 0, 19200, 10800, 2020, 0}));
  EXPECT_EQ(s.backend.record(s.scale()).regionCalls, 0) << "one monitor fills its bounds";
  s.click(2030, 10);
  EXPECT_EQ(DescribeMarker(s.scale(), 0), MarkerAt(30450, 150, kSelectionColour));
  // The mouse's x and y are the control coordinates, screen twips here.
  float x = 0, y = 0;
  s.scale().onMouseMove = [&](const ui::MouseEvent& e) {
    x = e.x;
    y = e.y;
  };
  s.backend.mouseMove(s.scale(), 0, PixelPoint{2040, 20});
  EXPECT_EQ((std::vector<float>{x, y}), (std::vector<float>{30600, 300}));
  // What is repainted is in the window's own pixels.
  s.backend.takeDamage(s.scale());
  // The bar reaches 300 twips, or 20 pixels, to either side of the centre at pixel 2040.
  PlaceMarker(s.scale(), 0, 30600, 300);
  // The new bar from pixel 2020 to 2060 on row 20, its pen around it, less the origin's 2020.
  const std::vector<PixelRect> damage = s.backend.takeDamage(s.scale());
  // The left edge of -1 lies outside the window, so damage is reported unclipped. The list also
  // holds other strips, such as the upright bar's, hence the search for this one.
  EXPECT_NE(std::find(damage.begin(), damage.end(), PixelRect{-1, 19, 42, 22}), damage.end());
}

TEST(OverlayScreens, TheMenuOffersTheThreeChoicesAfterTheRetakeWithADotOnTheOneInUse) {
  ScreensSession s(ScreenChoice::Pointer);
  FrmMnu& m = s.app.frmMnu;
  const auto& items = m.mnuMenu.children();
  std::size_t retake = 0;
  while (retake < items.size() && items[retake].get() != &m.mnuRetake) ++retake;
  // Stops the test if the retake item is missing or last, since the next line reads the item after
  // it.
  ASSERT_LT(retake + 1, items.size());
  EXPECT_EQ(items[retake + 1].get(), &m.mnuScreens);
  EXPECT_EQ(m.mnuScreens.caption(), "表示する画面");
  std::vector<std::string> captions;
  for (const auto& item : m.mnuScreens.children()) {
    captions.push_back(item->caption());
    EXPECT_TRUE(item->radio()) << item->name();
  }
  // In order: the main screen only, the screen with the pointer, all screens.
  EXPECT_EQ(captions, (std::vector<std::string>{"メイン画面のみ", "ポインターのある画面", "すべての画面"}));

  struct Case {
    ScreenChoice choice;
    std::vector<bool> dots;
  } cases[] = {
      {ScreenChoice::Pointer, {false, true, false}},
      {ScreenChoice::All, {false, false, true}},
      {ScreenChoice::Primary, {true, false, false}},
  };
  // The same menu is rebuilt for each choice, so the dot of the case before has to be cleared as
  // well as the new one set. The option is changed without covering other screens, which shows
  // that the dots follow the option.
  for (const Case& c : cases) {
    s.app.options.screens = c.choice;
    RebuildOverlayMenu(s.app);
    EXPECT_EQ((std::vector<bool>{m.mnuScreensPrimary.checked(), m.mnuScreensPointer.checked(),
                                 m.mnuScreensAll.checked()}),
              c.dots);
  }
}

TEST(OverlayScreens, AChoiceTakesEffectAtOnceAndEverythingKeepsItsScreenPixel) {
  ScreensSession s(ScreenChoice::Primary, {-600, 600});
  s.click(300, 200);
  s.click(500, 200);
  FrmScale& scale = s.scale();
  // The line runs from pixel -200, on the left monitor, to pixel 400 on the primary, so each of
  // the choices below is tested with a line that crosses between screens.
  scale.ln[0].setX1(-3000);
  scale.ln[0].setY1(4500);
  scale.ln[0].setX2(6000);
  scale.ln[0].setY2(4500);
  scale.ln[0].setVisible(true);
  // Both markers are described before the first change, to be compared as text after the changes
  // that follow.
  const std::string m0 = DescribeMarker(scale, 0), m1 = DescribeMarker(scale, 1);
  const std::size_t pictures = s.backend.picturesTaken.size();

  s.backend.cursor = {-600, 600};
  s.choose("mnuScreensPointer");
  EXPECT_EQ(s.app.options.screens, ScreenChoice::Pointer);
  EXPECT_EQ(s.app.overlayScreens.covered, std::vector<PixelRect>{kLeft}) << "the pointer's monitor";
  // The left monitor's corner (-1280, 200) and its size of 1280 by 1024, each times 15; the origin
  // stays in pixels.
  EXPECT_EQ(s.place(), (std::vector<int>{-19200, 3000, 19200, 15360, -1280, 200}));
  EXPECT_EQ(s.backend.picturesTaken.size(), pictures + 1) << "taken again";
  EXPECT_EQ(DescribeMarker(scale, 0), m0) << "in the model, off the covered screen";
  EXPECT_EQ(DescribeMarker(scale, 1), m1);
  EXPECT_EQ((std::vector<float>{scale.ln[0].x1(), scale.ln[0].y1(), scale.ln[0].x2()}),
            (std::vector<float>{-3000, 4500, 6000}));

  s.choose("mnuScreensAll");
  EXPECT_EQ(s.app.overlayScreens.covered, (std::vector<PixelRect>{kPrimary, kLeft, kRight}));
  EXPECT_TRUE(s.region());
  EXPECT_EQ(DescribeMarker(scale, 0), m0);

  s.choose("mnuScreensPrimary");
  EXPECT_EQ(s.place(), (std::vector<int>{0, 0, 28800, 16200, 0, 0}));
  // Coming from all monitors, the region has to be taken off again, or the window would keep the
  // old cut-out.
  EXPECT_FALSE(s.region()) << "the whole window again";
  EXPECT_EQ(s.backend.picturesTaken.size(), pictures + 3);
  EXPECT_EQ(DescribeMarker(scale, 1), m1);
}

TEST(OverlayScreens, TheRulerSpansTheCoveredScreens) {
  ScreensSession s(ScreenChoice::All, {-100, 300});
  s.app.frmMnu.mnuRuler.click();
  s.backend.tickTimers(s.desktop);
  const FrmScale& scale = s.scale();
  // The horizontal line runs over the bounds of all three monitors, from -1280 to 3300 pixels, gap
  // included; the pointer's row 300 is 4500 twips.
  EXPECT_EQ((std::vector<float>{scale.LineX.x1(), scale.LineX.x2(), scale.LineX.y1()}),
            (std::vector<float>{-19200, 49500, 4500}));
  EXPECT_EQ((std::vector<float>{scale.LineY.y1(), scale.LineY.y2(), scale.LineY.x1()}),
            (std::vector<float>{0, 18360, -1500}));
}

// A nudge moves one pixel, 15 twips: -1279 is -19185, and one step left is -19200, the covered
// edge. A limit at the primary's corner, x = 0, would have refused even the first step.
TEST(OverlayScreens, ANudgeStopsAtTheCoveredBoundsNotAtThePrimarysCorner) {
  ScreensSession s(ScreenChoice::Pointer, {-1279, 300});
  s.click(-1279, 300);
  FrmScale& scale = s.scale();
  scale.onKeyDown(37, 0);  // left: the centre at -19185 lies inside
  EXPECT_FLOAT_EQ(MarkerPoint(scale, 0).x, -19200);
  scale.onKeyDown(37, 0);  // on the edge: refused
  EXPECT_FLOAT_EQ(MarkerPoint(scale, 0).x, -19200);
}

TEST(OverlayScreens, AMonitorRemovedUnderAMarkerLeavesTheMarkerInTheModel) {
  ScreensSession s(ScreenChoice::Pointer, {-600, 600});
  s.click(-600, 600);
  s.app.frmMnu.mnuRuler.click();
  const std::string marker = DescribeMarker(s.scale(), 0);
  const std::size_t pictures = s.backend.picturesTaken.size();
  // The pointer is moved before the layout changes, because with the left monitor gone the choice
  // falls back to the monitor under the pointer at that moment.
  s.backend.cursor = {2500, 100};
  s.backend.changeMonitors(s.desktop, {kLayout[0], kLayout[2]});
  EXPECT_EQ(s.app.overlayScreens.covered, std::vector<PixelRect>{kRight}) << "the pointer's, its own gone";
  EXPECT_EQ(s.place(), (std::vector<int>{30300, 0, 19200, 10800, 2020, 0}));
  EXPECT_EQ(s.backend.picturesTaken.size(), pictures + 1);
  EXPECT_EQ(DescribeMarker(s.scale(), 0), marker);
  s.backend.tickTimers(s.desktop);
  EXPECT_FLOAT_EQ(s.scale().LineX.x1(), 30300) << "the ruler over the new screen";

  // A move of the monitor that stays keeps it covered, wherever the pointer is.
  s.backend.cursor = {100, 100};
  // The right monitor's new rectangle starts at 1920 instead of 2020 and overlaps its old one,
  // which is enough for it to count as the same monitor although the pointer is now on the
  // primary.
  s.backend.changeMonitors(s.desktop, {kLayout[0], {{1920, 0, 3200, 720}, {}, 96, false}});
  EXPECT_EQ(s.app.overlayScreens.covered, (std::vector<PixelRect>{{1920, 0, 3200, 720}}));
}

// The stored value is the marker's corner, 300 twips left of and above its centre. Corner (29000,
// 1000) has its centre at (29300, 1300), pixel (1953, 87) after rounding; the nearest covered
// column is 1919, which gives (28785, 1305) and a beep. A point on a monitor that is not covered
// keeps its place without one, and so does any point when only the primary is chosen.
TEST(OverlayScreens, AStoredPointOnNoMonitorGoesToTheNearestCoveredPixelWithABeep) {
  struct Case {
    const char* name;
    ScreenChoice choice;
    std::int32_t x, y;  // the stored corner
    float centreX, centreY;
    int beeps;
  } cases[] = {
      {"on the primary", ScreenChoice::All, 4200, 2700, 4500, 3000, 0},
      {"on the left monitor", ScreenChoice::All, -15300, 4200, -15000, 4500, 0},
      {"in the gap, nearer the primary", ScreenChoice::All, 29000, 1000, 28785, 1305, 1},
      {"below the right monitor", ScreenChoice::All, 40000, 20000, 40305, 10785, 1},
      {"on a monitor not covered: there, hidden", ScreenChoice::Pointer, -15300, 4200, -15000, 4500, 0},
      {"off every monitor, the primary alone: as stored", ScreenChoice::Primary, 40000, 20000, 40300, 20300,
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScreensSession s(c.choice, {100, 100});
    s.app.settings.temp1X = c.x;
    s.app.settings.temp1Y = c.y;
    s.app.frmMnu.mnuGotoP1.click();
    const TwipPoint p = MarkerPoint(s.scale(), 0);
    EXPECT_EQ((std::vector<float>{p.x, p.y}), (std::vector<float>{c.centreX, c.centreY}));
    EXPECT_EQ(s.backend.beeps, c.beeps);
    // Moving the marker to a covered pixel must not write back to the settings, so the original
    // point survives a layout that lacks its monitor.
    EXPECT_EQ((std::vector<std::int32_t>{s.app.settings.temp1X, s.app.settings.temp1Y}),
              (std::vector<std::int32_t>{c.x, c.y}))
        << "the stored value is kept";
  }
}

}  // namespace
}  // namespace zk
