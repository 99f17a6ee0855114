#include "platform/line_damage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>

#include "program/markers.h"
#include "unit/overlay_fixture.h"

namespace zk {

void PrintTo(const PixelRect& r, std::ostream* os) {
  *os << "(" << r.left << "," << r.top << ")-(" << r.right << "," << r.bottom << ")";
}

namespace {

bool Contains(const std::vector<PixelRect>& rects, const PixelRect& r) {
  return std::find(rects.begin(), rects.end(), r) != rects.end();
}

int Area(const std::vector<PixelRect>& rects) {
  int area = 0;
  for (const PixelRect& r : rects) area += (r.right - r.left) * (r.bottom - r.top);
  return area;
}

TEST(LineStrip, CoversALineAndItsPenAndNothingWhenHidden) {
  LineGeometry bar{2700, 1500, 3300, 1500, 1, 0, true};
  EXPECT_EQ(LineStrip(bar, 15, 15), (PixelRect{179, 99, 222, 102}));
  bar.width = 6;
  EXPECT_EQ(LineStrip(bar, 15, 15), (PixelRect{176, 96, 225, 105}));
  bar.visible = false;
  EXPECT_TRUE(LineStrip(bar, 15, 15).empty());
}

struct LineDamageOnTheOverlay : ::testing::Test, OverlaySession {
  LineDamageOnTheOverlay() {
    open();
    PlaceMarker(scale, 0, 3000, 1500);
    backend.takeDamage(scale);
  }
  FrmScale& scale = app.frmScale;
};

TEST_F(LineDamageOnTheOverlay, AMovedMarkerRepaintsOnlyTheStripsItLeftAndNowCovers) {
  const LineGeometry oldH = GeometryOf(scale.lx[0]), oldV = GeometryOf(scale.ly[0]);
  PlaceMarker(scale, 0, 6000, 4500);
  const std::vector<PixelRect> damage = backend.takeDamage(scale);
  const PixelRect expected[] = {LineStrip(oldH, 15, 15), LineStrip(oldV, 15, 15),
                                LineStrip(GeometryOf(scale.lx[0]), 15, 15),
                                LineStrip(GeometryOf(scale.ly[0]), 15, 15)};
  ASSERT_EQ(damage.size(), 4u) << "the eight writes between them leave no strip of their own";
  for (const PixelRect& r : expected) EXPECT_TRUE(Contains(damage, r));
  EXPECT_LT(Area(damage), 1920 * 1080 / 1000);
}

TEST_F(LineDamageOnTheOverlay, WritingTheCurrentValuesOrMovingThereAndBackRepaintsNothing) {
  PlaceMarker(scale, 0, 3000, 1500);
  EXPECT_TRUE(backend.takeDamage(scale).empty());
  PlaceMarker(scale, 0, 4000, 1500);
  PlaceMarker(scale, 0, 3000, 1500);
  EXPECT_TRUE(backend.takeDamage(scale).empty()) << "what is painted is what shows";
}

TEST_F(LineDamageOnTheOverlay, ARecolouredMarkerRepaintsItsOwnStripsOnce) {
  ColourMarker(scale, 0, 0xFF00FF);
  const std::vector<PixelRect> damage = backend.takeDamage(scale);
  EXPECT_EQ(damage.size(), 2u);
  EXPECT_TRUE(Contains(damage, LineStrip(GeometryOf(scale.lx[0]), 15, 15)));
}

}  // namespace
}  // namespace zk
