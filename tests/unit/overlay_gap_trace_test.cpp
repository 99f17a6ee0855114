#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "measure/history.h"
#include "overlay/live_aids/live_aids.h"
#include "overlay/menu_rules.h"
#include "overlay_fixture.h"
#include "program/markers.h"
#include "program/palette.h"

namespace zk {
namespace {

constexpr int kKeyG = 0x47, kShift = 1, kUnitPixel = 4;
constexpr const char* kAcrossDpi = "※1点目の画面のDPIで換算";

// White over the screens with black one-pixel lines: upright at x `left`
// and `right`, level at y 50 and 140, each across the whole picture.
Picture Lines(const std::vector<PixelRect>& screens = {{0, 0, 1920, 1080}}, int left = 100, int right = 220) {
  Picture p = Picture::Filled(screens, PixelOfRgb(255, 255, 255));
  const PixelRect all = BoundsOf(screens);
  for (int y = all.top; y < all.bottom; ++y) {
    p.set(left, y, 0);
    p.set(right, y, 0);
  }
  for (int x = all.left; x < all.right; ++x) {
    p.set(x, 50, 0);
    p.set(x, 140, 0);
  }
  return p;
}

struct GapSession : OverlaySession {
  explicit GapSession(Picture picture = Lines()) {
    backend.screenPicture = std::move(picture);
    app.settings.unitIndex = kUnitPixel;
    app.settings.rulerColour = 4;
  }
  void key(int code) { app.frmScale.onKeyDown(code, 0); }
  void pointAt(int x, int y) {
    backend.cursor = {x, y};
    backend.tickTimers(desktop);
  }
  void clickWith(int x, int y, int shift) {
    backend.cursor = {x, y};
    backend.mouseDown(app.frmScale, ui::kLeftButton, PixelPoint{x, y}, shift);
  }
  // Changes mirrored for the gap's lines and labels so far.
  int gapChanges() const {
    const FrmScale& scale = app.frmScale;
    int n = backend.changesOf(scale.lnGapRow) + backend.changesOf(scale.lnGapColumn) +
            backend.changesOf(scale.txtGapRow) + backend.changesOf(scale.txtGapColumn);
    for (int i = 0; i < FrmScale::kGapEnds; ++i) n += backend.changesOf(scale.lnGapEnd[i]);
    return n;
  }
};

// "x1,y1 - x2,y2" in pixels at 15 twips a pixel, or "hidden".
std::string Ends(const ui::Line& line) {
  if (!line.visible()) return "hidden";
  return std::to_string(static_cast<int>(line.x1() / 15)) + "," +
         std::to_string(static_cast<int>(line.y1() / 15)) + " - " +
         std::to_string(static_cast<int>(line.x2() / 15)) + "," +
         std::to_string(static_cast<int>(line.y2() / 15));
}

TEST(GapTraceMenu, TheLiveAidsFollowSnappingWithTheirKeysAndShowWhichAreOn) {
  OverlaySession s;
  FrmMnu& m = s.app.frmMnu;
  EXPECT_EQ(m.mnuLiveReadout.caption(), "計測値を表示\tL");
  EXPECT_EQ(m.mnuDragToMeasure.caption(), "ドラッグで計測");
  EXPECT_EQ(m.mnuGapTrace.caption(), "間隔を計測\tG");
  s.open();
  struct Case {
    const char* item;
    bool Options::*option;
  };
  for (const Case& c :
       {Case{"mnuLiveReadout", &Options::liveReadout}, Case{"mnuDragToMeasure", &Options::dragToMeasure},
        Case{"mnuGapTrace", &Options::gapTrace}}) {
    SCOPED_TRACE(c.item);
    s.backend.popupChoices = {c.item};
    ShowOverlayMenu(s.app);
    EXPECT_TRUE(s.app.options.*c.option);
    RebuildOverlayMenu(s.app);
    EXPECT_TRUE(m.mnuMenu.find(c.item)->checked());
    s.backend.popupChoices = {c.item};
    ShowOverlayMenu(s.app);
    EXPECT_FALSE(s.app.options.*c.option);
    RebuildOverlayMenu(s.app);
    EXPECT_FALSE(m.mnuMenu.find(c.item)->checked());
  }
}

TEST(GapTrace, DrawsBothSpansToTheirEdgesTickedAndMeasuredInTheRulersColour) {
  GapSession s;
  s.backend.cursor = {150, 100};
  s.open();
  FrmScale& scale = s.app.frmScale;
  EXPECT_EQ(Ends(scale.lnGapRow), "hidden") << "off until turned on";
  s.key(kKeyG);
  EXPECT_TRUE(s.app.options.gapTrace);
  EXPECT_EQ(Ends(scale.lnGapRow), "100,100 - 220,100");
  EXPECT_EQ(Ends(scale.lnGapColumn), "150,50 - 150,140");
  EXPECT_EQ(Ends(scale.lnGapEnd[0]), "100,96 - 100,104");
  EXPECT_EQ(Ends(scale.lnGapEnd[1]), "220,96 - 220,104");
  EXPECT_EQ(Ends(scale.lnGapEnd[2]), "146,50 - 154,50");
  EXPECT_EQ(Ends(scale.lnGapEnd[3]), "146,140 - 154,140");
  EXPECT_EQ(scale.lnGapRow.borderColor(), OverlayColour(4));
  EXPECT_EQ(scale.lnGapEnd[3].borderColor(), OverlayColour(4));
  EXPECT_EQ(scale.txtGapRow.text(), "ΔX 120 [Pixel]");
  EXPECT_EQ(scale.txtGapColumn.text(), "ΔY 90 [Pixel]");

  s.pointAt(180, 60);
  EXPECT_EQ(Ends(scale.lnGapRow), "100,60 - 220,60") << "it follows the pointer";
  EXPECT_EQ(Ends(scale.lnGapColumn), "180,50 - 180,140");
  s.key(kKeyG);
  for (const ui::Line* line : {&scale.lnGapRow, &scale.lnGapColumn, &scale.lnGapEnd[0], &scale.lnGapEnd[3]})
    EXPECT_EQ(Ends(*line), "hidden");
  EXPECT_FALSE(scale.txtGapRow.visible());
  EXPECT_FALSE(scale.txtGapColumn.visible());
}

// Plates on the overlay's pixels, 6 pixels from the lines: the row's above
// the row and the column's below it, both left of the column, clear of the
// spans and of the pointer's arrow (right of and below its pixel).
TEST(GapTrace, LabelsLieBesideTheCrossingClearOfTheSpansAndOnTheScreen) {
  struct Case {
    const char* what;
    bool lines;
    PixelPoint pointer;
    PixelRect row, column;
  };
  // A headless character is 7 pixels wide and a line 15 high; 3 pixels all round.
  const int gapRow = 14 * 7 + 6, gapColumn = 13 * 7 + 6;  // "ΔX 120 [Pixel]", "ΔY 90 [Pixel]"
  const int edgeWide = 19 * 7 + 6;                        // "ΔX 1919 [Pixel] 画面端"
  const int high = 15 + 6;
  const Case cases[] = {
      {"between the lines",
       true,
       {150, 100},
       {150 - 6 - gapRow, 100 - 6 - high, 150 - 6, 100 - 6},
       {150 - 6 - gapColumn, 100 + 7, 150 - 6, 100 + 7 + high}},
      {"in the top left corner: right of the column, both below the row",
       false,
       {2, 3},
       {2 + 7, 3 + 7 + high, 2 + 7 + edgeWide, 3 + 7 + 2 * high},
       {2 + 7, 3 + 7, 2 + 7 + edgeWide, 3 + 7 + high}},
      {"in the bottom right corner: both above the row",
       false,
       {1915, 1075},
       {1915 - 6 - edgeWide, 1075 - 6 - high, 1915 - 6, 1075 - 6},
       {1915 - 6 - edgeWide, 1075 - 6 - 2 * high, 1915 - 6, 1075 - 6 - high}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GapSession s(c.lines ? Lines() : Picture::Filled(1920, 1080, PixelOfRgb(255, 255, 255)));
    s.app.options.gapTrace = true;
    s.backend.cursor = c.pointer;
    s.open();
    EXPECT_EQ(s.backend.drawsOf(s.app.frmScale.txtGapRow).back().plate, c.row);
    EXPECT_EQ(s.backend.drawsOf(s.app.frmScale.txtGapColumn).back().plate, c.column);
  }
}

// On the covered screens beside the primary the labels keep within the
// pointer's screen: a monitor left of the primary (negative x) and a
// shorter one right of it.
TEST(GapTrace, LabelsKeepWithinThePointersScreenOnEveryScreenCovered) {
  struct Case {
    const char* what;
    PixelPoint pointer;
    bool leftOfColumn, rowAbove, columnAbove;
  };
  const Case cases[] = {
      {"the left monitor's middle: left of the column, as on the primary", {-1000, 500}, true, true, false},
      {"the left monitor's left edge: right of the column", {-1918, 500}, false, true, false},
      {"the short monitor's bottom: both above the row", {2500, 716}, true, true, true},
      {"the short monitor's top: both below the row", {2500, 2}, true, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GapSession s(Picture::Filled({{-1920, 0, 0, 1080}, {0, 0, 1920, 1080}, {1920, 0, 3200, 720}},
                                 PixelOfRgb(255, 255, 255)));
    s.app.options.gapTrace = true;
    s.open();
    s.app.overlayScreens.covered = {{-1920, 0, 0, 1080}, {0, 0, 1920, 1080}, {1920, 0, 3200, 720}};
    s.key(0x74);  // F5: the picture of them all
    s.pointAt(c.pointer.x, c.pointer.y);
    const ui::TextShape &row = s.app.frmScale.txtGapRow, &column = s.app.frmScale.txtGapColumn;
    ASSERT_TRUE(row.visible());
    const int x = c.pointer.x * 15, y = c.pointer.y * 15;
    EXPECT_EQ(row.left() < x, c.leftOfColumn);
    EXPECT_EQ(column.left() < x, c.leftOfColumn);
    EXPECT_EQ(row.top() < y, c.rowAbove);
    EXPECT_EQ(column.top() < y, c.columnAbove);
  }
}

TEST(GapTrace, OverAUniformAreaTheSpansRunToTheScreensEdgeAndSaySo) {
  GapSession s(Picture::Filled(1920, 1080, PixelOfRgb(40, 90, 200)));
  s.app.options.gapTrace = true;
  s.backend.cursor = {500, 300};
  s.open();
  EXPECT_EQ(Ends(s.app.frmScale.lnGapRow), "0,300 - 1919,300");
  EXPECT_EQ(Ends(s.app.frmScale.lnGapColumn), "500,0 - 500,1079");
  EXPECT_EQ(s.app.frmScale.txtGapRow.text(), "ΔX 1919 [Pixel] 画面端");
  EXPECT_EQ(s.app.frmScale.txtGapColumn.text(), "ΔY 1079 [Pixel] 画面端");
}

// A 96-dpi primary beside a 144-dpi monitor, the overlay over both: a label
// says what the result of its click says.
TEST(GapTrace, ALabelOverMonitorsOfDifferentDpiCarriesTheNoteOfTheResultItFixes) {
  struct Case {
    const char* what;
    int unit;
    PixelPoint pointer;
    const char *row, *column;
  };
  const Case cases[] = {
      {"the row across the seam, the column on the primary",
       0,
       {1900, 100},
       "ΔX 3300 [Twip]\n※1点目の画面のDPIで換算",
       "ΔY 1350 [Twip]"},
      {"the column on the 144-dpi monitor",
       0,
       {2000, 100},
       "ΔX 3300 [Twip]\n※1点目の画面のDPIで換算",
       "ΔY 900 [Twip]"},
      {"in Pixel, exact on every monitor", kUnitPixel, {1900, 100}, "ΔX 220 [Pixel]", "ΔY 90 [Pixel]"},
  };
  const MonitorList monitors = {{{0, 0, 1920, 1080}, {0, 0, 1920, 1080}, 96, true},
                                {{1920, 0, 3840, 1080}, {1920, 0, 3840, 1080}, 144, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (const int shift : {0, kShift}) {
      // Upright lines either side of the seam.
      GapSession s(Lines({monitors[0].bounds, monitors[1].bounds}, 1800, 2020));
      s.backend.monitorList = monitors;
      s.app.options.screens = ScreenChoice::All;
      s.app.options.gapTrace = true;
      s.app.settings.unitIndex = static_cast<std::uint8_t>(c.unit);
      s.open();
      s.pointAt(c.pointer.x, c.pointer.y);
      EXPECT_EQ(s.app.frmScale.txtGapRow.text(), c.row);
      EXPECT_EQ(s.app.frmScale.txtGapColumn.text(), c.column);
      const std::string label = shift ? c.column : c.row;
      s.clickWith(c.pointer.x, c.pointer.y, shift);
      // As the history keeps the result: with the note unless it is exact, in Pixel.
      ASSERT_EQ(s.app.history.entries().size(), 1u);
      const bool noted = s.app.history.entries().back().points.find(kAcrossDpi) != std::string::npos;
      EXPECT_EQ(label.find(std::string("\n") + kAcrossDpi) != std::string::npos, noted)
          << (shift ? "Shift+click: " : "click: ") << label;
    }
  }
}

struct FixCase {
  const char* what;
  int shift;
  PixelPoint first, second;
  const char* entry;
  const char* kind;
};

// What "X座標距離を計測" and "Y座標距離を計測" would give for markers on the
// span's ends, history entry included.
TEST(GapTrace, AClickFixesTheRowsSpanAndShiftClickTheColumnsAsTheirDistanceCommands) {
  const FixCase cases[] = {
      {"click", 0, {100, 100}, {220, 100}, "120 [Pixel]", "X座標"},
      {"Shift+click", kShift, {150, 50}, {150, 140}, "90 [Pixel]", "Y座標"},
  };
  for (const FixCase& c : cases) {
    SCOPED_TRACE(c.what);
    GapSession s;
    s.app.options.gapTrace = true;
    s.open();
    s.clickWith(150, 100, c.shift);
    const ui::Colour plain = PointColour(s.app);
    EXPECT_EQ(DescribeMarker(s.app.frmScale, 0), MarkerAt(c.first.x * 15.0f, c.first.y * 15.0f, plain));
    EXPECT_EQ(DescribeMarker(s.app.frmScale, 1), MarkerAt(c.second.x * 15.0f, c.second.y * 15.0f, plain));
    EXPECT_EQ(s.app.scaleState.clickCount, 0);
    EXPECT_EQ(s.app.frmMessage.Combo1.text(), c.entry);
    EXPECT_EQ(s.backend.clipboard, c.entry);
    ASSERT_EQ(s.app.history.entries().size(), 1u);
    EXPECT_EQ(s.app.history.entries().back().kind, c.kind);
    EXPECT_EQ(s.app.history.entries().back().value, c.entry);
    EXPECT_EQ(s.app.history.entries().back().points,
              HistoryPointsText({{c.first.x, c.first.y}, {c.second.x, c.second.y}}));
  }
}

TEST(GapTrace, AClickTakesTheGapWhereTheButtonWentDownAndClosesAnOpenResultFirst) {
  GapSession s;
  s.app.options.gapTrace = true;
  s.open();
  s.clickWith(150, 100, 0);
  s.backend.cursor = {1000, 700};  // moved on before the next press is handled
  s.backend.mouseDown(s.app.frmScale, ui::kLeftButton, PixelPoint{160, 70}, kShift);
  EXPECT_EQ(DescribeMarker(s.app.frmScale, 0), MarkerAt(160 * 15, 50 * 15, PointColour(s.app)));
  EXPECT_EQ(s.app.frmMessage.Combo1.listCount(), 6) << "the first result's window closed, a new one opened";
  EXPECT_EQ(s.app.history.entries().size(), 2u);
}

TEST(GapTrace, StepsAsideInThreePointModeAndForAGuideLineWhoseClicksPlaceAsBefore) {
  struct Case {
    const char* what;
    void (*start)(App&);
  };
  const Case cases[] = {
      {"three-point mode", [](App& app) { app.frmMnu.mnu3p.click(); }},
      {"guide line 1", [](App& app) { app.frmMnu.mnuLineItem(1).click(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GapSession s;
    s.app.options.gapTrace = true;
    s.backend.cursor = {150, 100};
    s.open();
    ASSERT_TRUE(s.app.frmScale.lnGapRow.visible());
    c.start(s.app);
    UpdateLiveAids(s.app);
    EXPECT_FALSE(s.app.frmScale.lnGapRow.visible());
    EXPECT_FALSE(s.app.frmScale.txtGapColumn.visible());
    s.clickWith(150, 100, 0);
    EXPECT_EQ(DescribeMarker(s.app.frmScale, 0), MarkerAt(150 * 15, 100 * 15, kSelectionColour));
    EXPECT_EQ(DescribeMarker(s.app.frmScale, 1), "hidden");
    EXPECT_FALSE(s.app.frmScale.lnGapRow.visible()) << "still aside after the click";
  }
}

TEST(GapTrace, IsTracedAgainWhenThePictureChangesAndChangesNothingWhileThePointerRests) {
  GapSession s;
  s.app.options.gapTrace = true;
  s.backend.cursor = {150, 100};
  s.open();
  const int before = s.gapChanges();
  for (int i = 0; i < 60; ++i) s.backend.tickTimers(s.desktop);
  EXPECT_EQ(s.gapChanges(), before) << "a resting pointer repaints nothing";

  Picture moved = Lines();
  for (int y = 0; y < 1080; ++y) moved.set(200, y, 0);
  s.backend.screenPicture = std::move(moved);
  s.app.frmMnu.mnuRetake.click();
  s.backend.tickTimers(s.desktop);
  EXPECT_EQ(Ends(s.app.frmScale.lnGapRow), "100,100 - 200,100") << "the pointer has not moved";
  EXPECT_EQ(s.app.frmScale.txtGapRow.text(), "ΔX 100 [Pixel]");
}

TEST(GapTrace, TheTimerFollowsAtTheRulersPaceOnlyWhileAnAidIsOnAndTheOverlayOpen) {
  GapSession s;
  s.open();
  const ui::Timer& timer = s.app.frmScale.tmrLive;
  EXPECT_FALSE(timer.running()) << "no aid on";
  s.key(kKeyG);
  ASSERT_TRUE(timer.running());
  EXPECT_EQ(timer.interval(), 10);
  for (int i = 0; i < 50; ++i) s.backend.tickTimers(s.desktop);
  EXPECT_EQ(timer.interval(), 100) << "half a second at rest";
  s.backend.cursor = {400, 400};
  s.backend.mouseMove(s.app.frmScale);
  EXPECT_EQ(timer.interval(), 10) << "a mouse message wakes it";
  EXPECT_EQ(Ends(s.app.frmScale.lnGapColumn), "400,140 - 400,1079");
  s.key(kKeyG);
  EXPECT_FALSE(timer.running());
  s.key(kKeyG);
  s.app.frmMnu.mnuClose.click();
  s.open();
  EXPECT_TRUE(s.app.frmScale.tmrLive.running()) << "on again with the next opening";
}

}  // namespace
}  // namespace zk
