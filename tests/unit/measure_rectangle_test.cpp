#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "measure/history.h"
#include "measure/rectangle.h"
#include "measure_fixture.h"
#include "program/result_window_access.h"

namespace zk {

namespace {

constexpr const char* kAcrossDpiNote = "※1点目の画面のDPIで換算";
const char* const kLabels[] = {" [Twip]", " [mm]", " [Inch]", " [Point]", " [Pixel]"};

struct RectangleFixture : MeasureFixture {
  // A screen of this DPI alone, its primary.
  void useDpi(int dpi) {
    backend.screenMetrics = {1920 * dpi / 96, 1080 * dpi / 96, 1440.0 / dpi, 1440.0 / dpi};
  }
  TwipPoint twipsOf(PixelPoint p) const {
    const ScreenMetrics s = backend.screenMetrics;
    return {static_cast<float>(p.x * s.twipsPerPixelX), static_cast<float>(p.y * s.twipsPerPixelY)};
  }
  void placePixels(PixelPoint p0, PixelPoint p1) { placePair(twipsOf(p0), twipsOf(p1)); }
  // What a command lists in a result window opened for it.
  std::vector<std::string> listedBy(ui::MenuItem& command) {
    if (ResultWindowOpen(app)) CloseResultWindow(app);
    command.click();
    return results().items();
  }
  // The box's rows as the two distance commands read its sides.
  std::vector<std::string> rowsOfTheSides() {
    const std::vector<std::string> across = listedBy(app.frmMnu.mnuDistanceX);
    const std::vector<std::string> down = listedBy(app.frmMnu.mnuDistanceY);
    std::vector<std::string> rows;
    for (std::size_t i = 0; i < 5; ++i) {
      const std::string label = kLabels[i];
      EXPECT_TRUE(across[i].ends_with(label)) << across[i];
      rows.push_back(across[i].substr(0, across[i].size() - label.size()) + " × " + down[i]);
    }
    return rows;
  }
};

std::vector<std::string> Then(std::vector<std::string> list, const std::vector<std::string>& more) {
  list.insert(list.end(), more.begin(), more.end());
  return list;
}

struct RowsCase {
  int dpi;
  double hoseiFactor;
  const char* twipRow;  // what the sides' readings must come to
  const char* mmRow;
};

TEST(RectangleCommand, ListsEachUnitsRowAsTheXNumberTimesTheYEntryOfTheSamePoints) {
  // 200 × 150 pixels from (100, 100).
  const RowsCase cases[] = {
      {96, 1.0, "3000 × 2250 [Twip]", "50.39051 × 37.79288 [mm]"},
      {96, 1.05, "3000 × 2250 [Twip]", "52.91004 × 39.68253 [mm]"},
      {144, 1.0, "2000 × 1500 [Twip]", "33.59368 × 25.19526 [mm]"},
      {144, 1.05, "2000 × 1500 [Twip]", "35.27336 × 26.45502 [mm]"},
  };
  for (const RowsCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.dpi << " dpi, factor " << c.hoseiFactor);
    RectangleFixture f;
    f.useDpi(c.dpi);
    f.app.settings.hoseiFactor = c.hoseiFactor;
    f.placePixels({100, 100}, {300, 250});
    const std::vector<std::string> sides = f.rowsOfTheSides();

    const std::vector<std::string> listed = f.listedBy(f.app.frmMnu.mnuDistanceRect);

    EXPECT_EQ(listed, Then(sides, {"縦横比 4:3 (1.333)", "選択しない"}));
    ASSERT_EQ(listed.size(), 7u);
    EXPECT_EQ(listed[0], c.twipRow);
    EXPECT_EQ(listed[1], c.mmRow);
    EXPECT_EQ(listed[4], "200 × 150 [Pixel]") << "Pixel is never calibrated";
  }
}

TEST(RectangleCommand, MakesTheChosenUnitsRowCurrentCopiesItAndKeepsItInTheHistory) {
  struct Case {
    int unitIndex;
    std::optional<std::string> current;
  };
  const Case cases[] = {{0, "3000 × 2250 [Twip]"},         {1, "50.39051 × 37.79288 [mm]"},
                        {2, "1.983878 × 1.487909 [Inch]"}, {3, "142.8392 × 107.1294 [Point]"},
                        {4, "200 × 150 [Pixel]"},          {5, std::nullopt}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "unit " << c.unitIndex);
    RectangleFixture f;
    f.app.settings.unitIndex = static_cast<std::uint8_t>(c.unitIndex);
    f.placePixels({300, 250}, {100, 100});

    f.app.frmMnu.mnuDistanceRect.click();

    EXPECT_EQ(f.backend.clipboard, c.current);
    if (!c.current) {
      EXPECT_EQ(f.results().listIndex(), -1);
      EXPECT_TRUE(f.app.history.entries().empty()) << "nothing shown as the result, nothing kept";
      continue;
    }
    EXPECT_EQ(f.results().listIndex(), c.unitIndex);
    EXPECT_EQ(f.results().text(), *c.current);
    ASSERT_EQ(f.app.history.entries().size(), 1u);
    const HistoryEntry& kept = f.app.history.entries().back();
    EXPECT_EQ(kept.kind, "矩形");
    EXPECT_EQ(kept.value, *c.current);
    EXPECT_EQ(kept.points, "(300, 250) (100, 100)");
  }
}

TEST(AspectRatioNote, IsTheReducedRatioAndTheDecimalToThreePlacesWithNoneForASideOfNothing) {
  struct Case {
    long width, height;
    const char* note;
  };
  // 9:16 is 0.5625: a half, rounded up.
  const Case cases[] = {
      {1920, 1080, "縦横比 16:9 (1.778)"},
      {1080, 1920, "縦横比 9:16 (0.563)"},
      {300, 300, "縦横比 1:1 (1.000)"},
      {1, 1, "縦横比 1:1 (1.000)"},
      {7, 5, "縦横比 7:5 (1.400)"},
      {1366, 768, "縦横比 683:384 (1.779)"},
      {1, 3, "縦横比 1:3 (0.333)"},
      {0, 150, ""},
      {200, 0, ""},
      {0, 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << " × " << c.height);
    EXPECT_EQ(AspectRatioNote(c.width, c.height), c.note);
  }
}

TEST(RectangleCommand, ItsRatioNoteIsNeverCopiedAndABoxWithASideOfNothingHasNone) {
  RectangleFixture f;
  f.app.settings.unitIndex = 4;
  f.placePixels({100, 100}, {1060, 640});
  f.app.frmMnu.mnuDistanceRect.click();
  ASSERT_EQ(f.results().list(5), "縦横比 16:9 (1.778)");
  ASSERT_EQ(f.backend.clipboard, "960 × 540 [Pixel]");

  f.results().setListIndex(5);
  EXPECT_EQ(f.backend.clipboard, "960 × 540 [Pixel]") << "the note leaves the clipboard as it was";
  EXPECT_EQ(f.backend.clipboardWrites, 1);

  f.placePixels({100, 100}, {300, 100});
  const std::vector<std::string> flat = f.listedBy(f.app.frmMnu.mnuDistanceRect);
  EXPECT_EQ(flat, (std::vector<std::string>{"3000 × 0 [Twip]", "50.39051 × 0 [mm]", "1.983878 × 0 [Inch]",
                                            "142.8392 × 0 [Point]", "200 × 0 [Pixel]", "選択しない"}));
}

// A 96-dpi primary and a 144-dpi monitor right of it.
const MonitorList kMixedDpi = {
    {{0, 0, 1920, 1080}, {0, 0, 1920, 1040}, 96, true},
    {{1920, 0, 4800, 1620}, {1920, 0, 4800, 1580}, 144, false},
};

struct MonitorsCase {
  const char* name;
  PixelPoint p0, p1;
  const char* twipRow;
  bool noted;
};

// Both sides are read on one monitor, the first point's when the two
// differ in DPI, as a distance is, and the note follows as it does there.
TEST(RectangleCommand, ReadsItsSidesByTheDistancesMonitorRuleAndNotesAReadingAcrossDpi) {
  const MonitorsCase cases[] = {
      {"on the 144-dpi monitor", {2000, 100}, {2300, 300}, "3000 × 2000 [Twip]", false},
      {"from 96 onto 144", {1800, 100}, {2100, 300}, "4500 × 3000 [Twip]", true},
      {"from 144 onto 96", {2100, 300}, {1800, 100}, "3000 × 2000 [Twip]", true},
  };
  for (const MonitorsCase& c : cases) {
    SCOPED_TRACE(c.name);
    RectangleFixture f;
    f.backend.monitorList = kMixedDpi;
    f.placePixels(c.p0, c.p1);
    const std::vector<std::string> sides = f.rowsOfTheSides();

    std::vector<std::string> notes = {"縦横比 3:2 (1.500)"};
    if (c.noted) notes.push_back(kAcrossDpiNote);
    notes.push_back("選択しない");
    const std::vector<std::string> listed = f.listedBy(f.app.frmMnu.mnuDistanceRect);
    EXPECT_EQ(listed, Then(sides, notes));
    EXPECT_EQ(listed[0], c.twipRow);
    EXPECT_EQ(listed[4], "300 × 200 [Pixel]") << "Pixel counts the screen's own pixels";

    f.app.settings.unitIndex = 4;
    f.app.frmMnu.mnuDistanceRect.click();
    const HistoryEntries& kept = f.app.history.entries();
    ASSERT_EQ(kept.size(), 4u) << "the two sides and the box in mm, then in Pixel";
    const std::string points = HistoryPointsText({c.p0, c.p1});
    EXPECT_EQ(kept[2].points, c.noted ? points + " " + kAcrossDpiNote : points);
    EXPECT_EQ(kept[3].points, points) << "a Pixel reading is exact on every monitor";
  }
}

}  // namespace
}  // namespace zk
