/*
 * Checks how mm, Inch and Point lengths are corrected when monitors have factors of their own, and
 * when a note says which monitor was used. A test connects monitors and sets factors by monitor
 * key, with the general factor (the box) for those without one, then places markers and clicks a
 * command. The result list, the history and the live readout must agree on value and note. A
 * distance goes by the monitor of its first point, a radius by that of its centre.
 */
#include <gtest/gtest.h>

#include <array>
#include <map>
#include <string>
#include <vector>

#include "measure/history.h"
#include "measure_fixture.h"
#include "program/markers.h"

namespace zk {
namespace {

// The notes name what differs between the monitors involved, the DPI, the factor or both, and
// whether the first point or the centre decided.
constexpr const char* kDpiNote = "※1点目の画面のDPIで換算";
constexpr const char* kFactorNote = "※1点目の画面の補正値で換算";
constexpr const char* kBothNote = "※1点目の画面のDPIと補正値で換算";
constexpr const char* kCentreFactorNote = "※中心の画面の補正値で換算";
constexpr const char* kCentreBothNote = "※中心の画面のDPIと補正値で換算";

// A 96-dpi primary and monitors beside it, each with a key of its own.
const Monitor kPrimary{{0, 0, 1920, 1080}, {0, 0, 1920, 1040}, 96, true, "PRI0001"};
// This monitor and the 144-dpi one below start at the same x, so a test connects one or the other
// beside the primary.
const Monitor kRight96{{1920, 0, 3840, 1080}, {1920, 0, 3840, 1080}, 96, false, "RGT0002"};
const Monitor kRight144{{1920, 0, 4800, 1620}, {1920, 0, 4800, 1620}, 144, false, "BIG0003"};
// Lies left of the origin, so points on it have negative x.
const Monitor kLeft96{{-1920, 0, 0, 1080}, {-1920, 0, 0, 1080}, 96, false, "LFT0004"};

using Factors = std::map<std::string, std::string>;

struct FactorFixture : MeasureFixture {
  // Stores each monitor's factor as text under its key, and the box as the factor for monitors
  // without an entry. Both are read when a command is clicked, so call this first.
  void use(MonitorList monitors, const Factors& own, double box = 1.0) {
    backend.monitorList = std::move(monitors);
    for (const auto& [key, text] : own) app.options.monitorFactors.set(key, text);
    app.settings.hoseiFactor = box;
  }
  // A fixed 15 twips per pixel is enough because the primary has 96 dpi in all these tests, also
  // for points on the 144-dpi monitor.
  static TwipPoint twipsOf(PixelPoint p) { return {p.x * 15.0f, p.y * 15.0f}; }
  void placePixels(PixelPoint p0, PixelPoint p1) { placePair(twipsOf(p0), twipsOf(p1)); }
  std::vector<std::string> listed() const { return app.frmMessage.Combo1.items(); }
};

// Builds the whole expected list: the results, the note if it is not empty, then the closing entry
// for choosing nothing.
std::vector<std::string> ListOf(std::vector<std::string> results, const char* note) {
  if (*note) results.emplace_back(note);
  results.emplace_back("選択しない");
  return results;
}

struct DistanceCase {
  const char* name;
  MonitorList monitors;
  Factors own;
  double box;
  PixelPoint p0, p1;
  std::array<const char*, 3> readings;  // mm, Inch, Point
  // Empty where no note is expected.
  const char* note;
};

void PrintTo(const DistanceCase& c, std::ostream* os) { *os << c.name; }

// 300 pixels: 4500 twips at 96 dpi, 3000 at 144.
const std::array<const char*, 3> k4500At1 = {"75.58577 [mm]", "2.975818 [Inch]", "214.2587 [Point]"};
// The corrected readings are the uncorrected ones times the factor: 75.58577 × 1.05 = 79.36506 mm.
const std::array<const char*, 3> k4500At105 = {"79.36506 [mm]", "3.124609 [Inch]", "224.9717 [Point]"};
const std::array<const char*, 3> k4500At098 = {"74.07405 [mm]", "2.916301 [Inch]", "209.9736 [Point]"};
const std::array<const char*, 3> k4500At11 = {"83.14435 [mm]", "3.2734 [Inch]", "235.6846 [Point]"};
// The same 300 pixels on the 144-dpi monitor are 3000 twips, so 4500 / 3000 = 1.5 times less than
// the readings above.
const std::array<const char*, 3> k3000At11 = {"55.42957 [mm]", "2.182266 [Inch]", "157.1231 [Point]"};

const DistanceCase kDistanceCases[] = {
    {"OneMonitorReadsWithTheBox", {kPrimary}, {}, 1.05, {100, 100}, {400, 100}, k4500At105, ""},
    {"OneMonitorReadsWithItsOwn",
     {kPrimary},
     {{"PRI0001", "0.98"}},
     1.05,
     {100, 100},
     {400, 100},
     k4500At098,
     ""},
    {"TwoWithoutTheirOwnReadAcrossWithTheBox",
     {kPrimary, kRight96},
     {},
     1.05,
     {1800, 100},
     {2100, 100},
     k4500At105,
     ""},
    {"TheSecondsOwnOnTheSecond",
     {kPrimary, kRight96},
     {{"RGT0002", "1.1"}},
     1.0,
     {2000, 100},
     {2300, 100},
     k4500At11,
     ""},
    {"TheSecondsOwnLeavesThePrimary",
     {kPrimary, kRight96},
     {{"RGT0002", "1.1"}},
     1.0,
     {100, 100},
     {400, 100},
     k4500At1,
     ""},
    {"AcrossFromThePrimaryTakesTheBox",
     {kPrimary, kRight96},
     {{"RGT0002", "1.1"}},
     1.0,
     {1800, 100},
     {2100, 100},
     k4500At1,
     kFactorNote},
    {"AcrossFromTheSecondTakesItsOwn",
     {kPrimary, kRight96},
     {{"RGT0002", "1.1"}},
     1.0,
     {2100, 100},
     {1800, 100},
     k4500At11,
     kFactorNote},
    {"AcrossEqualOwnFactorsSaysNothing",
     {kPrimary, kRight96},
     {{"PRI0001", "1.1"}, {"RGT0002", "1.10"}},
     1.0,
     {1800, 100},
     {2100, 100},
     k4500At11,
     ""},
    {"AcrossAnOwnFactorEqualToTheBoxSaysNothing",
     {kPrimary, kRight96},
     {{"RGT0002", "1.05"}},
     1.05,
     {1800, 100},
     {2100, 100},
     k4500At105,
     ""},
    {"AcrossDpiWithOneFactorSaysDpi",
     {kPrimary, kRight144},
     {},
     1.0,
     {1800, 100},
     {2100, 100},
     k4500At1,
     kDpiNote},
    {"AcrossDpiAndFactorsFromThePrimary",
     {kPrimary, kRight144},
     {{"BIG0003", "1.1"}},
     1.0,
     {1800, 100},
     {2100, 100},
     k4500At1,
     kBothNote},
    {"AcrossDpiAndFactorsFromThe144",
     {kPrimary, kRight144},
     {{"BIG0003", "1.1"}},
     1.0,
     {2100, 100},
     {1800, 100},
     k3000At11,
     kBothNote},
    {"LeftOfThePrimaryAtNegativeX",
     {kPrimary, kLeft96},
     {{"LFT0004", "0.98"}},
     1.0,
     {-500, 100},
     {-200, 100},
     k4500At098,
     ""},
    {"FromTheLeftOntoThePrimary",
     {kPrimary, kLeft96},
     {{"LFT0004", "0.98"}},
     1.0,
     {-100, 100},
     {200, 100},
     k4500At098,
     kFactorNote},
    // Matched as Options.ini's keys are, without letter case.
    {"AKeyWrittenInLowerCase",
     {kPrimary, kRight96},
     {{"rgt0002", "1.1"}},
     1.0,
     {2000, 100},
     {2300, 100},
     k4500At11,
     ""},
    {"TheFactorOfAMonitorNotConnected",
     {kPrimary, kRight96},
     {{"GONE0009", "1.1"}},
     1.0,
     {2000, 100},
     {2300, 100},
     k4500At1,
     ""},
};

class DistanceWithMonitorFactors : public ::testing::TestWithParam<DistanceCase> {
 protected:
  FactorFixture f;
};

TEST_P(DistanceWithMonitorFactors, ReadsMmInchAndPointWithTheFactorOfTheMonitorOfThePoints) {
  const DistanceCase& c = GetParam();
  // Monitors and factors first, then the markers, as the command reads all of them.
  f.use(c.monitors, c.own, c.box);
  f.placePixels(c.p0, c.p1);

  f.app.frmMnu.mnuDistanceX.click();

  const std::vector<std::string> listed = f.listed();
  // Five units and the closing entry make six; a note makes seven and takes index 5.
  ASSERT_EQ(listed.size(), *c.note ? 7u : 6u);
  EXPECT_EQ((std::vector<std::string>{listed[1], listed[2], listed[3]}),
            (std::vector<std::string>{c.readings.begin(), c.readings.end()}));
  EXPECT_EQ(listed[4], "300 [Pixel]") << "Pixel is never corrected";
  EXPECT_EQ(*c.note ? listed[5] : std::string(), c.note);
  // The first reading is the mm one, the unit chosen in this fixture.
  EXPECT_EQ(f.app.requests.distanceEntry(f.twipsOf(c.p0), f.twipsOf(c.p1), DistanceKind::Horizontal),
            c.readings[0])
      << "the live readout and the gap trace read alike";
  EXPECT_EQ(f.app.requests.distanceNote(f.twipsOf(c.p0), f.twipsOf(c.p1)), c.note);
}

INSTANTIATE_TEST_SUITE_P(Cases, DistanceWithMonitorFactors, ::testing::ValuesIn(kDistanceCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Twip is never corrected and Pixel is exact on every monitor: each unit
// says only what its reading took from the first point's monitor.
TEST(MonitorFactorNote, FollowsThePointsInTheHistoryForTheUnitsItConcerns) {
  struct Case {
    Monitor second;
    std::uint8_t unit;
    const char* note;
  };
  // Twip depends on the DPI but not on the factor, so it is noted beside the 144-dpi monitor and
  // not beside the 96-dpi one. In mm both matter there, and in Pixel neither does.
  const Case cases[] = {
      {kRight96, 0, ""}, {kRight96, 1, kFactorNote}, {kRight96, 2, kFactorNote}, {kRight96, 3, kFactorNote},
      {kRight96, 4, ""}, {kRight144, 0, kDpiNote},   {kRight144, 1, kBothNote},  {kRight144, 4, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.second.dpi) + " dpi, unit " + std::to_string(c.unit));
    FactorFixture f;
    // The second monitor gets 1.1 while the primary keeps the box's 1.0, so the factors differ in
    // every case.
    f.use({kPrimary, c.second}, {{c.second.key, "1.1"}});
    f.app.settings.unitIndex = c.unit;
    f.placePixels({1800, 100}, {2100, 100});
    f.app.frmMnu.mnuDistance2p.click();
    const std::string points = HistoryPointsText({{1800, 100}, {2100, 100}});
    // The note follows the points after one space, and without a note there is no trailing space.
    EXPECT_EQ(f.app.history.entries().back().points, *c.note ? points + " " + c.note : points);
    EXPECT_EQ(f.app.requests.distanceNote(f.twipsOf({1800, 100}), f.twipsOf({2100, 100})), c.note);
  }
}

TEST(MonitorFactorNote, IsNeverCopied) {
  FactorFixture f;
  f.use({kPrimary, kRight96}, {{"RGT0002", "1.1"}});
  f.placePixels({1800, 100}, {2100, 100});
  f.app.frmMnu.mnuDistance2p.click();
  ASSERT_EQ(f.backend.clipboard, "75.58577 [mm]");

  // Rows 0 to 4 are the units, so index 5 is the note. Choosing it shows its text but must leave
  // the clipboard as the command filled it.
  f.results().setListIndex(5);

  EXPECT_EQ(f.results().text(), kFactorNote);
  EXPECT_EQ(f.backend.clipboard, "75.58577 [mm]");
  // One write, from the measurement itself, shows that the note was not copied and then
  // overwritten either.
  EXPECT_EQ(f.backend.clipboardWrites, 1);
}

// A monitor unplugged while the overlay stays open: its points now lie
// nearest the primary, whose factor is the box's.
TEST(MonitorFactors, FollowAMonitorThatIsGoneOrReplaced) {
  FactorFixture f;
  f.use({kPrimary, kRight96}, {{"RGT0002", "1.1"}});
  // Both points are on the second monitor, so the first reading has its factor: 75.58577 × 1.1 =
  // 83.14435.
  f.placePixels({2000, 100}, {2300, 100});
  f.app.frmMnu.mnuDistanceX.click();
  ASSERT_EQ(f.app.history.entries().back().value, "83.14435 [mm]");

  // The markers stay where they are; the next command has to look up the monitor again and not
  // reuse the factor it found before.
  f.backend.changeMonitors(f.desktop, {kPrimary});
  f.app.frmMnu.mnuDistanceX.click();
  EXPECT_EQ(f.app.history.entries().back().value, "75.58577 [mm]");

  // Another monitor where that one was.
  Monitor other = kRight96;
  // Same place and size but another key: a factor belongs to the key and not to the position, so
  // this monitor reads with the box.
  other.key = "OTH0005";
  f.backend.changeMonitors(f.desktop, {kPrimary, other});
  f.app.frmMnu.mnuDistanceX.click();
  EXPECT_EQ(f.app.history.entries().back().value, "75.58577 [mm]");
}

// The box reads as its two sides do, with their factor and note.
TEST(MonitorFactors, ReadARectangleAsItsSides) {
  struct Case {
    PixelPoint p0, p1;
    const char* mm;
    const char* note;
  };
  // Both boxes are 300 pixels a side. The first lies wholly on the second monitor; the second
  // starts at x = 1800 on the primary and reaches across.
  const Case cases[] = {
      {{2000, 100}, {2300, 400}, "83.14435 × 83.14435 [mm]", ""},
      {{1800, 100}, {2100, 400}, "75.58577 × 75.58577 [mm]", kFactorNote},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mm);
    FactorFixture f;
    f.use({kPrimary, kRight96}, {{"RGT0002", "1.1"}});
    f.placePixels(c.p0, c.p1);
    f.app.frmMnu.mnuDistanceRect.click();
    const std::vector<std::string> listed = f.listed();
    // Needed before the index below, as size() - 2 would wrap around on a shorter list.
    ASSERT_GE(listed.size(), 2u);
    EXPECT_EQ(listed[1], c.mm);
    // The note, when there is one, stands just before the closing entry.
    EXPECT_EQ(listed[listed.size() - 2] == kFactorNote, *c.note != 0);
    EXPECT_EQ(f.app.history.entries().back().points.ends_with(kFactorNote), *c.note != 0);
  }
}

// The circle's points are left, bottom and right, 100 pixels from the centre. With x at 28500,
// 30000 and 31500 twips, or pixels 1900, 2000 and 2100, the first point is on the primary but the
// centre, x = 2000, is on the second monitor, so its factor applies: 25 × 1.05 = 26.25 mm. Moved
// 100 pixels to the left, the centre is on the primary and the radius stays 25 mm, still with a
// note because the points lie on both monitors.
struct CircleCase {
  const char* name;
  Monitor second;
  std::array<TwipPoint, 3> points;  // screen twips at 15 per pixel
  const char* entry;
  const char* note;
};

void PrintTo(const CircleCase& c, std::ostream* os) { *os << c.name; }

class CircleWithMonitorFactors : public ::testing::TestWithParam<CircleCase> {};

TEST_P(CircleWithMonitorFactors, ReadsTheRadiusWithTheFactorOfThePointsOrOfTheCentre) {
  const CircleCase& c = GetParam();
  FactorFixture f;
  // The second monitor has 1.05 and the primary the box's 1.0. At 144 dpi that makes 16.66667 ×
  // 1.05 = 17.5 mm.
  f.use({kPrimary, c.second}, {{c.second.key, "1.05"}});
  // The points are twips already, so they go to the markers without conversion.
  for (int i = 0; i < 3; ++i) PlaceMarker(f.app.frmScale, i, c.points[i].x, c.points[i].y);

  f.app.frmMnu.mnuCircleArcMeasure.click();

  // Comparing the whole list also shows that a radius gives one mm row, with no other unit beside
  // it.
  EXPECT_EQ(f.listed(), ListOf({c.entry}, c.note));
  EXPECT_EQ(f.app.history.entries().back().points.ends_with(c.note), true);
}

// 100 pixels of radius: 25 mm at 96 dpi uncorrected, 16.66667 at 144.
INSTANTIATE_TEST_SUITE_P(
    Cases, CircleWithMonitorFactors,
    ::testing::Values(
        CircleCase{"OnThePrimary", kRight96, {{{3000, 3000}, {4500, 4500}, {6000, 3000}}}, "25 [mm]", ""},
        CircleCase{
            "OnTheSecond", kRight96, {{{30000, 3000}, {31500, 4500}, {33000, 3000}}}, "26.25 [mm]", ""},
        CircleCase{"AcrossWithTheCentreOnTheSecond",
                   kRight96,
                   {{{28500, 3000}, {30000, 4500}, {31500, 3000}}},
                   "26.25 [mm]",
                   kCentreFactorNote},
        CircleCase{"AcrossWithTheCentreOnThePrimary",
                   kRight96,
                   {{{27000, 3000}, {28500, 4500}, {30000, 3000}}},
                   "25 [mm]",
                   kCentreFactorNote},
        CircleCase{"AcrossDpiAndFactors",
                   kRight144,
                   {{{28500, 3000}, {30000, 4500}, {31500, 3000}}},
                   "17.5 [mm]",
                   kCentreBothNote}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zk
