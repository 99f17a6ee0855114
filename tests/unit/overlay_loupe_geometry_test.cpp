#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "overlay/placement_aids/loupe_geometry.h"
#include "overlay/placement_aids/loupe_zoom.h"
#include "overlay/placement_aids/pixel_colour.h"

namespace zk {
namespace {

TEST(LoupeCells, ShowTwentyOnePixelsAtEightTimesWithThePointersPixelInTheMiddle) {
  const ui::CellAxis cells = LoupeCellsFor(168, 8);
  EXPECT_EQ(cells.cell, 8);
  EXPECT_EQ(cells.origin, 80);
  EXPECT_EQ(cells.firstOffset(), -10);
  EXPECT_EQ(cells.lastOffset(), 10);
  EXPECT_EQ(cells.offsetAt(80), 0);
  EXPECT_EQ(cells.offsetAt(87), 0);
  EXPECT_EQ(cells.offsetAt(79), -1);
  EXPECT_EQ(cells.offsetAt(88), 1);
  EXPECT_EQ(cells.cellStart(-10), 0);
  EXPECT_EQ(cells.cellEnd(10), 168);
}

TEST(LoupeCells, KeepTheViewsSizeAndItsCentreAtEveryZoom) {
  struct Case {
    int viewSize;
    int zoom;
    int cell;
    int centreStart;
    int firstOffset;
    int lastOffset;
  };
  const Case cases[] = {
      // 96 dpi: cells of the zoom's size, cut at the edges where they do not fit.
      {168, 2, 2, 83, -42, 42},
      {168, 4, 4, 82, -21, 21},
      {168, 8, 8, 80, -10, 10},
      {168, 16, 16, 76, -5, 5},
      {168, 32, 32, 68, -3, 3},
      // 144 dpi: the view and its cells one and a half times as large.
      {252, 2, 3, 124, -42, 42},
      {252, 8, 12, 120, -10, 10},
      {252, 32, 48, 102, -3, 3},
      // 120 dpi: a cell of 2.5 pixels rounds to the even 2.
      {210, 2, 2, 104, -52, 52},
      {210, 8, 10, 100, -10, 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.viewSize) + " pixels at " + std::to_string(c.zoom) + "x");
    const ui::CellAxis cells = LoupeCellsFor(c.viewSize, c.zoom);
    EXPECT_EQ(cells.size, c.viewSize);
    EXPECT_EQ(cells.cell, c.cell);
    EXPECT_EQ(cells.origin, c.centreStart);
    EXPECT_EQ(cells.firstOffset(), c.firstOffset);
    EXPECT_EQ(cells.lastOffset(), c.lastOffset);
    // As much of the view lies left of the centre cell as right of it, to a pixel.
    EXPECT_LE(std::abs(cells.origin - (c.viewSize - (cells.origin + cells.cell))), 1);
    EXPECT_EQ(cells.cellEnd(0) - cells.cellStart(0), cells.cell);
  }
}

TEST(LoupeCells, CutTheOuterCellsAtTheViewsEdges) {
  const ui::CellAxis cells = LoupeCellsFor(168, 16);
  EXPECT_EQ(cells.firstOffset(), -5);
  EXPECT_EQ(cells.cellStart(-5), -4) << "four of its pixels lie before the view";
  EXPECT_EQ(cells.cellEnd(-5), 12);
  EXPECT_EQ(cells.lastOffset(), 5);
  EXPECT_EQ(cells.cellStart(5), 156);
  EXPECT_EQ(cells.cellEnd(5), 172) << "four of its pixels lie past the view";
  EXPECT_EQ(cells.count(), 11) << "the cell after it shows no pixel";
}

// Every pixel of the view shows the screen pixel of its cell, from a
// picture whose pixels hold their own place; beyond the screen, grey.
TEST(LoupeCellsView, ShowsTheScreenAroundThePointerAndNothingBeyondTheScreen) {
  constexpr int kWidth = 1920, kHeight = 1080;
  constexpr ScreenPixel kOutside = 0x808080, kUnwritten = 0xFFFFFFFF;
  Picture screen = Picture::Filled(kWidth, kHeight, 0);
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) screen.set(x, y, static_cast<ScreenPixel>(y * kWidth + x + 1));
  struct Case {
    const char* what;
    int zoom;
    PixelPoint pointer;
    PixelPoint viewPixel;
    PixelPoint screenPixel;  // {-1, -1}: beyond the screen
  };
  const Case cases[] = {
      {"the centre", 8, {500, 300}, {84, 84}, {500, 300}},
      {"the top-left cell", 8, {500, 300}, {0, 0}, {490, 290}},
      {"the bottom-right cell", 8, {500, 300}, {167, 167}, {510, 310}},
      {"left of the screen", 8, {3, 300}, {0, 84}, {-1, -1}},
      {"the screen's first column", 8, {3, 300}, {56, 84}, {0, 300}},
      {"above the screen", 8, {500, 0}, {84, 79}, {-1, -1}},
      {"the screen's corner", 8, {0, 0}, {80, 80}, {0, 0}},
      {"right of the screen", 8, {1919, 1079}, {88, 84}, {-1, -1}},
      {"below the screen", 8, {1919, 1079}, {84, 88}, {-1, -1}},
      {"the last pixel", 8, {1919, 1079}, {87, 87}, {1919, 1079}},
      {"cells of two pixels", 2, {100, 100}, {0, 167}, {58, 142}},
      {"a cut cell at 16x", 16, {100, 100}, {0, 167}, {95, 105}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const ui::PictureBoxCells cells = ui::CellsOf(LoupeCellsView(c.pointer, 168, c.zoom), 168, 168);
    std::vector<ScreenPixel> shown(static_cast<std::size_t>(cells.x.count() * cells.y.count()), kUnwritten);
    ui::CopyShownPixels(cells, screen.view(), kOutside, shown.data());
    EXPECT_EQ(std::count(shown.begin(), shown.end(), kUnwritten), 0);
    const PixelPoint p = cells.pixelAt(c.viewPixel), first = cells.first();
    const ScreenPixel pixel =
        shown.at(static_cast<std::size_t>((p.y - first.y) * cells.x.count() + p.x - first.x));
    const bool beyond = c.screenPixel.x < 0;
    EXPECT_EQ(pixel,
              beyond ? kOutside : static_cast<ScreenPixel>(c.screenPixel.y * kWidth + c.screenPixel.x + 1));
  }
}

TEST(LoupePosition, SitsBelowRightOfThePointerAndFlipsWhereItWouldLeaveThePointersMonitor) {
  constexpr int kWidth = 168, kHeight = 190, kGap = 24;
  // 1920 x 1080 right of a 2560 x 1440 primary, and left of a primary at negative x.
  constexpr PixelRect kPrimary{0, 0, 1920, 1080}, kRight{2560, 0, 4480, 1080}, kLeft{-1920, 360, 0, 1440};
  struct Case {
    const char* what;
    PixelPoint pointer;
    PixelPoint topLeft;
    PixelRect monitor = kPrimary;
  };
  const Case cases[] = {
      {"room on both sides", {100, 100}, {124, 124}},
      {"the top-left corner", {0, 0}, {24, 24}},
      {"near the right edge", {1800, 100}, {1608, 124}},
      {"near the bottom edge", {100, 1000}, {100 + kGap, 786}},
      {"the bottom-right corner", {1919, 1079}, {1727, 865}},
      {"the top-right corner", {1919, 0}, {1727, 24}},
      {"the bottom-left corner", {0, 1079}, {24, 865}},
      {"the right edge just reached", {1728, 866}, {1752, 890}},
      {"one pixel further", {1729, 867}, {1537, 653}},
      {"another monitor, room on both sides", {3000, 500}, {3024, 524}, kRight},
      {"its bottom-right corner, flipped left and up", {4470, 1075}, {4278, 861}, kRight},
      {"just past its left edge: not flipped back", {2560, 100}, {2584, 124}, kRight},
      {"near its bottom, where the primary would have room", {3000, 900}, {3024, 686}, kRight},
      {"a monitor left of the primary, its top-left corner", {-1920, 360}, {-1896, 384}, kLeft},
      {"the same, next to the primary", {-20, 1400}, {-212, 1186}, kLeft},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const PixelPoint p = LoupePosition(c.pointer, kWidth, kHeight, kGap, c.monitor);
    EXPECT_EQ(p.x, c.topLeft.x);
    EXPECT_EQ(p.y, c.topLeft.y);
    EXPECT_TRUE(p.x >= c.monitor.left && p.y >= c.monitor.top && p.x + kWidth <= c.monitor.right &&
                p.y + kHeight <= c.monitor.bottom);
  }
}

TEST(LoupePosition, NeverCoversThePointerAndStaysOnTheScreenWhereverThePointerIs) {
  constexpr int kWidth = 252, kHeight = 285, kGap = 36;
  for (int y = 0; y < 1080; y += 7) {
    for (int x = 0; x < 1920; x += 7) {
      const PixelPoint p = LoupePosition({x, y}, kWidth, kHeight, kGap, {0, 0, 1920, 1080});
      // At least the gap between the pointer and the loupe on both axes.
      const bool clearX = x <= p.x - kGap || x >= p.x + kWidth + kGap;
      const bool clearY = y <= p.y - kGap || y >= p.y + kHeight + kGap;
      ASSERT_TRUE(clearX && clearY) << x << "," << y;
      ASSERT_TRUE(p.x >= 0 && p.y >= 0 && p.x + kWidth <= 1920 && p.y + kHeight <= 1080) << x << "," << y;
    }
  }
}

TEST(LoupePosition, StaysRightOfThePointerOnAScreenTooNarrowForEitherSide) {
  const PixelPoint p = LoupePosition({150, 150}, 168, 190, 24, {0, 0, 300, 300});
  EXPECT_EQ(p.x, 174);
  EXPECT_EQ(p.y, 174);
}

TEST(StepLoupeZoom, StepsThroughTheFiveZoomsAndHoldsAtBothEnds) {
  struct Case {
    int zoom;
    int notches;
    int next;
  };
  const Case cases[] = {
      {8, 1, 16},
      {16, 1, 32},
      {32, 1, 32},
      {8, -1, 4},
      {4, -1, 2},
      {2, -1, 2},
      {8, 0, 8},
      {8, 2, 32},
      {8, -5, 2},
      {2, 4, 32},
      {8, 2147483647, 32},
      {8, -2147483647 - 1, 2},
      // A zoom that is no step counts as 8.
      {5, 1, 16},
      {0, -1, 4},
      {64, 0, 8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.zoom) + " by " + std::to_string(c.notches));
    EXPECT_EQ(StepLoupeZoom(c.zoom, c.notches), c.next);
  }
  EXPECT_TRUE(IsLoupeZoom(2));
  EXPECT_TRUE(IsLoupeZoom(32));
  EXPECT_FALSE(IsLoupeZoom(1));
  EXPECT_FALSE(IsLoupeZoom(12));
}

TEST(WheelNotches, AddsPartsOfANotchAndDropsThemWhenTheWheelTurnsBack) {
  WheelNotches wheel;
  EXPECT_EQ(wheel.add(120), 1);
  EXPECT_EQ(wheel.add(-120), -1);
  EXPECT_EQ(wheel.add(60), 0);
  EXPECT_EQ(wheel.add(60), 1);
  EXPECT_EQ(wheel.add(240), 2);
  EXPECT_EQ(wheel.add(90), 0);
  EXPECT_EQ(wheel.add(-60), 0) << "the 90 turned the other way is forgotten";
  EXPECT_EQ(wheel.add(-60), -1);
  EXPECT_EQ(wheel.add(-360), -3);
  EXPECT_EQ(wheel.add(2147483647), 17895697);
}

TEST(PixelColourTexts, AreUpperCaseHexAndAPlaceWithACommaAndASpace) {
  EXPECT_EQ(HexColourText(0x0012AB), "#0012AB");
  EXPECT_EQ(HexColourText(0xABCDEF), "#ABCDEF");
  EXPECT_EQ(HexColourText(0xFFFFFF), "#FFFFFF");
  EXPECT_EQ(HexColourText(0x000000), "#000000");
  EXPECT_EQ(HexColourText(0xFF102030), "#102030") << "the unused byte is no colour";
  EXPECT_EQ(PixelPlaceText(100, 50), "100, 50");
  EXPECT_EQ(PixelPlaceText(0, 1079), "0, 1079");
}

TEST(OutlineColourAgainst, IsWhiteOrBlackWhicheverDiffersMore) {
  struct Case {
    ScreenPixel pixel;
    std::uint32_t outline;
  };
  const Case cases[] = {
      {0x000000, 0xFFFFFF}, {0xFFFFFF, 0x000000}, {0x808080, 0x000000},
      {0x7F7F7F, 0xFFFFFF}, {0x000080, 0xFFFFFF},  // dark blue: white differs by 255 in red and green
      {0xFF0000, 0x000000},                        // red: 255 from either, a tie goes to black
      {0xFFFF00, 0x000000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(HexColourText(c.pixel));
    EXPECT_EQ(OutlineColourAgainst(c.pixel), c.outline);
  }
}

}  // namespace
}  // namespace zk
