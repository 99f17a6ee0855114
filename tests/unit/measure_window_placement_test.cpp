#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "measure_fixture.h"

namespace zk {
namespace {

// A 96-dpi primary with its taskbar along the bottom.
const Monitor kPrimary{{0, 0, 1920, 1080}, {0, 0, 1920, 1040}, 96, true};
const Monitor kRight144{{1920, 0, 4800, 1620}, {1920, 0, 4800, 1580}, 144, false};
const Monitor kLeft144{{-2880, 0, 0, 1620}, {-2880, 0, 0, 1620}, 144, false};
// Right of the primary with 80 pixels of nothing between them.
const Monitor kApart144{{2000, 0, 4880, 1620}, {2000, 0, 4880, 1620}, 144, false};
// A taskbar 600 pixels wide down the left of a small monitor: a window
// centred on the monitor would reach under it.
const Monitor kSideBar{{1920, 0, 3200, 1024}, {2520, 0, 3200, 1024}, 96, false};

struct Place {
  int left, top;  // twips
  friend bool operator==(const Place&, const Place&) = default;
};

void PrintTo(const Place& p, std::ostream* os) { *os << "(" << p.left << ", " << p.top << ")"; }

Place PlaceOf(const ui::Form& f) { return {f.left(), f.top()}; }

struct PlacementCase {
  const char* name;
  MonitorList monitors;
  PixelPoint at;  // marker 0 for the result window, the pointer for the others
  Place result, history, knownLength;
};

void PrintTo(const PlacementCase& c, std::ostream* os) { *os << c.name; }

// The result window is 3060 x 330 twips, the history window 8400 x 5400 and
// the known-length dialog 4560 x 1800, each centred on its monitor.
const PlacementCase kPlacementCases[] = {
    {"OnThePrimaryAlone", {kPrimary}, {100, 100}, {12870, 7935}, {10200, 5400}, {12120, 7200}},
    {"OnThePrimaryBesideAnother",
     {kPrimary, kRight144},
     {1900, 1070},
     {12870, 7935},
     {10200, 5400},
     {12120, 7200}},
    {"OnTheMonitorRightOfThePrimary",
     {kPrimary, kRight144},
     {2000, 100},
     {48870, 11985},
     {46200, 9450},
     {48120, 11250}},
    {"OnTheMonitorLeftOfThePrimary",
     {kPrimary, kLeft144},
     {-500, 1600},
     {-23130, 11985},
     {-25800, 9450},
     {-23880, 11250}},
    {"FromTheGapOnTheNearerMonitor",
     {kPrimary, kApart144},
     {1990, 100},
     {50070, 11985},
     {47400, 9450},
     {49320, 11250}},
    {"MovedJustClearOfASideTaskbar",
     {kPrimary, kSideBar},
     {3000, 500},
     {37800, 7515},
     {37800, 4980},
     {37800, 6780}},
};

class WindowPlacement : public ::testing::TestWithParam<PlacementCase> {
 protected:
  MeasureFixture f;
  void SetUp() override {
    const PlacementCase& c = GetParam();
    f.backend.monitorList = c.monitors;
    f.backend.screenMetrics = {1920, 1080, 15, 15};
  }
};

TEST_P(WindowPlacement, TheResultWindowOpensOnTheMonitorOfTheMeasuredPoints) {
  const PlacementCase& c = GetParam();
  f.backend.cursor = {-5000, -5000};  // elsewhere: the points decide
  f.placePair({c.at.x * 15.0f, c.at.y * 15.0f}, {c.at.x * 15.0f, c.at.y * 15.0f + 150});
  f.app.frmMnu.mnuDistance2p.click();
  EXPECT_EQ(PlaceOf(f.app.frmMessage), c.result);
}

TEST_P(WindowPlacement, TheHistoryWindowOpensOnTheMonitorOfThePointer) {
  const PlacementCase& c = GetParam();
  f.backend.cursor = c.at;
  f.app.frmMnu.mnuHistory.click();
  EXPECT_EQ(PlaceOf(f.app.frmHistory), c.history);
}

TEST_P(WindowPlacement, TheKnownLengthDialogOpensOnTheMonitorOfThePointer) {
  const PlacementCase& c = GetParam();
  f.backend.cursor = c.at;
  f.placePair({1000, 1000}, {2440, 1000});
  Place shown{};
  f.backend.modalScripts.push_back([&](ui::Form& d) {
    shown = PlaceOf(d);
    d.unload();
  });
  f.app.frmMnu.mnuKnownLength.click();
  EXPECT_EQ(shown, c.knownLength);
}

INSTANTIATE_TEST_SUITE_P(Cases, WindowPlacement, ::testing::ValuesIn(kPlacementCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zk
