/*
 * Checks lengths given in logical pixels (DIP) on monitors of different DPI, and which result row
 * is preselected. A test first describes the monitors to the backend, which also sets the twips
 * per pixel, then places markers converted with that scale and clicks a measuring command. The
 * rows are read from the result list, and the chosen one is compared with the clipboard, the
 * history and the live readout. The monitors must be set before any marker is placed, because the
 * conversion from pixels to twips depends on them.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "measure/format_result.h"
#include "measure/logical_pixels.h"
#include "measure_fixture.h"

namespace zk {
namespace {

constexpr const char* kNote = "※1点目の画面のDPIで換算";
constexpr const char* kCentreNote = "※中心の画面のDPIで換算";

// A primary monitor at the origin that grows with its DPI: 1920 × 1080 at 96, 2880 × 1620 at 144.
// Multiplying before dividing keeps the integers exact; 120 / 96 taken first would give 1.
Monitor PrimaryAt(int dpi) {
  const int w = 1920 * dpi / 96, h = 1080 * dpi / 96;
  return {{0, 0, w, h}, {0, 0, w, h}, dpi, true};
}
const Monitor kPrimary96 = PrimaryAt(96);
// Starts at x = 1920, where the 96-dpi primary ends, so a pair such as 1800 and 2100 lies across
// the two.
const Monitor kRight144{{1920, 0, 4800, 1620}, {1920, 0, 4800, 1620}, 144, false};

struct LogicalPixelsFixture : MeasureFixture {
  // Makes the screen metrics agree with the primary monitor: 1440 / dpi twips per pixel, which is
  // 15 at 96 dpi, 10 at 144 and 7.5 at 192. The list must contain a primary, as the result of the
  // search is dereferenced, and the metrics are filled in before the list is moved away.
  void useMonitors(MonitorList monitors) {
    const Monitor& primary = *PrimaryMonitor(monitors);
    backend.screenMetrics = {primary.bounds.right, primary.bounds.bottom, 1440.0 / primary.dpi,
                             1440.0 / primary.dpi};
    backend.monitorList = std::move(monitors);
  }
  // Converts with the primary's scale, also for a point on another monitor. At 144 dpi pixel (400,
  // 100) becomes (4000, 1000); beside a 96-dpi primary it would be (6000, 1500).
  TwipPoint twipsOf(PixelPoint p) const {
    const ScreenMetrics s = backend.screenMetrics;
    return {static_cast<float>(p.x * s.twipsPerPixelX), static_cast<float>(p.y * s.twipsPerPixelY)};
  }
  // A circle of this radius in pixels about the centre, its three points.
  void placeCircle(PixelPoint centre, int radius) {
    // The left, bottom and right points, so the centre is halfway between the first and the last.
    const PixelPoint points[] = {
        {centre.x - radius, centre.y}, {centre.x, centre.y + radius}, {centre.x + radius, centre.y}};
    for (int i = 0; i < 3; ++i) {
      const TwipPoint t = twipsOf(points[i]);
      PlaceMarker(app.frmScale, i, t.x, t.y);
    }
  }
  // Results of later commands are added below the earlier ones, so after two commands this holds
  // both.
  std::vector<std::string> listed() const { return app.frmMessage.Combo1.items(); }
};

// The first three must stay in this order: measure() uses their values as indexes into its list of
// distance kinds.
enum class Reading { Straight, AlongX, AlongY, Radius, Rectangle };

struct DipCase {
  const char* name;
  MonitorList monitors;
  Reading reading;
  PixelPoint p0, p1;  // a distance's points; a radius's centre and (radius, 0)
  // The correction factor. Rows with 1.05 show that it does not reach the logical pixels.
  double hoseiFactor;
  // The expected entry, for example 300 pixels at 144 dpi: 300 × 10 twips / 15 = 200.
  const char* dip;
  // True where the measured points lie on monitors of different DPI, so a note is listed.
  bool noted;
};

void PrintTo(const DipCase& c, std::ostream* os) { *os << c.name; }

// For a distance the first point's monitor sets the scale: 1800 to 2100 starts on the 96-dpi
// primary and gives 300, while 2100 to 1800 starts at 144 dpi and gives 200. For a radius the
// centre decides: 100 pixels about x = 2000 give 100 × 96 / 144 = 66.66666, noted because the
// leftmost point, x = 1900, is on the primary.
const DipCase kDipCases[] = {
    {"At96DipIsPixel", {PrimaryAt(96)}, Reading::Straight, {100, 100}, {400, 100}, 1.0, "300 [DIP]", false},
    {"At120", {PrimaryAt(120)}, Reading::AlongX, {100, 100}, {400, 500}, 1.0, "240 [DIP]", false},
    {"At144", {PrimaryAt(144)}, Reading::Straight, {100, 100}, {400, 100}, 1.0, "200 [DIP]", false},
    {"At144TheFactorLeavesItAlone",
     {PrimaryAt(144)},
     Reading::Straight,
     {100, 100},
     {400, 100},
     1.05,
     "200 [DIP]",
     false},
    {"At144Diagonal",
     {PrimaryAt(144)},
     Reading::Straight,
     {100, 100},
     {400, 500},
     1.0,
     "333.3333 [DIP]",
     false},
    {"At192AlongY", {PrimaryAt(192)}, Reading::AlongY, {100, 100}, {400, 400}, 1.05, "150 [DIP]", false},
    {"At120AlongYWithTheFactor", {PrimaryAt(120)}, Reading::AlongY, {0, 0}, {0, 1}, 1.05, "0.8 [DIP]", false},
    {"On144BesideA96Primary",
     {kPrimary96, kRight144},
     Reading::AlongX,
     {2000, 100},
     {2300, 100},
     1.0,
     "200 [DIP]",
     false},
    {"From96Onto144",
     {kPrimary96, kRight144},
     Reading::Straight,
     {1800, 100},
     {2100, 100},
     1.05,
     "300 [DIP]",
     true},
    {"From144Onto96",
     {kPrimary96, kRight144},
     Reading::Straight,
     {2100, 100},
     {1800, 100},
     1.0,
     "200 [DIP]",
     true},
    {"RadiusAt96", {PrimaryAt(96)}, Reading::Radius, {500, 500}, {100, 0}, 1.0, "100 [DIP]", false},
    {"RadiusAt144WithTheFactor",
     {PrimaryAt(144)},
     Reading::Radius,
     {500, 500},
     {150, 0},
     1.05,
     "100 [DIP]",
     false},
    {"RadiusAt192", {PrimaryAt(192)}, Reading::Radius, {500, 500}, {100, 0}, 1.0, "50 [DIP]", false},
    {"RectangleAt96",
     {PrimaryAt(96)},
     Reading::Rectangle,
     {0, 0},
     {200, 150},
     1.05,
     "200 × 150 [DIP]",
     false},
    {"RectangleAt144",
     {PrimaryAt(144)},
     Reading::Rectangle,
     {100, 100},
     {400, 500},
     1.0,
     "200 × 266.6667 [DIP]",
     false},
    {"RectangleAt192",
     {PrimaryAt(192)},
     Reading::Rectangle,
     {400, 100},
     {100, 400},
     1.0,
     "150 × 150 [DIP]",
     false},
    {"RectangleFrom96Onto144",
     {kPrimary96, kRight144},
     Reading::Rectangle,
     {1800, 100},
     {2100, 400},
     1.0,
     "300 × 300 [DIP]",
     true},
    {"RadiusAcrossWithTheCentreOn144",
     {kPrimary96, kRight144},
     Reading::Radius,
     {2000, 300},
     {100, 0},
     1.0,
     "66.66666 [DIP]",
     true},
};

class DipRow : public ::testing::TestWithParam<DipCase> {
 protected:
  LogicalPixelsFixture f;

  // Sets up the monitors and options before the command, since both go into the result. Listed
  // adds the DIP row without making it the chosen one.
  void measure(const DipCase& c) {
    f.useMonitors(c.monitors);
    f.app.settings.hoseiFactor = c.hoseiFactor;
    f.app.options.logicalPixels = LogicalPixels::Listed;
    if (c.reading == Reading::Radius) {
      // For a radius p1.x is the length in pixels, not a position.
      f.placeCircle(c.p0, c.p1.x);
      f.app.frmMnu.mnuCircleArcMeasure.click();
      return;
    }
    f.placePair(f.twipsOf(c.p0), f.twipsOf(c.p1));
    if (c.reading == Reading::Rectangle) {
      f.app.frmMnu.mnuDistanceRect.click();
      return;
    }
    const DistanceKind kinds[] = {DistanceKind::Straight, DistanceKind::Horizontal, DistanceKind::Vertical};
    ChooseDistanceCommand(f.app, kinds[static_cast<int>(c.reading)]);
  }
};

// Logical pixels are the twips of the measured monitor / 15: uncorrected,
// formatted as every row, after Pixel (after mm for a radius).
TEST_P(DipRow, IsTheTwipsOverFifteenOfTheMonitorMeasuredOn) {
  const DipCase& c = GetParam();
  measure(c);

  const std::vector<std::string> rows = f.listed();
  // A distance lists Twip, mm, Inch, Point and Pixel as rows 0 to 4, so DIP is row 5. A radius has
  // mm alone before it.
  const std::size_t dipRow = c.reading == Reading::Radius ? 1 : 5;
  ASSERT_GT(rows.size(), dipRow + 1);
  EXPECT_EQ(rows[dipRow], c.dip);
  // A box's proportions come before the note.
  const std::size_t after = c.reading == Reading::Rectangle ? dipRow + 2 : dipRow + 1;
  if (c.reading == Reading::Rectangle) {
    EXPECT_TRUE(rows[dipRow + 1].starts_with("縦横比")) << rows[dipRow + 1];
  }
  // With no note, the closing entry for choosing nothing follows at once.
  EXPECT_EQ(rows[after], c.noted ? (c.reading == Reading::Radius ? kCentreNote : kNote) : "選択しない");
  // The check below needs a Twip row with one number; a radius has no such row and a rectangle
  // gives two lengths.
  if (c.reading == Reading::Radius || c.reading == Reading::Rectangle) return;
  // The Twip row of the same reading, as listed, over 15.
  const float twips = std::strtof(rows[0].c_str(), nullptr);
  EXPECT_EQ(rows[dipRow], ResultEntry(static_cast<float>(twips / 15.0), " [DIP]")) << rows[0];
  EXPECT_EQ(rows[4].substr(rows[4].find(' ')), " [Pixel]");
}

INSTANTIATE_TEST_SUITE_P(Cases, DipRow, ::testing::ValuesIn(kDipCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PreselectedRow, IsTheMainWindowsUnitUnlessLogicalPixelsArePreselected) {
  struct Case {
    LogicalPixels logicalPixels;
    std::uint8_t unitIndex;
    std::optional<std::size_t> row;
  };
  // Unit indexes 0 to 4 are also row numbers. Index 5 is no unit, so it gives no row unless
  // Preselected leads to the DIP row, which happens to be 5.
  const Case cases[] = {
      {LogicalPixels::Hidden, 1, 1},
      {LogicalPixels::Listed, 1, 1},
      {LogicalPixels::Preselected, 1, 5},
      {LogicalPixels::Hidden, 4, 4},
      {LogicalPixels::Preselected, 4, 5},
      {LogicalPixels::Hidden, 5, std::nullopt},
      {LogicalPixels::Listed, 5, std::nullopt},
      {LogicalPixels::Preselected, 5, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(static_cast<int>(c.logicalPixels)) + " unit " + std::to_string(c.unitIndex));
    EXPECT_EQ(PreselectedRow(c.unitIndex, c.logicalPixels), c.row);
  }
}

struct PreselectionCase {
  const char* name;
  LogicalPixels logicalPixels;
  std::uint8_t unitIndex;
  // Five units, or six rows once DIP is listed.
  std::size_t rows;    // listed before the note
  const char* chosen;  // current, copied, recorded and shown live
  // The list shows the note in every case here, but the history and the live readout carry it just
  // when the chosen value depends on the DPI.
  bool historyNoted;
};

void PrintTo(const PreselectionCase& c, std::ostream* os) { *os << c.name; }

class Preselection : public ::testing::TestWithParam<PreselectionCase> {
 protected:
  LogicalPixelsFixture f;
};

// 300 pixels from a 96-dpi primary onto a 144-dpi monitor: read at 96 dpi
// and noted, except in Pixel.
TEST_P(Preselection, ChoosesTheRowThatIsCopiedRecordedAndShownLive) {
  const PreselectionCase& c = GetParam();
  f.useMonitors({kPrimary96, kRight144});
  f.app.options.logicalPixels = c.logicalPixels;
  f.app.settings.unitIndex = c.unitIndex;
  const TwipPoint p0 = f.twipsOf({1800, 100}), p1 = f.twipsOf({2100, 100});
  f.placePair(p0, p1);

  f.app.frmMnu.mnuDistance2p.click();

  const std::vector<std::string> rows = f.listed();
  // Two more entries than the results: the note and the closing one.
  ASSERT_EQ(rows.size(), c.rows + 2);
  EXPECT_EQ(rows[c.rows], kNote);
  EXPECT_EQ(f.results().text(), c.chosen);
  EXPECT_EQ(f.backend.clipboard, c.chosen);
  EXPECT_EQ(f.app.history.entries().back().value, c.chosen);
  EXPECT_EQ(f.app.history.entries().back().points.ends_with(kNote), c.historyNoted);
  // Asked for the same points without a command, the live readout must give the very text that was
  // copied.
  EXPECT_EQ(f.app.requests.distanceEntry(p0, p1, DistanceKind::Straight), c.chosen) << "the live readout";
  EXPECT_EQ(f.app.requests.distanceNote(p0, p1), c.historyNoted ? kNote : "") << "the live readout's note";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Preselection,
    ::testing::Values(
        PreselectionCase{"HiddenInMm", LogicalPixels::Hidden, 1, 5, "75.58577 [mm]", true},
        PreselectionCase{"HiddenInPixel", LogicalPixels::Hidden, 4, 5, "300 [Pixel]", false},
        PreselectionCase{"ListedInMm", LogicalPixels::Listed, 1, 6, "75.58577 [mm]", true},
        PreselectionCase{"ListedInPixel", LogicalPixels::Listed, 4, 6, "300 [Pixel]", false},
        PreselectionCase{"PreselectedOverMm", LogicalPixels::Preselected, 1, 6, "300 [DIP]", true},
        PreselectionCase{"PreselectedOverPixel", LogicalPixels::Preselected, 4, 6, "300 [DIP]", true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Preselection, TakesTheRadiusToDipAndLeavesTheAngleAsItIs) {
  struct Case {
    LogicalPixels logicalPixels;
    const char* radius;
  };
  for (const Case& c :
       {Case{LogicalPixels::Listed, "25 [mm]"}, Case{LogicalPixels::Preselected, "100 [DIP]"}}) {
    SCOPED_TRACE(c.radius);
    LogicalPixelsFixture f;
    f.useMonitors({PrimaryAt(144)});
    // Index 3 is Point, yet the radius stays in mm, since it has no row in that unit.
    f.app.settings.unitIndex = 3;
    f.app.options.logicalPixels = c.logicalPixels;
    // 150 pixels at 10 twips are 1500 twips: 25 mm, and 1500 / 15 = 100 DIP.
    f.placeCircle({500, 500}, 150);
    f.app.frmMnu.mnuCircleArcMeasure.click();
    // A rise of 100 pixels over 300, and the arctangent of 1 / 3 is 18.43495 degrees.
    f.placePair(f.twipsOf({100, 200}), f.twipsOf({400, 100}));
    f.app.frmMnu.mnuAngle.click();

    const HistoryEntries& h = f.app.history.entries();
    ASSERT_EQ(h.size(), 2u);
    EXPECT_EQ(h[0].value, c.radius);
    EXPECT_EQ(h[1].value, "18.43495 [度]") << "an angle has no logical pixels";
    EXPECT_EQ(f.listed(), (std::vector<std::string>{"25 [mm]", "100 [DIP]", "選択しない", "18.43495 [度]",
                                                    "選択しない"}));
  }
}

TEST(Preselection, TakesTheRectangleToItsDipRow) {
  LogicalPixelsFixture f;
  f.useMonitors({PrimaryAt(144)});
  f.app.options.logicalPixels = LogicalPixels::Preselected;
  // 300 by 150 pixels at 144 dpi, two thirds of which are 200 by 100.
  f.placePair(f.twipsOf({100, 100}), f.twipsOf({400, 250}));
  f.app.frmMnu.mnuDistanceRect.click();
  EXPECT_EQ(f.results().text(), "200 × 100 [DIP]");
  EXPECT_EQ(f.backend.clipboard, "200 × 100 [DIP]");
  EXPECT_EQ(f.app.history.entries().back().value, "200 × 100 [DIP]");
  EXPECT_EQ(f.app.history.entries().back().kind, "矩形");
}

// Leaves the logical pixels option untouched, so the expected list goes from Pixel straight to the
// closing entry, and the radius has its mm row alone.
TEST(Preselection, ListsNoDipRowAndChangesNothingByDefault) {
  LogicalPixelsFixture f;
  f.useMonitors({PrimaryAt(144)});
  f.placePair(f.twipsOf({100, 100}), f.twipsOf({400, 100}));
  f.app.frmMnu.mnuDistance2p.click();
  f.placeCircle({500, 500}, 150);
  f.app.frmMnu.mnuCircleArcMeasure.click();

  EXPECT_EQ(f.listed(),
            (std::vector<std::string>{"3000 [Twip]", "50.39051 [mm]", "1.983878 [Inch]", "142.8392 [Point]",
                                      "300 [Pixel]", "選択しない", "25 [mm]", "選択しない"}));
  EXPECT_EQ(f.backend.clipboard, "25 [mm]");
}

}  // namespace
}  // namespace zk
