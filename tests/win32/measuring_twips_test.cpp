#include "measure/measuring_twips.h"

#include <gtest/gtest.h>

#include "platform/win32/win32_backend.h"

namespace zk::win32 {
namespace {

// The monitors the system lists agree with the screen's factor on the
// primary, so a measurement there keeps the screen twips as they are.
TEST(MeasuringTwipsOnTheSystemsMonitors, ThePrimaryKeepsTheScreenTwipsAndEachMonitorItsOwnDpi) {
  Win32Backend backend;
  const ScreenMetrics screen = backend.screen();
  const MonitorList monitors = backend.monitors();
  const Monitor* primary = PrimaryMonitor(monitors);
  ASSERT_NE(primary, nullptr);
  EXPECT_EQ(1440.0 / primary->dpi, screen.twipsPerPixelX);

  for (const Monitor& m : monitors) {
    SCOPED_TRACE(m.bounds.left);
    // A level 300-pixel line near the monitor's corner, in screen twips.
    const float x0 = static_cast<float>((m.bounds.left + 10) * screen.twipsPerPixelX);
    const float y = static_cast<float>((m.bounds.top + 10) * screen.twipsPerPixelY);
    const float x1 = static_cast<float>(x0 + 300 * screen.twipsPerPixelX);
    const MeasuringTwips twips = MeasuringTwipsOf(screen, monitors, {{x0, y}, {x1, y}}, {x0, y});
    EXPECT_FALSE(twips.acrossDpi);
    EXPECT_DOUBLE_EQ((x1 - x0) * twips.x, 300 * 1440.0 / m.dpi);
    if (m.dpi == primary->dpi) {
      EXPECT_EQ(twips.x, 1.0) << "exactly: the readings stay the primary's";
    }
  }
}

}  // namespace
}  // namespace zk::win32
