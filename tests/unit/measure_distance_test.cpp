#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "measure/distance.h"
#include "measure_fixture.h"

namespace zk {
namespace {

struct DistanceCase {
  const char* name;
  TwipPoint p0, p1;
  DistanceKind kind;
  double hoseiFactor;
  double twipsPerPixelX, twipsPerPixelY;
  std::array<const char*, 5> entries;
};

void PrintTo(const DistanceCase& c, std::ostream* os) { *os << c.name; }

// Readings of a 96 dpi screen unless a case says otherwise.
const DistanceCase kDistanceCases[] = {
    {"OneInchStraight",
     {1000, 1000},
     {2440, 1000},
     DistanceKind::Straight,
     1.0,
     15,
     15,
     {"1440 [Twip]", "24.18745 [mm]", "0.9522617 [Inch]", "68.5628 [Point]", "96 [Pixel]"}},
    {"MarkersInEitherOrder",
     {2440, 1000},
     {1000, 1000},
     DistanceKind::Straight,
     1.0,
     15,
     15,
     {"1440 [Twip]", "24.18745 [mm]", "0.9522617 [Inch]", "68.5628 [Point]", "96 [Pixel]"}},
    {"Diagonal",
     {1000, 1000},
     {2000, 2000},
     DistanceKind::Straight,
     1.0,
     15,
     15,
     {"1414.214 [Twip]", "23.75432 [mm]", "0.9352093 [Inch]", "67.33503 [Point]", "94.28091 [Pixel]"}},
    {"DiagonalAlongX",
     {1000, 1000},
     {2000, 2000},
     DistanceKind::Horizontal,
     1.0,
     15,
     15,
     {"1000 [Twip]", "16.79684 [mm]", "0.6612929 [Inch]", "47.61306 [Point]", "66.66666 [Pixel]"}},
    {"DiagonalAlongY",
     {2000, 2000},
     {1000, 1000},
     DistanceKind::Vertical,
     1.0,
     15,
     15,
     {"1000 [Twip]", "16.79684 [mm]", "0.6612929 [Inch]", "47.61306 [Point]", "66.66666 [Pixel]"}},
    // Done in float, the Inch reading would end in 8.
    {"CalibratedOneInch",
     {1000, 1000},
     {2440, 1000},
     DistanceKind::Straight,
     1.05,
     15,
     15,
     {"1440 [Twip]", "25.39682 [mm]", "0.9998747 [Inch]", "71.99094 [Point]", "96 [Pixel]"}},
    {"OnePixelApart",
     {1000, 1000},
     {1015, 1000},
     DistanceKind::Horizontal,
     1.0,
     15,
     15,
     {"15 [Twip]", "0.2519526 [mm]", "0.009919392 [Inch]", "0.7141958 [Point]", "1 [Pixel]"}},
    {"SamePoint",
     {1500, 1500},
     {1500, 1500},
     DistanceKind::Straight,
     1.0,
     15,
     15,
     {"0 [Twip]", "0 [mm]", "0 [Inch]", "0 [Point]", "0 [Pixel]"}},
    {"AlongXOnOneVerticalLine",
     {1000, 1000},
     {1000, 3000},
     DistanceKind::Horizontal,
     1.0,
     15,
     15,
     {"0 [Twip]", "0 [mm]", "0 [Inch]", "0 [Point]", "0 [Pixel]"}},
    // A screen of 96 dpi across and 144 dpi down.
    {"AlongYUsesTheVerticalFactor",
     {1000, 1000},
     {2000, 2000},
     DistanceKind::Vertical,
     1.0,
     15,
     10,
     {"1000 [Twip]", "16.79684 [mm]", "0.6612929 [Inch]", "47.61306 [Point]", "100 [Pixel]"}},
    {"StraightUsesTheHorizontalFactor",
     {1000, 1000},
     {2000, 2000},
     DistanceKind::Straight,
     1.0,
     15,
     10,
     {"1414.214 [Twip]", "23.75432 [mm]", "0.9352093 [Inch]", "67.33503 [Point]", "94.28091 [Pixel]"}},
};

class DistanceCommand : public ::testing::TestWithParam<DistanceCase> {
 protected:
  MeasureFixture f;
};

TEST_P(DistanceCommand, ListsTheLengthInEveryUnitThenSelectNothing) {
  const DistanceCase& c = GetParam();
  f.backend.screenMetrics.twipsPerPixelX = c.twipsPerPixelX;
  f.backend.screenMetrics.twipsPerPixelY = c.twipsPerPixelY;
  f.app.settings.hoseiFactor = c.hoseiFactor;
  f.placePair(c.p0, c.p1);

  ChooseDistanceCommand(f.app, c.kind);

  std::vector<std::string> expected(c.entries.begin(), c.entries.end());
  expected.emplace_back("選択しない");
  EXPECT_EQ(f.results().items(), expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, DistanceCommand, ::testing::ValuesIn(kDistanceCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct ChosenUnitCase {
  int unitIndex;
  std::optional<std::string> current;
};

void PrintTo(const ChosenUnitCase& c, std::ostream* os) { *os << "unit " << c.unitIndex; }

class DistanceChosenUnit : public ::testing::TestWithParam<ChosenUnitCase> {
 protected:
  MeasureFixture f;
};

TEST_P(DistanceChosenUnit, MakesTheEntryOfTheUnitSettingCurrent) {
  f.app.settings.unitIndex = static_cast<std::uint8_t>(GetParam().unitIndex);
  f.placePair({1000, 1000}, {2440, 1000});
  f.app.frmMnu.mnuDistance2p.click();

  ASSERT_TRUE(f.app.frmMessage.visible());
  if (GetParam().current) {
    EXPECT_EQ(f.results().listIndex(), GetParam().unitIndex);
    EXPECT_EQ(f.results().text(), *GetParam().current);
  } else {
    EXPECT_EQ(f.results().listIndex(), -1);
    EXPECT_EQ(f.results().text(), "Combo1") << "no entry is made current";
  }
  EXPECT_EQ(f.backend.clipboard, GetParam().current);
}

INSTANTIATE_TEST_SUITE_P(Units, DistanceChosenUnit,
                         ::testing::Values(ChosenUnitCase{0, "1440 [Twip]"},
                                           ChosenUnitCase{1, "24.18745 [mm]"},
                                           ChosenUnitCase{2, "0.9522617 [Inch]"},
                                           ChosenUnitCase{3, "68.5628 [Point]"},
                                           ChosenUnitCase{4, "96 [Pixel]"}, ChosenUnitCase{5, std::nullopt}));

}  // namespace
}  // namespace zk
