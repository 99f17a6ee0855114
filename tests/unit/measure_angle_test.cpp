#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "measure/result_window.h"
#include "measure_fixture.h"

namespace zk {
namespace {

struct AngleCase {
  const char* name;
  TwipPoint p1;       // marker 0 stands at (3000, 3000)
  const char* entry;  // nullptr: nothing happens
};

const AngleCase kAngleCases[] = {
    {"RisingRight", {5000, 2000}, "26.56505 [度]"},
    {"FallingLeft", {1000, 4000}, "26.56505 [度]"},
    {"FallingRight", {5000, 4000}, "153.435 [度]"},
    {"RisingLeft", {1000, 2000}, "153.435 [度]"},
    {"FallingRightAt45", {4000, 4000}, "135 [度]"},
    // A line the user drew at 45 degrees gets its angle.
    {"RisingRightAt45", {4000, 2000}, "45 [度]"},
    {"FallingLeftAt45", {2000, 4000}, "45 [度]"},
    {"LevelRight", {5000, 3000}, "180 [度]"},
    {"LevelLeft", {1000, 3000}, "180 [度]"},
    {"UprightUp", {3000, 1000}, "90 [度]"},
    {"UprightDown", {3000, 5000}, "90 [度]"},
    {"SamePoint", {3000, 3000}, nullptr},
};

class AngleCommand : public ::testing::TestWithParam<AngleCase> {};

TEST_P(AngleCommand, ListsTheSameAngleForBothOrdersOfTheMarkers) {
  const AngleCase& c = GetParam();
  const TwipPoint p0{3000, 3000};
  for (const bool swapped : {false, true}) {
    SCOPED_TRACE(swapped ? "markers swapped" : "marker 0 first");
    MeasureFixture s;
    if (swapped) {
      s.placePair(c.p1, p0);
    } else {
      s.placePair(p0, c.p1);
    }
    s.app.frmMnu.mnuAngle.click();
    if (!c.entry) {
      EXPECT_FALSE(ResultWindowOpen(s.app)) << "coincident points open no window";
      EXPECT_EQ(s.backend.clipboard, std::nullopt);
      continue;
    }
    EXPECT_EQ(s.results().items(), (std::vector<std::string>{c.entry, kNoSelectionEntry}));
    EXPECT_EQ(s.results().text(), c.entry) << "the angle is the current entry";
    EXPECT_EQ(s.backend.clipboard, c.entry);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, AngleCommand, ::testing::ValuesIn(kAngleCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(AngleCommandUnits, IgnoresTheUnitAndTheCalibration) {
  MeasureFixture f;
  f.app.settings.unitIndex = 0;
  f.app.settings.hoseiFactor = 1.3;
  f.placePair({3000, 3000}, {5000, 2000});
  f.app.frmMnu.mnuAngle.click();
  EXPECT_EQ(f.results().text(), "26.56505 [度]");
}

}  // namespace
}  // namespace zk
