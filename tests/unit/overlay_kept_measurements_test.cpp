/*
 * Checks how finished measurements are kept on the overlay as numbered, labelled shapes, from a
 * key, a menu command, the result window or the history window through to the sketch items drawn.
 * The tests drive a simulated desktop: measure() places two markers and clicks a command, key()
 * sends a key to the overlay form, and the outcome is read from the skKept sketch and the
 * backend's beeps and messages. Settings have to be in place before the overlay opens, which
 * KeptSession's constructor sees to. Points given to measure() are screen pixels, while skKept
 * holds overlay pixels; the two differ once the overlay's origin is not (0,0).
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "overlay/kept_measurements/kept_items.h"
#include "overlay/kept_measurements/kept_measurements.h"
#include "overlay/menu_rules.h"
#include "overlay_fixture.h"
#include "program/markers.h"

namespace zk {
namespace {

std::string Text(const PixelRect& r) {
  return "(" + std::to_string(r.left) + "," + std::to_string(r.top) + ")-(" + std::to_string(r.right) + "," +
         std::to_string(r.bottom) + ")";
}

// An item as its strokes, arcs and plates: "1: 3 strokes 0 arcs (257,173)-(270,194) 1 | ... 300 [Pixel]".
std::string Describe(const ui::SketchItem& item) {
  std::string text = std::to_string(item.id) + ": " + std::to_string(item.segments.size()) + " strokes " +
                     std::to_string(item.arcs.size()) + " arcs";
  // Plates are written in their stored order, so a swap of number and label shows up as a failure.
  for (const ui::SketchPlate& p : item.plates) text += " " + Text(p.bounds) + " " + p.text;
  return text;
}

// Flattens the plates of all items in sketch order. An item carries its number first and its label
// second, so two kept results read "1", label, "2", label.
std::vector<std::string> Plates(const ui::Sketch& sketch) {
  std::vector<std::string> texts;
  for (const ui::SketchItem& item : sketch.items())
    for (const ui::SketchPlate& p : item.plates) texts.push_back(p.text);
  return texts;
}

// Right and bottom edges are exclusive, so rectangles that share an edge do not overlap: a number
// plate ending at x 270 and a label starting there give 270 < 270, which is false.
bool Overlap(const PixelRect& a, const PixelRect& b) {
  return std::max(a.left, b.left) < std::min(a.right, b.right) &&
         std::max(a.top, b.top) < std::min(a.bottom, b.bottom);
}

// An open overlay measuring in Pixel, the calibration read as it opens.
struct KeptSession : OverlaySession {
  KeptSession() {
    app.settings.unitIndex = 4;
    // Without this flag the overlay is refused with a beep, as the history test below expects, so
    // it has to be set before open().
    app.settingsFileRead = true;
    open();
  }
  // Markers 0 and 1 on these screen pixels (96 dpi), then the command.
  void measure(ui::MenuItem& command, PixelPoint p0, PixelPoint p1) {
    // Marker positions are in twips, 1440 to the inch, which makes 15 to a pixel at 96 dpi: x 100
    // becomes 1500. The factor stays 15 whatever monitor the point lies on.
    PlaceMarker(app.frmScale, 0, static_cast<float>(p0.x * 15), static_cast<float>(p0.y * 15));
    PlaceMarker(app.frmScale, 1, static_cast<float>(p1.x * 15), static_cast<float>(p1.y * 15));
    ShowMarker(app.frmScale, 0, true);
    ShowMarker(app.frmScale, 1, true);
    command.click();
  }
  // The shift argument is a bit mask: 2 is Ctrl and 4 is Alt.
  void key(int keyCode, int shift = 0) { app.frmScale.onKeyDown(keyCode, shift); }
  // A reference to the live sketch, which changes as results are kept or taken away. A test that
  // compares before with after has to copy it first.
  const std::vector<ui::SketchItem>& items() const { return app.frmScale.skKept.items(); }
};

// The line's middle is (250,200), so the plates start at 250 + 6 + 1 = 257 and end at 200 - 6 =
// 194. With characters 7 pixels wide and 3 pixels of inset each side, "1" takes 7 + 6 = 13 pixels,
// up to 270, and the 11 characters of "300 [Pixel]" take 77 + 6 = 83, up to 353. The three strokes
// are the line and a tick at each end.
TEST(KeptMeasurements, PKeepsTheLastResultAsItsShapeItsNumberAndItsClipboardText) {
  KeptSession s;
  s.measure(s.app.frmMnu.mnuDistance2p, {100, 200}, {400, 200});
  s.key(kKeyKeep);
  ASSERT_EQ(s.items().size(), 1u);
  // Above right of the line's middle, 6 pixels off it; the number's plate first.
  EXPECT_EQ(Describe(s.items()[0]),
            "1: 3 strokes 0 arcs (257,173)-(270,194) 1 (270,173)-(353,194) 300 [Pixel]");
  const ui::SketchPlate& label = s.items()[0].plates[1];
  EXPECT_EQ(label.textScale, 1.0);
  EXPECT_EQ(label.insetPixels, 3);
  EXPECT_NE(label.foreColor, label.plateColor);
}

// All cases share the points (100,600) and (400,200), which are 300 apart across and 400 down.
// That gives a distance of 500, an angle of atan(400/300) = 53.1301 degrees and a 300 by 400
// rectangle, so a mix-up of two commands shows in the label.
TEST(KeptMeasurements, EveryKindOfResultCanBeKept) {
  struct Case {
    const char* name;
    // A function picks the menu item because each case builds its own session, and the item has to
    // come from that session's menu.
    ui::MenuItem& (*command)(FrmMnu&);
    std::string label;
    int strokes, arcs;
  } cases[] = {
      {"2点間", [](FrmMnu& m) -> ui::MenuItem& { return m.mnuDistance2p; }, "500 [Pixel]", 3, 0},
      {"X座標", [](FrmMnu& m) -> ui::MenuItem& { return m.mnuDistanceX; }, "300 [Pixel]", 3, 0},
      {"Y座標", [](FrmMnu& m) -> ui::MenuItem& { return m.mnuDistanceY; }, "400 [Pixel]", 3, 0},
      {"角度", [](FrmMnu& m) -> ui::MenuItem& { return m.mnuAngle; }, "53.1301 [度]", 2, 1},
      {"矩形", [](FrmMnu& m) -> ui::MenuItem& { return m.mnuDistanceRect; }, "300 × 400 [Pixel]", 4, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh session per case keeps the number plate at "1" and the item count at one.
    KeptSession s;
    s.measure(c.command(s.app.frmMnu), {100, 600}, {400, 200});
    s.key(kKeyKeep);
    ASSERT_EQ(s.items().size(), 1u);
    EXPECT_EQ(s.items()[0].segments.size(), static_cast<size_t>(c.strokes));
    EXPECT_EQ(s.items()[0].arcs.size(), static_cast<size_t>(c.arcs));
    EXPECT_EQ(Plates(s.app.frmScale.skKept), (std::vector<std::string>{"1", c.label}));
  }
}

// Three markers are needed here, so they are placed directly in twips instead of through
// measure(): 3000 / 15 = 200 and so on gives (200,200), (300,300) and (400,200). The circle
// through them has its centre at (300,200) and a radius of 100 pixels. Its label is expected in mm
// although the session's unit is Pixel.
TEST(KeptMeasurements, ACircleIsKeptThroughItsThreePoints) {
  KeptSession s;
  FrmScale& scale = s.app.frmScale;
  PlaceMarker(scale, 0, 3000, 3000);
  PlaceMarker(scale, 1, 4500, 4500);
  PlaceMarker(scale, 2, 6000, 3000);
  s.app.frmMnu.mnuCircleArcMeasure.click();
  s.key(kKeyKeep);
  ASSERT_EQ(s.items().size(), 1u);
  ASSERT_EQ(s.items()[0].arcs.size(), 1u);
  EXPECT_EQ(s.items()[0].arcs[0].centre, (PixelPoint{300, 200}));
  EXPECT_EQ(s.items()[0].arcs[0].radius, 100);
  EXPECT_EQ(Plates(scale.skKept), (std::vector<std::string>{"1", "25 [mm]"}));
}

// The plate number is the item's place in the order kept, while the id tells items apart. Taking
// the last item back frees its number, so the next result kept is "3" again.
TEST(KeptMeasurements, NumbersFollowTheOrderKeptBackspaceTakesTheLastAndClearingAll) {
  KeptSession s;
  FrmMnu& m = s.app.frmMnu;
  s.measure(m.mnuDistance2p, {100, 200}, {400, 200});
  s.key(kKeyKeep);
  s.measure(m.mnuDistanceX, {100, 300}, {300, 300});
  // The menu command has to do the same as the key, and both have to count in one sequence.
  m.mnuKeep.click();
  s.measure(m.mnuDistanceY, {600, 100}, {600, 500});
  s.key(kKeyKeep);
  EXPECT_EQ(Plates(s.app.frmScale.skKept),
            (std::vector<std::string>{"1", "300 [Pixel]", "2", "200 [Pixel]", "3", "400 [Pixel]"}));

  s.key(kKeyBackspace);
  EXPECT_EQ(Plates(s.app.frmScale.skKept),
            (std::vector<std::string>{"1", "300 [Pixel]", "2", "200 [Pixel]"}));
  // The result it was is not shown any more: P keeps it again, as the third.
  s.key(kKeyKeep);
  ASSERT_EQ(s.items().size(), 3u);
  EXPECT_EQ(s.items()[2].plates[0].text, "3");
  // The number alone could not show that the new item is distinct from its neighbour, so the ids
  // are compared too.
  EXPECT_NE(s.items()[2].id, s.items()[1].id);

  m.mnuClearKept.click();
  EXPECT_TRUE(s.items().empty());
  s.key(kKeyBackspace);  // nothing left to take
  EXPECT_TRUE(s.items().empty());
}

TEST(KeptMeasurements, AResultIsKeptOnceAndPWithCtrlOrAltKeepsNothing) {
  KeptSession s;
  s.measure(s.app.frmMnu.mnuDistance2p, {100, 200}, {400, 200});
  // Ctrl+P and Alt+P have to leave the result unkept and also make no sound, since the beep count
  // at the end covers the whole session.
  s.key(kKeyKeep, 2);
  s.key(kKeyKeep, 4);
  EXPECT_TRUE(s.items().empty());
  s.key(kKeyKeep);
  // The result is already on the overlay, so this press adds nothing and gives the one beep
  // expected.
  s.key(kKeyKeep);
  EXPECT_EQ(s.items().size(), 1u);
  EXPECT_EQ(s.backend.beeps, 1) << "the second P had nothing new to keep";
}

// Follows both commands through a result's life. Keeping is offered while there is a result that
// is not on the overlay, clearing while something is kept, and taking the item back with Backspace
// makes its result available for keeping again.
TEST(KeptMeasurements, TheMenuOffersKeepingAResultNotShownAndClearingWhatIsKept) {
  KeptSession s;
  FrmMnu& m = s.app.frmMnu;
  const auto offered = [&] {
    // The menu is rebuilt before its flags are read, so that they answer for the state of the
    // moment and not for an earlier one.
    RebuildOverlayMenu(s.app);
    return std::vector<bool>{m.mnuKeep.enabled(), m.mnuClearKept.enabled()};
  };
  EXPECT_EQ(offered(), (std::vector<bool>{false, false})) << "no result yet";
  s.measure(m.mnuDistance2p, {100, 200}, {400, 200});
  EXPECT_EQ(offered(), (std::vector<bool>{true, false}));
  s.key(kKeyKeep);
  EXPECT_EQ(offered(), (std::vector<bool>{false, true}));
  s.key(kKeyBackspace);
  EXPECT_EQ(offered(), (std::vector<bool>{true, false}));
}

// Three identical measurements share one anchor point, so the second and third labels have to give
// way to those placed before them.
TEST(KeptMeasurements, TwoLabelsForTheSameLineDoNotCoverEachOther) {
  KeptSession s;
  for (int i = 0; i < 3; ++i) {
    s.measure(s.app.frmMnu.mnuDistance2p, {100, 200}, {400, 200});
    s.key(kKeyKeep);
  }
  ASSERT_EQ(s.items().size(), 3u);
  std::vector<PixelRect> labels;
  // An item made of the plates alone gives the rectangle around number and label together. The
  // strokes are left out because the three lines lie on the same pixels and would overlap in any
  // case.
  for (const ui::SketchItem& item : s.items()) labels.push_back(ui::BoundsOf({0, {}, {}, item.plates}));
  for (size_t a = 0; a < labels.size(); ++a)
    for (size_t b = a + 1; b < labels.size(); ++b)
      EXPECT_FALSE(Overlap(labels[a], labels[b])) << Text(labels[a]) << " and " << Text(labels[b]);
}

// The line's middle is (1915,11). The usual place, above right, would start at x 1922 and end at y
// 5 with its top above the screen, so the label has to be moved in from two edges at once.
TEST(KeptMeasurements, ALabelStaysInsideTheCoveredScreen) {
  KeptSession s;
  s.measure(s.app.frmMnu.mnuDistanceY, {1915, 2}, {1915, 20});
  s.key(kKeyKeep);
  ASSERT_EQ(s.items().size(), 1u);
  const PixelRect label = ui::BoundsOf({0, {}, {}, s.items()[0].plates});
  EXPECT_GE(label.left, 0);
  EXPECT_GE(label.top, 0);
  EXPECT_LE(label.right, 1920);
  EXPECT_LE(label.bottom, 1080);
}

TEST(KeptMeasurements, TheyShowAgainWhenTheOverlayReopensWithTheTextTheyHad) {
  KeptSession s;
  s.measure(s.app.frmMnu.mnuDistance2p, {100, 200}, {400, 200});
  s.key(kKeyKeep);
  // A copy, since items() refers to the sketch that closing and reopening the overlay works on.
  const std::vector<ui::SketchItem> before = s.items();
  CloseOverlay(s.app);
  // The unit changes while the overlay is closed. A label built anew from the points would now
  // read in mm, so equality with the copy shows that the text is the one made when the result was
  // kept.
  s.app.settings.unitIndex = 1;  // mm from now on
  s.open();
  EXPECT_EQ(s.items(), before);
}

// A 96-dpi primary and a 144-dpi monitor left of it, lower.
const MonitorList kTwoMonitors = {
    {{0, 0, 1920, 1080}, {0, 0, 1920, 1040}, 96, true},
    {{-1280, 200, 0, 920}, {-1280, 200, 0, 920}, 144, false},
};

TEST(KeptMeasurements, TheyAreDrawnOnlyOnCoveredScreensInTheOverlaysOwnPixels) {
  KeptSession s;
  s.backend.monitorList = kTwoMonitors;
  FrmMnu& m = s.app.frmMnu;
  m.mnuScreensAll.click();
  // The overlay starts at the leftmost and topmost edges of the two monitors: x -1280 from the
  // left one, y 0 from the primary, which begins higher than the other's 200.
  ASSERT_EQ(s.app.frmScale.origin(), (PixelPoint{-1280, 0}));
  s.measure(m.mnuDistance2p, {100, 200}, {400, 200});
  s.key(kKeyKeep);
  s.measure(m.mnuDistance2p, {-1000, 400}, {-700, 400});
  s.key(kKeyKeep);
  ASSERT_EQ(s.items().size(), 2u);
  // 100 - (-1280) = 1380 across and 200 - 0 = 200 down; for the second item -1000 + 1280 = 280.
  EXPECT_EQ(s.items()[0].segments[0].a, (PixelPoint{1380, 200})) << "screen pixel less the overlay's origin";
  EXPECT_EQ(s.items()[1].segments[0].a, (PixelPoint{280, 400}));
  // On the 144-dpi monitor its label is that monitor's size.
  const ui::SketchPlate& label = s.items()[1].plates[1];
  // The scale is 144 / 96 = 1.5. The text's 77 pixels become 115.5, taken as 116, and the inset of
  // 4.5 is taken as 5, so the plate is 116 + 2 * 5 = 126 wide.
  EXPECT_EQ(label.textScale, 1.5);
  EXPECT_EQ(label.bounds.right - label.bounds.left, 126)
      << "77 pixels of text at 96 dpi, 5 of inset each side";

  // Covering fewer screens filters what is drawn and leaves the kept list alone, which is why the
  // second item can return below. The origin goes back to (0,0), so the first line is at its
  // screen pixels again.
  m.mnuScreensPrimary.click();
  ASSERT_EQ(s.items().size(), 1u) << "the one on the left monitor is not drawn";
  EXPECT_EQ(s.items()[0].segments[0].a, (PixelPoint{100, 200}));
  m.mnuScreensAll.click();
  EXPECT_EQ(s.items().size(), 2u) << "and comes back with its monitor";
}

TEST(KeptMeasurements, ADpiChangeKeepsTheirScreenPixelsAndResizesTheirLabels) {
  KeptSession s;
  s.measure(s.app.frmMnu.mnuDistance2p, {100, 200}, {400, 200});
  s.key(kKeyKeep);
  // Copied before the change of scale, which rebuilds the shapes.
  const std::vector<ui::SketchSegment> strokes = s.items()[0].segments;
  // 10 twips to a pixel is 1440 / 10 = 144 dpi. The measured line stays put, but half a tick grows
  // from 4 to 6 pixels, so its upper end moves to 200 - 6 = 194.
  s.backend.changeScreenScale(s.desktop, 10, 10);
  ASSERT_EQ(s.items().size(), 1u);
  EXPECT_EQ(s.items()[0].segments[0], strokes[0]) << "the line on its pixels";
  EXPECT_EQ(s.items()[0].segments[1].a, (PixelPoint{100, 194})) << "a tick of 144 dpi";
  EXPECT_EQ(s.items()[0].plates[1].textScale, 1.5);
}

// The field's key handler returns true when it has used the key up and false when the field is to
// handle it. Plain P is used up; Ctrl+P and other letters are passed on.
TEST(KeptMeasurements, PInTheResultWindowKeepsItsResult) {
  KeptSession s;
  s.measure(s.app.frmMnu.mnuDistance2p, {100, 200}, {400, 200});
  ui::ComboBox& list = s.app.frmMessage.Combo1;
  EXPECT_FALSE(list.keyDown(kKeyKeep, 2)) << "Ctrl+P is the field's";
  EXPECT_TRUE(s.items().empty());
  EXPECT_TRUE(list.keyDown(kKeyKeep, 0)) << "taken: the field gets no p";
  EXPECT_EQ(s.items().size(), 1u);
  EXPECT_FALSE(list.keyDown('A', 0));
}

// Rows of an earlier run, as the history window reads them from the file.
struct HistoryRowsSession : KeptSession {
  // The base constructor has opened the overlay, so it is closed first and the history's command
  // has to open it again. The five rows are a distance, an X span at x 3000 beyond the 1920-pixel
  // screen, a rectangle, a kind that draws nothing, and a distance with a note after its points.
  // They are in place before the history window opens.
  HistoryRowsSession() {
    CloseOverlay(app);
    app.history.append({"2024-12-01 10:00:00", "2点間", "300 [Pixel]", "(100, 200) (400, 200)"});
    app.history.append({"2024-12-01 10:00:01", "X座標", "12 [mm]", "(3000, 3000) (3100, 3000)"});
    app.history.append({"2024-12-01 10:00:02", "矩形", "200 × 150 [Pixel]", "(500, 500) (700, 650)"});
    app.history.append({"2024-12-01 10:00:03", "面積", "1", "(0, 0) (1, 1)"});
    app.history.append(
        {"2024-12-01 10:00:04", "2点間", "4500 [Twip]", "(100, 900) (400, 900) ※1点目の画面のDPIで換算"});
    app.frmMnu.mnuHistory2.click();
  }
};

TEST(KeptMeasurements, TheHistoryShowsItsSelectedRowsOnTheOverlayOpeningIt) {
  HistoryRowsSession s;
  // The rows are selected out of order on purpose: the numbers have to follow the order of the
  // list, not that of the selection.
  s.app.frmHistory.lvwHistory.setSelectedRows({2, 0});
  s.app.frmHistory.cmdShow.click();
  EXPECT_TRUE(s.app.frmScale.visible());
  EXPECT_EQ(Plates(s.app.frmScale.skKept),
            (std::vector<std::string>{"1", "300 [Pixel]", "2", "200 × 150 [Pixel]"}));
  EXPECT_EQ(s.items()[1].segments.size(), 4u) << "the box";
  EXPECT_EQ(s.backend.beeps, 0);
}

// Of the five rows, three are shown and two skipped. The numbers run on without gaps, and the two
// skipped rows share one beep. The labels keep each row's own unit, so "4500 [Twip]" stays
// although the session measures in Pixel.
TEST(KeptMeasurements, WithNoRowSelectedTheHistoryShowsAllSkippingWithOneBeepWhatCannotShow) {
  HistoryRowsSession s;
  s.app.frmHistory.cmdShow.click();
  EXPECT_EQ(Plates(s.app.frmScale.skKept),
            (std::vector<std::string>{"1", "300 [Pixel]", "2", "200 × 150 [Pixel]", "3",
                                      "4500 [Twip]\n※1点目の画面のDPIで換算"}))
      << "a note on a line of its own";
  EXPECT_EQ(s.backend.beeps, 1) << "for the row on no covered screen and the row that draws nothing";
}

TEST(KeptMeasurements, TheHistoryOpensNoOverlayThatItsOneWayInRefuses) {
  // Each case breaks one condition for opening the overlay and leaves the other intact, so the
  // beep and the message can be told apart.
  struct Case {
    const char* name;
    bool settingsRead;
    const char* calibration;
    int beeps;
    std::size_t messages;
  } cases[] = {
      {"before AppData.dat is read: a beep", false, "1.00", 1, 0},
      {"a calibration text refused: its message alone", true, "1..0", 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HistoryRowsSession s;
    // Set after the session is built, because its base constructor needs a state in which the
    // overlay opens.
    s.app.settingsFileRead = c.settingsRead;
    s.app.frmMain.txtHosei.setText(c.calibration);
    s.app.frmHistory.cmdShow.click();
    EXPECT_FALSE(s.app.frmScale.loaded());
    // The rows must not enter the kept list when the overlay stays closed, or they would appear at
    // its next opening.
    EXPECT_TRUE(s.app.kept.shown.empty());
    EXPECT_EQ(s.backend.beeps, c.beeps);
    EXPECT_EQ(s.backend.messages.size(), c.messages);
  }
}

TEST(KeptMeasurements, OnTheScreenTheyAreInScreenPixelsWhereverTheOverlayLies) {
  KeptSession s;
  s.backend.monitorList = kTwoMonitors;
  s.app.frmMnu.mnuScreensAll.click();
  s.measure(s.app.frmMnu.mnuDistance2p, {100, 200}, {400, 200});
  s.key(kKeyKeep);
  const std::vector<ui::SketchItem> onScreen = KeptItemsOnScreen(s.app);
  ASSERT_EQ(onScreen.size(), 1u);
  EXPECT_EQ(onScreen[0].segments[0].a, (PixelPoint{100, 200}));
  // Ties the two coordinate systems together: taking the origin (-1280,0) from the screen items
  // has to give exactly what the overlay draws, so x 100 becomes 1380.
  EXPECT_EQ(ToFormPixels(onScreen, s.app.frmScale.origin()), s.items());
}

}  // namespace
}  // namespace zk
