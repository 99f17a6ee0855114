/*
 * Checks the live readout, the text that shows the distance from marker 0 to the pointer while a
 * measurement is being made. A test sets unit, factor and screen on a ReadoutSession, opens the
 * overlay, clicks to place markers and moves the pointer with pointAt(). What is shown is read
 * from the overlay's txtLive label, or from the loupe's while that is open. The readout follows
 * the pointer by a timer, so a move of the cursor shows after a tick.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "overlay/live_aids/live_aids.h"
#include "overlay_fixture.h"
#include "program/markers.h"

namespace zk {
namespace {

constexpr int kKeyL = 0x4C, kKeyZ = 0x5A, kLeftArrow = 37;

struct ReadoutSession : OverlaySession {
  // Unlike a session that opens itself, this one leaves open() to the test, which can still change
  // the unit or the screens. 15 twips to a pixel is 96 dpi and 10 is 144.
  ReadoutSession(double twipsPerPixel = 15.0, const char* factor = "1.00") {
    backend.screenMetrics = {1920, 1080, twipsPerPixel, twipsPerPixel};
    backend.screenPicture = Picture::Filled(1920, 1080, PixelOfRgb(255, 255, 255));
    app.frmMain.txtHosei.setText(factor);
    app.options.liveReadout = true;
  }
  // Setting the cursor alone changes nothing on the label; the tick makes the overlay look at it.
  void pointAt(int x, int y) {
    backend.cursor = {x, y};
    backend.tickTimers(desktop);
  }
  const ui::TextShape& label() const { return app.frmScale.txtLive; }
  // The plate of the latest drawing. The label must have been drawn at least once, since back() on
  // an empty list is undefined.
  PixelRect plate() { return backend.drawsOf(app.frmScale.txtLive).back().plate; }
};

// Begins with one empty line, so text without a line break gives one element and empty text gives
// one empty string.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines(1);
  for (const char c : text) {
    if (c == '\n')
      lines.emplace_back();
    else
      lines.back() += c;
  }
  return lines;
}

// The readout before the second click against the result window after it,
// for the same two points: the same conversion, calibration and digits.
TEST(LiveReadout, ReadsAsTheResultWindowDoesForTheSamePointsInEveryUnitFactorAndDpi) {
  // The points are 237 apart across and 163 down, about 287.64 pixels in a straight line. A length
  // that is not whole makes the digits after the point part of the comparison.
  const PixelPoint p0{200, 100}, p1{437, 263};
  for (int unit = 0; unit < 5; ++unit)
    for (const char* factor : {"1.00", "1.05"})
      for (double tpp : {15.0, 10.0}) {
        SCOPED_TRACE("unit " + std::to_string(unit) + ", factor " + factor + ", " +
                     std::to_string(static_cast<int>(1440 / tpp)) + " dpi");
        ReadoutSession s(tpp, factor);
        s.app.settings.unitIndex = static_cast<std::uint8_t>(unit);
        s.open();
        s.click(p0.x, p0.y);
        s.pointAt(p1.x, p1.y);
        ASSERT_TRUE(s.label().visible());
        // Taken before the second click, which completes the pair and changes what the label
        // shows.
        const std::vector<std::string> lines = Lines(s.label().text());

        s.click(p1.x, p1.y);
        std::vector<std::string> results;
        for (ui::MenuItem* command :
             {&s.app.frmMnu.mnuDistance2p, &s.app.frmMnu.mnuDistanceX, &s.app.frmMnu.mnuDistanceY}) {
          command->click();
          // Each command replaces the text in the result window, so it is read before the next one
          // is clicked. The order matches the readout's three lines.
          results.push_back(s.app.frmMessage.Combo1.text());
        }
        EXPECT_EQ(lines, (std::vector<std::string>{results[0], "ΔX " + results[1], "ΔY " + results[2]}));
      }
}

// The plate stands below right of the pointer and changes sides where it would leave the screen.
// At x 1900 its right edge would be 1900 + 24 + 104 = 2028, beyond 1920, so it goes to 1900 - 24 -
// 104 = 1772. At y 1070 its top becomes 1070 - 24 - 51 = 995. At 144 dpi the 24 pixels become 36.
TEST(LiveReadout, FollowsThePointerBesideItAndFlipsAtTheScreensEdgesAsTheLoupeDoes) {
  struct Case {
    double twipsPerPixel;
    PixelPoint pointer;
    PixelPoint corner;  // of the plate; 24 pixels from the pointer at 96 dpi
    ui::TextExtent plate;
  };
  // The widest of the three lines is "ΔX 300 [Pixel]", 14 characters of 7
  // pixels at 96 dpi, the lines 15 high; 45 twips all round.
  const ui::TextExtent at96{14 * 7 + 2 * 3, 3 * 15 + 2 * 3};
  const ui::TextExtent at144{147 + 2 * 4, 68 + 2 * 4};  // 4.5 pixels of inset round to 4
  const Case cases[] = {
      {15.0, {500, 400}, {524, 424}, at96},
      {15.0, {1900, 400}, {1900 - 24 - at96.width, 424}, at96},
      {15.0, {500, 1070}, {524, 1070 - 24 - at96.height}, at96},
      {10.0, {500, 400}, {536, 436}, at144},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.pointer.x) + ", " + std::to_string(c.pointer.y));
    ReadoutSession s(c.twipsPerPixel);
    s.app.settings.unitIndex = 4;
    s.open();
    // Marker 0 is put 300 pixels left of the pointer in all cases, so the text and with it the
    // plate's size stay the same.
    s.click(c.pointer.x - 300, c.pointer.y);
    s.pointAt(c.pointer.x, c.pointer.y);
    EXPECT_EQ(s.label().text(), "300 [Pixel]\nΔX 300 [Pixel]\nΔY 0 [Pixel]");
    const PixelRect plate = s.plate();
    EXPECT_EQ(plate,
              (PixelRect{c.corner.x, c.corner.y, c.corner.x + c.plate.width, c.corner.y + c.plate.height}));
  }
}

// With both markers set, the label shows the total alone and stays at marker 1: (400,500) plus 24
// pixels is (424,524). From (100,100) the pair is 300 across and 400 down, hence 500.
TEST(LiveReadout, ShowsThePairsDistanceBesideMarkerOneUntilTheNextClickStartsAnotherPair) {
  ReadoutSession s;
  s.app.settings.unitIndex = 4;
  s.open();
  EXPECT_FALSE(s.label().visible()) << "no marker yet";
  s.click(100, 100);
  s.click(400, 500);
  EXPECT_EQ(s.label().text(), "500 [Pixel]");
  EXPECT_EQ(s.plate().left, 424);
  EXPECT_EQ(s.plate().top, 524);
  s.pointAt(900, 900);
  EXPECT_EQ(s.label().text(), "500 [Pixel]") << "the pair's, wherever the pointer goes";
  EXPECT_EQ(s.plate().left, 424);
  // The third click begins a new pair, so the three lines return and are measured from (900,900).
  s.click(900, 900);
  s.pointAt(903, 904);
  EXPECT_EQ(s.label().text(), "5 [Pixel]\nΔX 3 [Pixel]\nΔY 4 [Pixel]") << "from the new marker 0";
}

// A 96-dpi primary beside a 144-dpi monitor, the overlay over both.
TEST(LiveReadout, SaysSoWhenItsTwoPointsLieOnMonitorsOfDifferentDpiUnlessInPixels) {
  // Marker 0 is at x 1800 on the 96-dpi monitor. At 1900 the pointer is still there: 100 * 15 =
  // 1500 twips. At 2020 it is on the other one, and all 220 pixels are converted at the first
  // point's 15 twips, giving 3300 and the note. In Pixel nothing is converted, so there is no
  // note.
  struct Case {
    int unit;
    PixelPoint to;
    const char* expected;
  } cases[] = {
      {0, {1900, 100}, "1500 [Twip]\nΔX 1500 [Twip]\nΔY 0 [Twip]"},
      {0, {2020, 100}, "3300 [Twip]\nΔX 3300 [Twip]\nΔY 0 [Twip]\n※1点目の画面のDPIで換算"},
      {4, {2020, 100}, "220 [Pixel]\nΔX 220 [Pixel]\nΔY 0 [Pixel]"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    ReadoutSession s;
    s.backend.monitorList = {{{0, 0, 1920, 1080}, {0, 0, 1920, 1080}, 96, true},
                             {{1920, 0, 3840, 1080}, {1920, 0, 3840, 1080}, 144, false}};
    // As wide as both monitors together, since the overlay covers the two.
    s.backend.screenPicture = Picture::Filled(3840, 1080, PixelOfRgb(255, 255, 255));
    s.app.options.screens = ScreenChoice::All;
    s.app.settings.unitIndex = static_cast<std::uint8_t>(c.unit);
    s.open();
    s.click(1800, 100);
    s.pointAt(c.to.x, c.to.y);
    EXPECT_EQ(s.label().text(), c.expected);
  }
}

TEST(LiveReadout, ShowsNothingInThreePointModeOrWhenOff) {
  ReadoutSession s;
  s.open();
  s.click(100, 100);
  s.pointAt(200, 200);
  ASSERT_TRUE(s.label().visible());
  // L switches the option and the label together, without waiting for a tick in either direction.
  s.app.frmScale.onKeyDown(kKeyL, 0);
  EXPECT_FALSE(s.app.options.liveReadout);
  EXPECT_FALSE(s.label().visible());
  s.app.frmScale.onKeyDown(kKeyL, 0);
  EXPECT_TRUE(s.label().visible());
  // One marker is set and the pointer is away from it, which would bring up the readout in
  // two-point mode.
  s.app.frmMnu.mnu3p.click();
  s.click(100, 100);
  s.pointAt(300, 300);
  EXPECT_FALSE(s.label().visible());
}

TEST(LiveReadout, FollowsMarkerZeroNudgedByTheArrowKeysAtOnce) {
  ReadoutSession s;
  s.app.settings.unitIndex = 0;
  s.open();
  s.click(100, 100);
  s.pointAt(200, 100);
  EXPECT_EQ(Lines(s.label().text())[0], "1500 [Twip]");
  // The key moves marker 0 one pixel left, away from the pointer, so 100 pixels become 101: 101 *
  // 15 = 1515.
  s.app.frmScale.onKeyDown(kLeftArrow, 0);
  EXPECT_EQ(Lines(s.label().text())[0], "1515 [Twip]") << "15 twips further, before any tick";
}

TEST(LiveReadout, GoesIntoTheLoupesStripWhileTheLoupeShowsWhichGrowsForIt) {
  ReadoutSession s;
  s.app.settings.unitIndex = 4;
  // Off at first, so that the loupe's height without the strip can be taken for comparison.
  s.app.options.liveReadout = false;
  s.backend.cursor = {600, 600};
  s.open();
  s.app.frmScale.onKeyDown(kKeyZ, 0);
  ASSERT_TRUE(s.app.frmLoupe.visible());
  const int plainHeight = s.app.frmLoupe.height();
  s.app.frmScale.onKeyDown(kKeyL, 0);
  // The strip is added as soon as the readout is switched on, before any marker gives it something
  // to show.
  EXPECT_EQ(s.app.frmLoupe.height(), plainHeight + FrmLoupe::kLiveStripTwips);
  s.click(500, 600);
  s.pointAt(600, 600);
  EXPECT_EQ(s.app.frmLoupe.txtLive.text(), "100 [Pixel]\nΔX 100 [Pixel]\nΔY 0 [Pixel]");
  EXPECT_TRUE(s.app.frmLoupe.txtLive.visible());
  EXPECT_FALSE(s.label().visible()) << "not on the overlay as well";
  // Z closes the loupe again. The pointer then moves one pixel, so the 101 expected next can only
  // come from a new reading and not from text left over.
  s.app.frmScale.onKeyDown(kKeyZ, 0);
  s.pointAt(601, 600);
  EXPECT_EQ(s.label().text(), "101 [Pixel]\nΔX 101 [Pixel]\nΔY 0 [Pixel]") << "on the overlay again";
  EXPECT_TRUE(s.label().visible());
}

TEST(LiveReadout, ARestingPointerRedrawsNothing) {
  ReadoutSession s;
  s.open();
  s.click(100, 100);
  s.pointAt(300, 200);
  // Counted after the pointer has arrived, so the drawing its move caused is included and any
  // later one would show.
  const size_t draws = s.backend.drawsOf(s.app.frmScale.txtLive).size();
  for (int i = 0; i < 80; ++i) s.backend.tickTimers(s.desktop);
  EXPECT_EQ(s.backend.drawsOf(s.app.frmScale.txtLive).size(), draws);
  // The timer's interval grows when the pointer stops, so following it costs little while nothing
  // changes.
  EXPECT_EQ(s.app.frmScale.tmrLive.interval(), 100) << "a slow look once at rest";
}

}  // namespace
}  // namespace zk
