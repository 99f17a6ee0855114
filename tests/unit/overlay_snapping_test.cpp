#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "overlay/placement_aids/snapping.h"

namespace zk {
namespace {

constexpr ScreenPixel kWhite = 0xFFFFFF;
constexpr ScreenPixel kBlack = 0x000000;

// A white picture (of one screen, or a tile a screen) with filled
// rectangles painted on it, [x0, x1] x [y0, y1], where it has pixels.
struct Painted {
  Picture picture;
  Painted(int width, int height, ScreenPixel background = kWhite)
      : picture(Picture::Filled(width, height, background)) {}
  Painted(const std::vector<PixelRect>& screens, ScreenPixel background = kWhite)
      : picture(Picture::Filled(screens, background)) {}
  Painted& fill(int x0, int y0, int x1, int y1, ScreenPixel p) {
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x)
        if (picture.view().contains(x, y)) picture.set(x, y, p);
    return *this;
  }
  PixelRect bounds() const { return picture.view().bounds(); }
  Painted& column(int x, ScreenPixel p) { return fill(x, bounds().top, x, bounds().bottom - 1, p); }
  Painted& row(int y, ScreenPixel p) { return fill(bounds().left, y, bounds().right - 1, y, p); }
};

struct Click {
  int at;
  int lands;
};

// Clicks along row 25 of a picture; the y coordinate has nothing to snap to.
void ExpectClicksAlongARow(const Picture& picture, std::initializer_list<Click> clicks,
                           const SnapOptions& options = {}) {
  for (const Click& c : clicks) {
    SCOPED_TRACE("click at x = " + std::to_string(c.at));
    const PixelPoint p = SnapToEdges(picture.view(), {c.at, 25}, options);
    EXPECT_EQ(p.x, c.lands);
    EXPECT_EQ(p.y, 25);
  }
}

TEST(SnapToEdges, AOnePixelLineIsFoundFromEitherSideWithinTheRadius) {
  Painted line(400, 50);
  line.column(100, kBlack);
  ExpectClicksAlongARow(line.picture, {{97, 100},
                                       {103, 100},
                                       {100, 100},
                                       {99, 99},
                                       {101, 101},
                                       {90, 90},
                                       {108, 100},
                                       {92, 100},
                                       {109, 109},
                                       {91, 91}});
}

TEST(SnapToEdges, AFilledRectangleCatchesAClickOnItsOutermostPixelAndAClickInsideOnTheOneOutside) {
  Painted rectangle(400, 50);
  rectangle.fill(100, 0, 299, 49, kBlack);
  ExpectClicksAlongARow(rectangle.picture, {{96, 100}, {303, 299}, {104, 99}, {295, 300}, {200, 200}});
}

TEST(SnapToEdges, AStepCountsAsAnEdgeOnlyWhenItIsLargerThanTheTolerance) {
  struct Case {
    ScreenPixel beyond;
    int lands;
  };
  const Case cases[] = {
      {0xA9A9A9, 200},  // white against dark grey: 86 apart
      {0xDFDFDF, 197},  // 32 apart, the tolerance itself
      {0xDEDEDE, 200},  // 33
      {0xFFFFDE, 200},  // one channel alone is enough
      {0xE0FFE0, 197},  // two channels of 31
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.beyond));
    Painted halves(400, 50);
    halves.fill(200, 0, 399, 49, c.beyond);
    ExpectClicksAlongARow(halves.picture, {{197, c.lands}});
  }
  Painted halves(400, 50);
  halves.fill(200, 0, 399, 49, 0xDFDFDF);
  ExpectClicksAlongARow(halves.picture, {{197, 200}}, SnapOptions{31, 8});
}

TEST(SnapToEdges, ALineInTheFirstColumnIsTestedLikeAnyOther) {
  Painted line(400, 50);
  line.column(0, kBlack);
  ExpectClicksAlongARow(line.picture, {{3, 0}, {0, 0}, {1, 1}, {8, 0}, {9, 9}});
  Painted top(400, 50);
  top.row(0, kBlack);
  EXPECT_EQ(SnapToEdges(top.picture.view(), {50, 5}, {}).y, 0);
  EXPECT_EQ(SnapToEdges(top.picture.view(), {50, 0}, {}).y, 0);
}

TEST(SnapToEdges, ASoftShadowDoesNotStopTheScanButThePanelsSharpEdgeDoes) {
  // Steps of 20 down from white towards a dark panel at x = 200.
  Painted panel(400, 50);
  int grey = 0xFF;
  for (int x = 194; x < 200; ++x) {
    grey -= 20;
    panel.fill(x, 0, x, 49, PixelOfRgb(grey, grey, grey));
  }
  panel.fill(200, 0, 399, 49, 0x404040);
  ExpectClicksAlongARow(panel.picture, {{193, 200}, {196, 200}, {199, 199}, {204, 199}});
}

TEST(SnapToEdges, EdgesAtTheSameDistanceOnBothSidesGoToTheSmallerCoordinate) {
  Painted lines(400, 100);
  lines.column(96, kBlack).column(104, kBlack);
  ExpectClicksAlongARow(lines.picture, {{100, 96}, {101, 104}, {99, 96}});
  Painted rows(400, 100);
  rows.row(46, kBlack).row(54, kBlack);
  EXPECT_EQ(SnapToEdges(rows.picture.view(), {200, 50}, {}).y, 46);
  EXPECT_EQ(SnapToEdges(rows.picture.view(), {200, 51}, {}).y, 54);
}

TEST(SnapToEdges, EachAxisSnapsOnItsOwnFromTheClickedPixel) {
  Painted corner(400, 400);
  corner.fill(100, 100, 299, 299, kBlack);
  const PixelPoint p = SnapToEdges(corner.picture.view(), {96, 97}, {});
  // Row 97 and column 96 both run outside the rectangle: nothing to find.
  EXPECT_EQ(p.x, 96);
  EXPECT_EQ(p.y, 97);
  const PixelPoint inside = SnapToEdges(corner.picture.view(), {103, 296}, {});
  EXPECT_EQ(inside.x, 99);
  EXPECT_EQ(inside.y, 300);
}

TEST(SnapToEdges, NothingBeyondThePicturesEdgeIsACandidate) {
  Painted plain(100, 50);
  ExpectClicksAlongARow(plain.picture, {{97, 97}, {99, 99}, {0, 0}, {2, 2}});
  Painted last(100, 50);
  last.column(99, kBlack);
  ExpectClicksAlongARow(last.picture, {{96, 99}, {99, 99}, {98, 98}});
  // A click outside the picture stays where it is.
  const PixelPoint outside = SnapToEdges(last.picture.view(), {100, 25}, {});
  EXPECT_EQ(outside.x, 100);
  EXPECT_EQ(outside.y, 25);
  const PixelPoint before = SnapToEdges(last.picture.view(), {-1, -1}, {});
  EXPECT_EQ(before.x, -1);
}

// Three screens: a primary 100 x 50, one 100 x 30 beside it, and after a
// gap of 10 pixels one more, black.
struct Screens : Painted {
  Screens() : Painted(std::vector<PixelRect>{{0, 0, 100, 50}, {100, 0, 200, 30}, {210, 0, 300, 50}}) {
    fill(210, 0, 299, 49, kBlack);
  }
};

TEST(SnapToEdges, ReadsAcrossTheSeamOfTwoScreensAndFindsNothingOnNoScreen) {
  Screens same;
  ExpectClicksAlongARow(same.picture, {{97, 97}, {100, 100}, {103, 103}, {196, 196}, {199, 199}, {205, 205}});
  Screens differing;
  differing.fill(100, 0, 199, 29, 0x808080);
  ExpectClicksAlongARow(differing.picture, {{97, 100}, {99, 99}, {100, 100}, {103, 99}, {196, 196}});
  // A click on the first screen below the second's height finds no edge across the seam.
  const PixelPoint below = SnapToEdges(differing.picture.view(), {97, 40}, {});
  EXPECT_EQ(below.x, 97);
  // Down a column, the second screen ends at its own height.
  const PixelPoint column = SnapToEdges(differing.picture.view(), {150, 27}, {});
  EXPECT_EQ(column.y, 27);
}

TEST(SnapToEdges, TheRadiusBoundsTheScan) {
  Painted line(400, 50);
  line.column(100, kBlack);
  ExpectClicksAlongARow(line.picture, {{97, 97}, {98, 100}}, SnapOptions{32, 2});
  ExpectClicksAlongARow(line.picture, {{80, 100}, {79, 79}}, SnapOptions{32, 20});
  ExpectClicksAlongARow(line.picture, {{99, 99}, {98, 98}}, SnapOptions{32, 1});
}

TEST(SnapToEdges, ReadsAtMostTwoRadiiAndThreePixelsAnAxis) {
  Painted plain(400, 400);
  for (int radius : {1, 2, 8, 20, 64}) {
    SCOPED_TRACE("radius " + std::to_string(radius));
    int reads = 0;
    PictureView view = plain.picture.view();
    view.countReadsIn(&reads);
    SnapToEdges(view, {200, 200}, SnapOptions{32, radius});
    EXPECT_GT(reads, 2 * radius) << "nothing to find: the scan runs to the radius on both axes";
    EXPECT_LE(reads, 2 * (2 * radius + 3));
  }
}

TEST(PlacementPixel, SnapsOnlyWhileSnappingIsOnWithoutAltAndWithAPicture) {
  Painted line(400, 50);
  line.column(100, kBlack);
  const PictureView view = line.picture.view();
  struct Case {
    const char* what;
    bool snapping;
    int shift;
    bool picture;
    int lands;
  };
  const Case cases[] = {
      {"snapping on", true, 0, true, 100},
      {"with Alt held", true, 4, true, 97},
      {"with Shift and Ctrl held", true, 3, true, 100},
      {"with Ctrl and Alt held", true, 6, true, 97},
      {"snapping off", false, 0, true, 97},
      {"no picture", true, 0, false, 97},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const PixelPoint p = PlacementPixel(c.picture ? view : PictureView(), {97, 25}, c.snapping, c.shift, {});
    EXPECT_EQ(p.x, c.lands);
    EXPECT_EQ(p.y, 25);
  }
}

TEST(ColourDifference, IsTheLargestOfTheThreeChannelDifferences) {
  EXPECT_EQ(ColourDifference(0xFFFFFF, 0xA9A9A9), 86);
  EXPECT_EQ(ColourDifference(0x102030, 0x302010), 32);
  EXPECT_EQ(ColourDifference(0x00FF00, 0x00FF00), 0);
  EXPECT_EQ(ColourDifference(0xFF0000, 0x0000FF), 255);
  EXPECT_EQ(ColourDifference(0x01FFFFFF, 0x00FFFFFF), 0) << "the unused byte is no channel";
}

}  // namespace
}  // namespace zk
