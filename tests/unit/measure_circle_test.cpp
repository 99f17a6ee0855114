#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "measure/format_result.h"
#include "measure/result_window.h"
#include "measure_fixture.h"
#include "program/palette.h"

namespace zk {
namespace {

constexpr ui::Colour kRed = 0x0000FF;  // palette entry 3, the ruler colour here

struct CircleCase {
  const char* name;
  TwipPoint p0, p1, p2;
  double hoseiFactor;
  // Marker 3's centre as FormatResultValue writes its coordinates, or "hidden".
  std::string centre;
  std::vector<std::string> entries;  // empty: no result window
  bool marker2Recoloured;
};

void PrintTo(const CircleCase& c, std::ostream* os) { *os << c.name; }

const CircleCase kCircleCases[] = {
    {"ArcOverALevelChord",
     {1000, 1000},
     {2000, 1500},
     {3000, 1000},
     1,
     "2000,250.0001",
     {"20.83333 [mm]", kNoSelectionEntry},
     true},
    {"TheSameCalibratedBy105",
     {1000, 1000},
     {2000, 1500},
     {3000, 1000},
     1.05,
     "2000,250.0001",
     {"21.875 [mm]", kNoSelectionEntry},
     true},
    {"HalfCircleBelowTheCentre",
     {3000, 3000},
     {4500, 4500},
     {6000, 3000},
     1,
     "4500,3000",
     {"25 [mm]", kNoSelectionEntry},
     true},
    {"RightAngleAtP1",
     {1000, 1000},
     {1000, 2200},
     {2600, 2200},
     1,
     "1800,1600",
     {"16.66667 [mm]", kNoSelectionEntry},
     true},
    {"ChordALevel",
     {1800, 2400},
     {1200, 2400},
     {1800, 3600},
     1,
     "1500,3000",
     {"11.18034 [mm]", kNoSelectionEntry},
     true},
    {"ThreePointsAround",
     {3600, 1800},
     {1800, 3000},
     {600, 1200},
     1,
     "2100,1500",
     {"25.4951 [mm]", kNoSelectionEntry},
     true},
    {"CentreLeftOfTheScreen",
     {600, 600},
     {3000, 3000},
     {1800, 1200},
     1,
     "-300,3900",
     {"57.00877 [mm]", kNoSelectionEntry},
     true},
    {"OnOneSlantedLine", {0, 0}, {600, 600}, {1200, 1200}, 1, "hidden", {}, true},
    {"OnOneVerticalLine", {600, 600}, {600, 1200}, {600, 1800}, 1, "hidden", {}, true},
    {"TwoPointsEqual", {1200, 1200}, {1200, 1200}, {600, 600}, 1, "hidden", {}, false},
};

class CircleCommand : public ::testing::TestWithParam<CircleCase>, public MeasureFixture {
 protected:
  CircleCommand() {
    app.settings.rulerColour = 3;
    // Inch: the radius is in millimetres all the same.
    app.settings.unitIndex = 2;
    PlaceMarker(app.frmScale, 0, GetParam().p0.x, GetParam().p0.y);
    PlaceMarker(app.frmScale, 1, GetParam().p1.x, GetParam().p1.y);
    PlaceMarker(app.frmScale, 2, GetParam().p2.x, GetParam().p2.y);
    ColourMarker(app.frmScale, 2, kSelectionColour);
  }

  std::string centre() const {
    const FrmScale& scale = app.frmScale;
    if (!scale.lx[3].visible()) return "hidden";
    const TwipPoint p = MarkerPoint(scale, 3);
    const bool cross = scale.ly[3].visible() && scale.lx[3].x2() == p.x + 300 && scale.lx[3].y2() == p.y &&
                       scale.ly[3].x1() == p.x && scale.ly[3].x2() == p.x && scale.ly[3].y1() == p.y - 300 &&
                       scale.ly[3].y2() == p.y + 300;
    return FormatResultValue(p.x) + "," + FormatResultValue(p.y) + (cross ? "" : " (bars apart)");
  }
};

TEST_P(CircleCommand, MarksTheCentreAndListsTheRadiusInMillimetres) {
  const CircleCase& c = GetParam();
  app.settings.hoseiFactor = c.hoseiFactor;
  app.frmMnu.mnuCircleArcMeasure.click();

  EXPECT_EQ(centre(), c.centre);
  EXPECT_EQ(results().items(), c.entries);
  EXPECT_EQ(ResultWindowOpen(app), !c.entries.empty());
  if (!c.entries.empty()) {
    EXPECT_EQ(results().text(), c.entries[0]) << "the radius is the current entry";
    EXPECT_EQ(backend.clipboard, c.entries[0]);
  }
  EXPECT_EQ(app.frmScale.lx[2].borderColor(), c.marker2Recoloured ? kRed : kSelectionColour);
  EXPECT_EQ(app.frmScale.ly[2].borderColor(), c.marker2Recoloured ? kRed : kSelectionColour);
  // Only a found centre takes the two items off.
  EXPECT_EQ(app.frmMnu.mnuCircleArcMeasure.enabled(), c.entries.empty());
  EXPECT_EQ(app.frmMnu.mnuCircleArc.enabled(), c.entries.empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, CircleCommand, ::testing::ValuesIn(kCircleCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zk
