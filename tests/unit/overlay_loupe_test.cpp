#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "overlay/menu_rules.h"
#include "overlay/placement_aids/placement_aids.h"
#include "overlay_fixture.h"
#include "program/markers.h"

namespace zk {
namespace {

constexpr int kKeyZ = 0x5A, kRight = 39;

// White, black from (500, 500) on to the right and down.
Picture Pattern() {
  Picture p = Picture::Filled(1920, 1080, PixelOfRgb(255, 255, 255));
  for (int y = 500; y < 1080; ++y)
    for (int x = 500; x < 1920; ++x) p.set(x, y, PixelOfRgb(0, 0, 0));
  return p;
}

struct LoupeSession : OverlaySession {
  LoupeSession() {
    backend.screenPicture = Pattern();
    backend.cursor = {100, 100};
  }
  FrmLoupe& loupe() { return app.frmLoupe; }
  bool shown() { return loupe().loaded() && loupe().visible(); }
  const std::vector<HeadlessBackend::PictureBoxDraw>& draws() { return backend.drawsOf(loupe().picView); }
  // The loupe's place and size in pixels at 15 twips a pixel.
  std::vector<int> place() {
    return {loupe().left() / 15, loupe().top() / 15, loupe().width() / 15, loupe().height() / 15};
  }
  void moveTo(int x, int y) {
    backend.cursor = {x, y};
    backend.tickTimers(desktop);
  }
};

TEST(Loupe, KeyZShowsItAsANonActivatedClickThroughWindowBesideThePointerAndHidesIt) {
  LoupeSession s;
  s.open();
  EXPECT_FALSE(s.app.frmLoupe.loaded()) << "off until asked for";
  s.app.frmScale.onKeyDown(kKeyZ, 0);
  ASSERT_TRUE(s.shown());
  EXPECT_TRUE(s.app.options.loupeShown);
  EXPECT_EQ(s.loupe().caption(), "Zelkora ルーペ");
  EXPECT_TRUE(s.loupe().noActivate);
  EXPECT_TRUE(s.loupe().clickThrough);
  EXPECT_FALSE(s.loupe().showInTaskbar);
  EXPECT_TRUE(s.loupe().topmost());
  // 168 x 168 of view and a 20-pixel strip, 24 pixels right of and below the pointer.
  EXPECT_EQ(s.place(), (std::vector<int>{124, 124, 168, 188}));
  EXPECT_EQ(s.loupe().lblPlace.caption(), "100, 100");
  EXPECT_EQ(s.loupe().lblColour.caption(), "#FFFFFF");
  s.app.frmScale.onKeyDown(kKeyZ, 0);
  EXPECT_FALSE(s.loupe().visible());
  EXPECT_FALSE(s.app.options.loupeShown);
}

TEST(Loupe, ShowsAsTheOverlayOpensWhenTheOptionIsOnAndGoesWithIt) {
  LoupeSession s;
  s.app.options.loupeShown = true;
  s.open();
  EXPECT_TRUE(s.shown());
  s.app.frmMnu.mnuClose.onClick();
  EXPECT_FALSE(s.app.frmLoupe.loaded());
  EXPECT_TRUE(s.app.options.loupeShown) << "kept for the next opening";
}

TEST(Loupe, IsHiddenWhileThePopupMenuIsOpen) {
  LoupeSession s;
  s.app.options.loupeShown = true;
  s.open();
  bool shownDuringPopup = true;
  s.backend.whilePopupOpen = [&] { shownDuringPopup = s.shown(); };
  s.press(ui::kRightButton, {100, 100});
  EXPECT_FALSE(shownDuringPopup);
  EXPECT_TRUE(s.shown()) << "back once the menu has gone";
}

struct FollowCase {
  PixelPoint pointer;
  std::vector<int> place;  // left, top, width, height in pixels
};

TEST(Loupe, FollowsThePointerFlippingWhereItWouldLeaveTheScreenNeverCoveringThePointer) {
  const FollowCase cases[] = {
      {{100, 100}, {124, 124, 168, 188}},    {{1800, 100}, {1608, 124, 168, 188}},  // no room on the right
      {{100, 1000}, {124, 788, 168, 188}},                                          // none below
      {{1919, 1079}, {1727, 867, 168, 188}},                                        // the lower right corner
      {{1727, 867}, {1751, 891, 168, 188}},                                         // just fits
  };
  LoupeSession s;
  s.app.options.loupeShown = true;
  s.open();
  for (const FollowCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.pointer.x << "," << c.pointer.y);
    s.moveTo(c.pointer.x, c.pointer.y);
    EXPECT_EQ(s.place(), c.place);
    const std::vector<int> p = s.place();
    const bool covers =
        c.pointer.x >= p[0] && c.pointer.x < p[0] + p[2] && c.pointer.y >= p[1] && c.pointer.y < p[1] + p[3];
    EXPECT_FALSE(covers);
  }
}

TEST(Loupe, RepaintsOnlyWhenThePointersPixelTheZoomOrAMarkerChanged) {
  LoupeSession s;
  s.app.options.loupeShown = true;
  s.open();
  const std::size_t first = s.draws().size();
  ASSERT_GE(first, 1u);
  const int moves = s.backend.record(s.loupe()).topmostCalls;
  const int changes = s.backend.record(s.loupe()).changes;
  for (int i = 0; i < 5; ++i) s.backend.tickTimers(s.desktop);
  EXPECT_EQ(s.draws().size(), first) << "a pointer at rest repaints nothing";
  EXPECT_EQ(s.backend.record(s.loupe()).topmostCalls, moves) << "nor moves the window";
  EXPECT_EQ(s.backend.record(s.loupe()).changes, changes) << "nor changes it in any way";
  s.moveTo(101, 100);
  EXPECT_EQ(s.draws().size(), first + 1);
  s.app.frmScale.onMouseWheel(120, 0);
  EXPECT_EQ(s.draws().size(), first + 2);
  s.click(101, 100);  // a marker on the pointer's pixel
  EXPECT_EQ(s.draws().size(), first + 3);
  s.app.frmScale.onKeyDown(kRight, 0);  // nudged one pixel
  EXPECT_EQ(s.draws().size(), first + 4);
  s.backend.tickTimers(s.desktop);
  EXPECT_EQ(s.draws().size(), first + 4);
}

TEST(Loupe, FollowsThePointerByMovingAndIsRaisedOnlyAsItShowsOrWhenAWindowMayHaveComeAboveIt) {
  LoupeSession s;
  s.app.options.loupeShown = true;
  s.open();
  const int raised = s.backend.record(s.loupe()).topmostCalls;
  ASSERT_GE(raised, 1) << "on top as it shows";
  const FollowCase cases[] = {{{101, 100}, {125, 124, 168, 188}},
                              {{102, 103}, {126, 127, 168, 188}},
                              {{1800, 1000}, {1608, 788, 168, 188}}};
  for (const FollowCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.pointer.x << "," << c.pointer.y);
    s.moveTo(c.pointer.x, c.pointer.y);
    EXPECT_EQ(s.place(), c.place);
  }
  EXPECT_EQ(s.backend.record(s.loupe()).topmostCalls, raised) << "following asserts no z-order";
  s.press(ui::kLeftButton, {1800, 1000});  // the result window may have come up
  EXPECT_EQ(s.backend.record(s.loupe()).topmostCalls, raised + 1);
  EXPECT_EQ(s.place(), (std::vector<int>{1608, 788, 168, 188}));
}

TEST(Loupe, ShowsThePointersPixelInTheCentreCellOutlinedAndTheMarkersOnTheirPixels) {
  LoupeSession s;
  s.app.options.loupeShown = true;
  s.open();
  s.click(520, 510);
  s.moveTo(500, 500);
  const ui::PictureBoxView& view = s.loupe().picView.view();
  EXPECT_EQ(view.source, (PixelPoint{500, 500}));
  EXPECT_EQ(view.cellSize, 8);
  EXPECT_EQ(view.cellOrigin, (PixelPoint{80, 80}));
  EXPECT_TRUE(view.grid);
  EXPECT_EQ(view.sourceOutline, 0xFFFFFFu) << "white on the black pixel";
  // Marker 0's bars, 20 pixels each way from its centre, in the selection colour.
  EXPECT_EQ(view.lines, (std::vector<ui::PictureLine>{{500, 510, 540, 510, 1, 0xFF00FF},
                                                      {520, 490, 520, 530, 1, 0xFF00FF}}));
  EXPECT_EQ(s.loupe().lblPlace.caption(), "500, 500");
  EXPECT_EQ(s.loupe().lblColour.caption(), "#000000");
  s.moveTo(499, 500);
  EXPECT_EQ(s.loupe().picView.view().sourceOutline, 0x000000u) << "black on the white pixel";
  EXPECT_EQ(s.loupe().picView.outsideColour(), 0x808080u);
}

// The pixels each cell shows as the box copies them from the picture, at
// the pattern's corner and at the screen's.
TEST(Loupe, ShowsTheScreenAroundThePointersPixelAndGreyBeyondTheScreen) {
  constexpr ScreenPixel kWhite = 0xFFFFFF, kBlack = 0x000000, kGrey = 0x808080;
  LoupeSession s;
  s.app.options.loupeShown = true;
  s.open();
  struct Case {
    PixelPoint pointer;
    PixelPoint viewPixel;
    ScreenPixel shown;
  };
  const Case cases[] = {
      {{500, 500}, {84, 84}, kBlack},   {{500, 500}, {79, 84}, kWhite},   {{500, 500}, {84, 79}, kWhite},
      {{500, 500}, {167, 167}, kBlack}, {{0, 0}, {80, 80}, kWhite},       {{0, 0}, {79, 80}, kGrey},
      {{0, 0}, {0, 167}, kGrey},        {{1919, 1079}, {87, 87}, kBlack}, {{1919, 1079}, {88, 87}, kGrey},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.pointer.x << "," << c.pointer.y << " at " << c.viewPixel.x << ","
                                    << c.viewPixel.y);
    s.moveTo(c.pointer.x, c.pointer.y);
    ASSERT_FALSE(s.draws().empty());
    EXPECT_EQ(s.draws().back().at(c.viewPixel), c.shown);
  }
}

TEST(Loupe, TheWheelStepsTheZoomThroughItsStepsKeepingTheWindowsSize) {
  LoupeSession s;
  s.app.options.loupeShown = true;
  s.open();
  struct Step {
    int delta;
    int zoom;
    bool grid;
  };
  const Step steps[] = {{120, 16, true},  {120, 32, true}, {120, 32, true}, {-120, 16, true},
                        {-240, 4, false}, {-60, 4, false}, {-60, 2, false}, {-120, 2, false}};
  for (const Step& step : steps) {
    SCOPED_TRACE(testing::Message() << step.delta << " to " << step.zoom);
    s.app.frmScale.onMouseWheel(step.delta, 0);
    EXPECT_EQ(s.app.options.loupeZoom, step.zoom);
    EXPECT_EQ(s.loupe().picView.view().cellSize, step.zoom) << "a picture pixel is zoom pixels at 96 dpi";
    EXPECT_EQ(s.loupe().picView.view().grid, step.grid);
    EXPECT_EQ(s.place(), (std::vector<int>{124, 124, 168, 188}));
  }
}

TEST(Loupe, GrowsWithTheDpi) {
  LoupeSession s;
  s.backend.screenMetrics = {2880, 1620, 10.0, 10.0};  // 144 dpi
  s.backend.screenPicture = Picture::Filled(2880, 1620, PixelOfRgb(255, 255, 255));
  s.app.options.loupeShown = true;
  s.open();
  const FrmLoupe& loupe = s.loupe();
  EXPECT_EQ((std::vector<int>{loupe.left() / 10, loupe.top() / 10, loupe.width() / 10, loupe.height() / 10}),
            (std::vector<int>{136, 136, 252, 282}));
  EXPECT_EQ(loupe.picView.view().cellSize, 12);
}

TEST(Loupe, TakesItsNewSizeAboveTheOverlayRaisedAgainWhenTheScreensDpiChanges) {
  LoupeSession s;
  s.app.options.loupeShown = true;
  s.open();
  const int overlayRaised = s.backend.record(s.app.frmScale).topmostCalls;
  const int loupeRaised = s.backend.record(s.loupe()).topmostCalls;
  s.backend.changeScreenScale(s.desktop, 10.0, 10.0);  // 96 to 144 dpi
  ASSERT_EQ(s.backend.record(s.app.frmScale).topmostCalls, overlayRaised + 1);
  EXPECT_EQ(s.backend.record(s.loupe()).topmostCalls, loupeRaised + 1);
  const FrmLoupe& loupe = s.loupe();
  EXPECT_EQ((std::vector<int>{loupe.left() / 10, loupe.top() / 10, loupe.width() / 10, loupe.height() / 10}),
            (std::vector<int>{136, 136, 252, 282}));
}

TEST(Loupe, FollowsAtTheRulersPaceFastWhileMovingSlowAtRest) {
  LoupeSession s;
  s.app.options.loupeShown = true;
  s.open();
  const ui::Timer& timer = s.loupe().tmrFollow;
  EXPECT_TRUE(timer.running());
  EXPECT_EQ(timer.interval(), 10);
  for (int i = 0; i < 50; ++i) s.backend.tickTimers(s.desktop);
  EXPECT_EQ(timer.interval(), 100);
  // A mouse message while at rest catches up at once.
  s.backend.cursor = {300, 300};
  s.backend.mouseMove(s.app.frmScale);
  EXPECT_EQ(timer.interval(), 10);
  EXPECT_EQ(s.loupe().picView.view().source, (PixelPoint{300, 300}));
}

TEST(Loupe, StaysAboveTheResultWindowRaisedByAClick) {
  LoupeSession s;
  s.app.options.loupeShown = true;
  s.open();
  const int before = s.backend.record(s.loupe()).topmostCalls;
  s.press(ui::kLeftButton, {100, 100});
  EXPECT_EQ(s.backend.record(s.loupe()).topmostCalls, before + 1);
}

// A 2560 x 1440 primary at 96 dpi, black, and a 1920 x 1080 monitor right of
// it at `dpi`, white; the overlay and its picture over both, as the choice of
// every screen makes them.
struct TwoMonitorsSession : LoupeSession {
  static constexpr PixelRect kPrimary{0, 0, 2560, 1440}, kSecond{2560, 0, 4480, 1080};
  explicit TwoMonitorsSession(int dpi = 96) {
    backend.screenMetrics = {2560, 1440, 15.0, 15.0};
    backend.monitorList = {{kPrimary, kPrimary, 96, true}, {kSecond, kSecond, dpi, false}};
    backend.screenPicture = Picture::Filled({kPrimary, kSecond}, PixelOfRgb(0, 0, 0));
    for (int y = kSecond.top; y < kSecond.bottom; ++y)
      for (int x = kSecond.left; x < kSecond.right; ++x)
        backend.screenPicture->set(x, y, PixelOfRgb(255, 255, 255));
    app.options.loupeShown = true;
    open();
    app.overlayScreens.covered = {kPrimary, kSecond};
    RetakeOverlayPicture(app);
    backend.tickTimers(desktop);
  }
};

TEST(Loupe, StaysOnThePointersMonitorFlippingAtItsEdgesNotTheVirtualScreens) {
  TwoMonitorsSession s;
  struct Case {
    PixelPoint pointer;
    std::vector<int> place;
  };
  const Case cases[] = {
      {{4470, 1075}, {4278, 863, 168, 188}},   // left and up, inside the second monitor
      {{3000, 900}, {3024, 688, 168, 188}},    // up at its bottom, though the primary goes on
      {{2500, 1300}, {2308, 1088, 168, 188}},  // the primary's own corner
      {{3000, 100}, {3024, 124, 168, 188}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.pointer.x) + "," + std::to_string(c.pointer.y));
    s.moveTo(c.pointer.x, c.pointer.y);
    EXPECT_EQ(s.place(), c.place);
  }
  EXPECT_EQ(s.loupe().lblPlace.caption(), "3000, 100");
  EXPECT_EQ(s.loupe().lblColour.caption(), "#FFFFFF") << "the second monitor's pixel";
}

TEST(Loupe, TakesTheDpiOfThePointersMonitorForItsSize) {
  TwoMonitorsSession s(144);
  s.moveTo(3000, 500);
  // One and a half times the pixels, and the gap with them; in the primary's twips.
  EXPECT_EQ(s.place(), (std::vector<int>{3036, 536, 252, 282}));
  EXPECT_EQ(s.loupe().picView.view().cellSize, 12);
  EXPECT_EQ(s.loupe().picView.width() / 15, 252);
  EXPECT_EQ(s.draws().back().cells.x.size, 252);
  EXPECT_GT(s.loupe().lblPlace.top(), s.loupe().picView.height()) << "the strip under the larger view";
  EXPECT_DOUBLE_EQ(s.loupe().textScale(), 1.5) << "its labels in the font of 144 dpi";
  s.moveTo(100, 100);
  EXPECT_EQ(s.place(), (std::vector<int>{124, 124, 168, 188}));
  EXPECT_EQ(s.loupe().picView.view().cellSize, 8);
  EXPECT_EQ(s.loupe().picView.width(), FrmLoupe::kViewTwips);
  EXPECT_DOUBLE_EQ(s.loupe().textScale(), 1);
}

// Each opening loads it as designed, at the primary's DPI.
TEST(Loupe, OpenedAgainOnAMonitorOfHigherDpiIsLaidOutAtThatDpiAgain) {
  TwoMonitorsSession s(144);
  s.moveTo(3000, 500);
  s.app.frmMnu.mnuClose.click();
  ASSERT_FALSE(s.loupe().loaded());
  s.app.options.screens = ScreenChoice::All;
  s.open();
  ASSERT_TRUE(s.shown());
  EXPECT_EQ(s.place(), (std::vector<int>{3036, 536, 252, 282}));
  EXPECT_EQ(s.loupe().picView.width() / 15, 252);
  EXPECT_GT(s.loupe().lblPlace.top(), s.loupe().picView.height()) << "the strip under the larger view";
  EXPECT_DOUBLE_EQ(s.loupe().textScale(), 1.5);
}

TEST(Loupe, ShowsGreyForCellsOnNoMonitor) {
  TwoMonitorsSession s;
  s.moveTo(2565, 1075);
  const HeadlessBackend::PictureBoxDraw& draw = s.draws().back();
  // 8 pixels a cell, the pointer's cell from (80, 80).
  constexpr int kCell = 8, kCentre = 84;
  EXPECT_EQ(draw.at({kCentre, kCentre}), PixelOfRgb(255, 255, 255)) << "the pointer's pixel, (2565, 1075)";
  EXPECT_EQ(draw.at({kCentre, kCentre + 4 * kCell}), PixelOfRgb(255, 255, 255)) << "(2565, 1079)";
  EXPECT_EQ(draw.at({kCentre, kCentre + 5 * kCell}), 0x808080u) << "(2565, 1080): below the second monitor";
  EXPECT_EQ(draw.at({kCentre - 6 * kCell, kCentre + 5 * kCell}), PixelOfRgb(0, 0, 0))
      << "(2559, 1080): the primary";
}

}  // namespace
}  // namespace zk
