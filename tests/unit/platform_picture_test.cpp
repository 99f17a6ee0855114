#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/picture.h"

namespace zk {
namespace {

// Three screens of different heights: one left of the primary (negative x),
// the primary, and one right of it after a gap of 40 pixels.
const std::vector<PixelRect> kScreens{{-300, 100, 0, 300}, {0, 0, 400, 200}, {440, 0, 640, 100}};

// Each pixel holds its own place, so a read from the wrong tile shows.
ScreenPixel PlaceOf(int x, int y) { return static_cast<ScreenPixel>((x + 1000) * 4096 + y); }

Picture Places() {
  Picture picture = Picture::Filled(kScreens, 0);
  for (const PixelRect& r : kScreens)
    for (int y = r.top; y < r.bottom; ++y)
      for (int x = r.left; x < r.right; ++x) picture.set(x, y, PlaceOf(x, y));
  return picture;
}

TEST(Picture, ReadsEachScreenPixelFromItsTileAndHasNoneBetweenOrBeyondThem) {
  const Picture picture = Places();
  const PictureView view = picture.view();
  EXPECT_EQ(view.bounds(), (PixelRect{-300, 0, 640, 300}));
  struct Case {
    const char* what;
    PixelPoint at;
    bool contained;
  };
  const Case cases[] = {
      {"the left screen's first pixel", {-300, 100}, true},
      {"the left screen's last pixel", {-1, 299}, true},
      {"above the left screen", {-1, 99}, false},
      {"the primary's corner", {0, 0}, true},
      {"the primary's last pixel", {399, 199}, true},
      {"below the primary, beside the left screen", {0, 200}, false},
      {"the gap", {420, 50}, false},
      {"the right screen's first pixel", {440, 0}, true},
      {"the right screen's last pixel", {639, 99}, true},
      {"below the right screen", {500, 100}, false},
      {"beyond every screen", {640, 0}, false},
      {"above every screen", {-300, -1}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_EQ(view.contains(c.at.x, c.at.y), c.contained);
    EXPECT_EQ(view.tileAt(c.at.x, c.at.y) != nullptr, c.contained);
    if (c.contained) {
      EXPECT_EQ(view.at(c.at.x, c.at.y), PlaceOf(c.at.x, c.at.y));
    }
  }
}

TEST(Picture, ReadsARowAcrossTilesWithTheOutsideColourWhereNoneHasIt) {
  const Picture picture = Places();
  std::vector<ScreenPixel> row(8, 1);
  // From the left screen across its seam with the primary, then the gap and the right screen.
  picture.view().readRow(-2, 150, 4, 0x808080, row.data());
  picture.view().readRow(398, 50, 4, 0x808080, row.data() + 4);
  EXPECT_EQ(row,
            (std::vector<ScreenPixel>{PlaceOf(-2, 150), PlaceOf(-1, 150), PlaceOf(0, 150), PlaceOf(1, 150),
                                      PlaceOf(398, 50), PlaceOf(399, 50), 0x808080, 0x808080}));
  picture.view().readRow(438, 50, 3, 0x808080, row.data());
  EXPECT_EQ(row[2], PlaceOf(440, 50));
}

TEST(Picture, LeavesEmptyAreasOutAndWithoutTilesIsEmpty) {
  EXPECT_TRUE(Picture().empty());
  EXPECT_FALSE(Picture().view().contains(0, 0));
  const Picture picture = Picture::Filled({{0, 0, 0, 10}, {5, 5, 7, 6}}, 0xABCDEF);
  ASSERT_EQ(picture.tiles().size(), 1u);
  EXPECT_FALSE(picture.view().contains(0, 0));
  EXPECT_EQ(picture.view().at(6, 5), 0xABCDEFu);
}

}  // namespace
}  // namespace zk
