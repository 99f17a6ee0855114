/*
 * Checks the lookups on a monitor list (by point, nearest, primary, common bounds, twips per
 * pixel) and how a backend supplies such a list and announces a change. The lookups share the
 * layout kLayout, whose negative coordinates, uneven edges and gap leave points that lie on no
 * monitor.
 */
#include <gtest/gtest.h>

#include "platform/headless/headless_backend.h"
#include "platform/monitors.h"
#include "platform/ui/desktop.h"
#include "platform/ui/form.h"

namespace zk {

namespace {

// A 144-dpi primary, a 96-dpi monitor left of it and lower, and a third one
// right of the primary with a 100-pixel gap between them.
const MonitorList kLayout = {
    {{0, 0, 2560, 1440}, {0, 0, 2560, 1400}, 144, true},
    {{-1920, 200, 0, 1280}, {-1920, 200, 0, 1280}, 96, false},
    {{2660, 0, 3940, 1024}, {2660, 0, 3940, 1024}, 120, false},
};

// Right and bottom edges are outside: the primary ends at 2560, so x = 2559 is on it and x = 2560
// is in the gap. The left monitor starts at y = 200, so (-1, 199) is on none.
TEST(Monitors, APointLiesOnTheMonitorThatHoldsItOrOnNone) {
  struct Case {
    PixelPoint p;
    int monitor;  // -1: none
  } cases[] = {
      {{0, 0}, 0},     {{2559, 1439}, 0},  {{-1, 200}, 1},  {{-1920, 1279}, 1},
      {{-1, 199}, -1}, {{2560, 0}, -1},    {{2659, 5}, -1}, {{2660, 1023}, 2},
      {{3940, 0}, -1}, {{-1921, 500}, -1}, {{0, 1440}, -1},
  };
  for (const Case& c : cases) {
    const Monitor* m = MonitorAt(kLayout, c.p);
    // The subtraction gives an index only because MonitorAt returns a pointer into the list passed
    // in, not to a copy.
    EXPECT_EQ(m ? m - kLayout.data() : -1, c.monitor) << c.p.x << "," << c.p.y;
  }
}

// In the gap, (2600, 10) is 41 pixels from the primary's last column and 60 from the third
// monitor. (-100, 100) is 100 pixels from both the primary and the left monitor, and the primary,
// first in the list, is expected.
TEST(Monitors, APointOffEveryMonitorGoesToTheNearestPixelOfTheNearestOne) {
  struct Case {
    PixelPoint p;
    int monitor;
    PixelPoint nearest;
  } cases[] = {
      {{2600, 10}, 0, {2559, 10}},        // in the gap, nearer the primary
      {{2640, 10}, 2, {2660, 10}},        // in the gap, nearer the third
      {{-100, 100}, 0, {0, 100}},         // above the left monitor, beside the primary
      {{-1000, 2000}, 1, {-1000, 1279}},  // below the left monitor
      {{5000, -50}, 2, {3939, 0}},       {{10, 10}, 0, {10, 10}},
  };
  for (const Case& c : cases) {
    const Monitor* m = NearestMonitor(kLayout, c.p);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m - kLayout.data(), c.monitor) << c.p.x << "," << c.p.y;
    EXPECT_EQ(NearestPixelIn(m->bounds, c.p), c.nearest) << c.p.x << "," << c.p.y;
  }
  EXPECT_EQ(NearestMonitor({}, {0, 0}), nullptr);
}

TEST(Monitors, TheBoundsHoldEveryRectangleAndTheFactorFollowsTheDpi) {
  std::vector<PixelRect> rects;
  for (const Monitor& m : kLayout) rects.push_back(m.bounds);
  // The bounds span the gap and the uneven corners too, so a point inside them need not be on a
  // monitor.
  EXPECT_EQ(BoundsOf(rects), (PixelRect{-1920, 0, 3940, 1440}));
  EXPECT_TRUE(BoundsOf({}).empty());
  EXPECT_EQ(PrimaryMonitor(kLayout), &kLayout[0]);
  // An inch has 1440 twips, so the factor is 1440 / dpi: 10 at 144, 15 at 96 and 12 at 120.
  EXPECT_DOUBLE_EQ(TwipsPerPixelOf(kLayout[0]), 10.0);
  EXPECT_DOUBLE_EQ(TwipsPerPixelOf(kLayout[1]), 15.0);
  EXPECT_DOUBLE_EQ(TwipsPerPixelOf(kLayout[2]), 12.0);
}

TEST(Monitors, WithoutAListTheBackendHasThePrimaryScreenAlone) {
  HeadlessBackend backend;
  // The dpi is worked out backwards from the twips per pixel: 1440 / 10 = 144. The work area
  // equals the whole screen here.
  backend.screenMetrics = {1280, 720, 10.0, 10.0};
  const MonitorList monitors = backend.monitors();
  ASSERT_EQ(monitors.size(), 1u);
  EXPECT_EQ(monitors[0], (Monitor{{0, 0, 1280, 720}, {0, 0, 1280, 720}, 144, true}));
}

TEST(Monitors, ALayoutChangeIsToldToEveryLoadedForm) {
  HeadlessBackend backend;
  ui::Desktop desktop(backend, backend);
  ui::Form loaded(desktop, "loaded");
  ui::Form unloaded(desktop, "unloaded");
  int toldLoaded = 0, toldUnloaded = 0;
  // Reads the list from inside the callback, so the backend must hold the new layout before it
  // tells the forms.
  loaded.onDisplayChanged = [&] {
    ++toldLoaded;
    EXPECT_EQ(backend.monitors(), kLayout);
  };
  unloaded.onDisplayChanged = [&] { ++toldUnloaded; };
  loaded.load();
  backend.changeMonitors(desktop, kLayout);
  EXPECT_EQ(toldLoaded, 1);
  EXPECT_EQ(toldUnloaded, 0);
}

}  // namespace

}  // namespace zk
