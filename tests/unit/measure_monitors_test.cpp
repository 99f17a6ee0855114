#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "measure/history.h"
#include "measure_fixture.h"

namespace zk {
namespace {

constexpr const char* kNote = "※1点目の画面のDPIで換算";
constexpr const char* kCentreNote = "※中心の画面のDPIで換算";

// A 96-dpi primary with its taskbar along the bottom, and monitors to put
// beside it.
const Monitor kPrimary96{{0, 0, 1920, 1080}, {0, 0, 1920, 1040}, 96, true};
const Monitor kRight144{{1920, 0, 4800, 1620}, {1920, 0, 4800, 1580}, 144, false};
const Monitor kLeft144{{-2880, 0, 0, 1620}, {-2880, 0, 0, 1620}, 144, false};
const Monitor kRight96{{1920, 0, 3840, 1080}, {1920, 0, 3840, 1080}, 96, false};
// Right of the primary with 80 pixels of nothing between them.
const Monitor kApart144{{2000, 0, 4880, 1620}, {2000, 0, 4880, 1620}, 144, false};
// A 144-dpi primary and a 96-dpi monitor right of it.
const Monitor kPrimary144{{0, 0, 2880, 1620}, {0, 0, 2880, 1620}, 144, true};
const Monitor kBeside96{{2880, 0, 4800, 1080}, {2880, 0, 4800, 1080}, 96, false};

// The readings of 3000, 4500 and 5000 twips with 300 or 500 pixels.
using Readings = std::array<const char*, 5>;
const Readings k3000 = {"3000 [Twip]", "50.39051 [mm]", "1.983878 [Inch]", "142.8392 [Point]", "300 [Pixel]"};
const Readings k4500 = {"4500 [Twip]", "75.58577 [mm]", "2.975818 [Inch]", "214.2587 [Point]", "300 [Pixel]"};
const Readings k5000 = {"5000 [Twip]", "83.98419 [mm]", "3.306464 [Inch]", "238.0653 [Point]", "500 [Pixel]"};

struct MonitorsFixture : MeasureFixture {
  void useMonitors(MonitorList monitors) {
    const Monitor& primary = *PrimaryMonitor(monitors);
    backend.screenMetrics = {primary.bounds.right, primary.bounds.bottom, 1440.0 / primary.dpi,
                             1440.0 / primary.dpi};
    backend.monitorList = std::move(monitors);
  }
  TwipPoint twipsOf(PixelPoint p) const {
    const ScreenMetrics s = backend.screenMetrics;
    return {static_cast<float>(p.x * s.twipsPerPixelX), static_cast<float>(p.y * s.twipsPerPixelY)};
  }
  void placePixels(PixelPoint p0, PixelPoint p1) { placePair(twipsOf(p0), twipsOf(p1)); }
  std::vector<std::string> listed() const { return app.frmMessage.Combo1.items(); }
  const HistoryEntry& lastRecord() const { return app.history.entries().back(); }
};

std::vector<std::string> ListOf(std::vector<std::string> results, const char* note) {
  if (note) results.emplace_back(note);
  results.emplace_back("選択しない");
  return results;
}

struct DistanceCase {
  const char* name;
  MonitorList monitors;
  PixelPoint p0, p1;
  DistanceKind kind;
  Readings readings;
  bool noted;
};

void PrintTo(const DistanceCase& c, std::ostream* os) { *os << c.name; }

const DistanceCase kDistanceCases[] = {
    {"OnThePrimaryAlone", {kPrimary96}, {100, 100}, {400, 100}, DistanceKind::Straight, k4500, false},
    {"OnThePrimaryBeside144",
     {kPrimary96, kRight144},
     {100, 100},
     {400, 100},
     DistanceKind::Straight,
     k4500,
     false},
    {"AlongXOn144",
     {kPrimary96, kRight144},
     {2000, 100},
     {2300, 100},
     DistanceKind::Horizontal,
     k3000,
     false},
    {"AlongYOn144", {kPrimary96, kRight144}, {2000, 100}, {2000, 400}, DistanceKind::Vertical, k3000, false},
    {"StraightOn144",
     {kPrimary96, kRight144},
     {2000, 100},
     {2300, 500},
     DistanceKind::Straight,
     k5000,
     false},
    {"On144LeftOfThePrimary",
     {kPrimary96, kLeft144},
     {-500, 100},
     {-200, 100},
     DistanceKind::Straight,
     k3000,
     false},
    {"On96BesideA144Primary",
     {kPrimary144, kBeside96},
     {3000, 100},
     {3300, 100},
     DistanceKind::Horizontal,
     k4500,
     false},
    {"AcrossTwoMonitorsOf96",
     {kPrimary96, kRight96},
     {1800, 100},
     {2100, 100},
     DistanceKind::Straight,
     k4500,
     false},
    {"From96Onto144", {kPrimary96, kRight144}, {1800, 100}, {2100, 100}, DistanceKind::Straight, k4500, true},
    {"From144Onto96", {kPrimary96, kRight144}, {2100, 100}, {1800, 100}, DistanceKind::Straight, k3000, true},
    {"AlongYFrom144Onto96",
     {kPrimary96, kRight144},
     {2100, 100},
     {1800, 400},
     DistanceKind::Vertical,
     k3000,
     true},
    {"AlongXFromTheLeft144Onto96",
     {kPrimary96, kLeft144},
     {-100, 100},
     {200, 100},
     DistanceKind::Horizontal,
     k3000,
     true},
    {"FromTheGapNearer144",
     {kPrimary96, kApart144},
     {1990, 100},
     {2290, 100},
     DistanceKind::Straight,
     k3000,
     false},
    {"FromTheGapNearerThePrimary",
     {kPrimary96, kApart144},
     {1930, 100},
     {2230, 100},
     DistanceKind::Straight,
     k4500,
     true},
};

class DistanceOnMonitors : public ::testing::TestWithParam<DistanceCase> {
 protected:
  MonitorsFixture f;
};

TEST_P(DistanceOnMonitors, ReadsPixelsExactlyAndTheOtherUnitsByTheMonitorsDpi) {
  const DistanceCase& c = GetParam();
  f.useMonitors(c.monitors);
  f.placePixels(c.p0, c.p1);

  ChooseDistanceCommand(f.app, c.kind);

  EXPECT_EQ(f.listed(), ListOf({c.readings.begin(), c.readings.end()}, c.noted ? kNote : nullptr));
  EXPECT_EQ(f.lastRecord().value, c.readings[1]);
  EXPECT_EQ(f.app.requests.distanceEntry(f.twipsOf(c.p0), f.twipsOf(c.p1), c.kind), c.readings[1])
      << "the overlay's live reading follows the same rule";
}

INSTANTIATE_TEST_SUITE_P(Cases, DistanceOnMonitors, ::testing::ValuesIn(kDistanceCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(KnownLengthOnMonitors, TheUncorrectedDistanceIsReadOnTheMonitorOfTheMarkers) {
  MonitorsFixture f;
  f.useMonitors({kPrimary96, kRight144});
  f.placePixels({2000, 100}, {2300, 100});
  std::string distance;
  f.backend.modalScripts.push_back([&](ui::Form& d) {
    distance = f.app.frmKnownLength.lblDistance.caption();
    d.unload();
  });
  f.app.frmMnu.mnuKnownLength.click();
  EXPECT_EQ(distance, "2点間の距離 (補正なし): 50.39051 [mm]");
}

struct AngleCase {
  const char* name;
  PixelPoint p0, p1;
  bool noted;
};

void PrintTo(const AngleCase& c, std::ostream* os) { *os << c.name; }

class AngleOnMonitors : public ::testing::TestWithParam<AngleCase> {
 protected:
  MonitorsFixture f;
};

// Both axes of a monitor scale alike: the angle is the same on each, and
// one across DPI says whose DPI it was read by.
TEST_P(AngleOnMonitors, IsTheSameOnEveryMonitorAndSaysSoAcrossDpi) {
  const AngleCase& c = GetParam();
  f.useMonitors({kPrimary96, kRight144});
  f.placePixels(c.p0, c.p1);

  f.app.frmMnu.mnuAngle.click();

  const char* note = c.noted ? kNote : nullptr;
  EXPECT_EQ(f.listed(), ListOf({"18.43495 [度]"}, note));
  EXPECT_EQ(f.results().text(), "18.43495 [度]");
  EXPECT_EQ(f.lastRecord().points, HistoryPointsText({c.p0, c.p1}) + (note ? std::string(" ") + note : ""));
}

INSTANTIATE_TEST_SUITE_P(Cases, AngleOnMonitors,
                         ::testing::Values(AngleCase{"OnThePrimary", {100, 200}, {400, 100}, false},
                                           AngleCase{"On144", {2000, 200}, {2300, 100}, false},
                                           AngleCase{"From96Onto144", {1800, 200}, {2100, 100}, true}),
                         [](const auto& info) { return std::string(info.param.name); });

struct CircleCase {
  const char* name;
  std::array<TwipPoint, 3> points;  // screen twips at 15 per pixel
  const char* entry;
  bool noted;
};

void PrintTo(const CircleCase& c, std::ostream* os) { *os << c.name; }

class CircleOnMonitors : public ::testing::TestWithParam<CircleCase> {
 protected:
  MonitorsFixture f;
};

TEST_P(CircleOnMonitors, ReadsTheRadiusOnTheMonitorOfThePointsOrAcrossDpiOfTheCentre) {
  const CircleCase& c = GetParam();
  f.useMonitors({kPrimary96, kRight144});
  for (int i = 0; i < 3; ++i) PlaceMarker(f.app.frmScale, i, c.points[i].x, c.points[i].y);

  f.app.frmMnu.mnuCircleArcMeasure.click();

  EXPECT_EQ(f.listed(), ListOf({c.entry}, c.noted ? kCentreNote : nullptr));
  EXPECT_EQ(f.lastRecord().value, c.entry);
  EXPECT_EQ(f.lastRecord().points.ends_with(kCentreNote), c.noted);
}

// 100 pixels of radius: 1500 twips at 96 dpi (25 mm), 1000 at 144.
INSTANTIATE_TEST_SUITE_P(
    Cases, CircleOnMonitors,
    ::testing::Values(
        CircleCase{"OnThePrimary", {{{3000, 3000}, {4500, 4500}, {6000, 3000}}}, "25 [mm]", false},
        CircleCase{"On144", {{{30000, 3000}, {31500, 4500}, {33000, 3000}}}, "16.66667 [mm]", false},
        CircleCase{"AcrossWithTheCentreOn144",
                   {{{28500, 3000}, {30000, 4500}, {31500, 3000}}},
                   "16.66667 [mm]",
                   true},
        CircleCase{"AcrossWithTheCentreOnThePrimary",
                   {{{27000, 3000}, {28500, 4500}, {30000, 3000}}},
                   "25 [mm]",
                   true},
        // 1010 pixels of radius from a centre on the primary.
        CircleCase{"AnArcOn144WithItsCentreOnThePrimary",
                   {{{30000, 0}, {30300, 3000}, {30000, 6000}}},
                   "168.3333 [mm]",
                   false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AcrossDpiNote, FollowsTheResultsAndIsNeverCopied) {
  MonitorsFixture f;
  f.useMonitors({kPrimary96, kRight144});
  f.placePixels({1800, 100}, {2100, 100});
  f.app.frmMnu.mnuDistance2p.click();
  ASSERT_EQ(f.backend.clipboard, "75.58577 [mm]");

  f.results().setListIndex(5);

  EXPECT_EQ(f.results().text(), kNote);
  EXPECT_EQ(f.backend.clipboard, "75.58577 [mm]") << "the note leaves the clipboard as it was";
  EXPECT_EQ(f.backend.clipboardWrites, 1);
}

TEST(AcrossDpiNote, FollowsThePointsInTheHistoryUnlessTheValueIsInPixels) {
  MonitorsFixture f;
  f.useMonitors({kPrimary96, kRight144});
  f.placePixels({1800, 100}, {2100, 100});
  f.app.frmMnu.mnuDistanceX.click();
  f.app.settings.unitIndex = 4;
  f.app.frmMnu.mnuDistanceX.click();

  ASSERT_EQ(f.app.history.entries().size(), 2u);
  const HistoryEntry& mm = f.app.history.entries()[0];
  const HistoryEntry& pixels = f.app.history.entries()[1];
  EXPECT_EQ(mm.value, "75.58577 [mm]");
  EXPECT_EQ(mm.points, std::string("(1800, 100) (2100, 100) ") + kNote);
  EXPECT_EQ(pixels.value, "300 [Pixel]");
  EXPECT_EQ(pixels.points, "(1800, 100) (2100, 100)");
}

TEST(AcrossDpiNote, KeepsTheHistoryFileInTheFourColumnsItsReaderKnows) {
  MonitorsFixture f;
  f.useMonitors({kPrimary96, kRight144});
  f.placePixels({1800, 100}, {2100, 100});
  f.app.frmMnu.mnuDistance2p.click();

  const std::string csv = HistoryCsv(f.app.history.entries());
  EXPECT_TRUE(csv.starts_with("\xEF\xBB\xBF時刻,種類,値,点\r\n"));
  const HistoryCsvRead read = ReadHistoryCsv(csv);
  EXPECT_EQ(read.unreadable, 0u);
  ASSERT_EQ(read.entries.size(), 1u);
  EXPECT_EQ(read.entries[0], f.lastRecord());
}

}  // namespace
}  // namespace zk
