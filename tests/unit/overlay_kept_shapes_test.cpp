/*
 * Checks the geometry behind kept measurements without an overlay: the strokes and arcs a
 * measurement turns into, the measurement read back from a history entry, and the place its label
 * gets. The functions under test are called directly with plain values, and most cases sit in
 * tables whose expected pixels are written out. Shapes are compared as lines of text so that a
 * failure shows the differing coordinates. ShapeOf hands over an anchor point for the label, and
 * PlaceLabel looks for a free rectangle near such a point.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "overlay/kept_measurements/kept_shapes.h"
#include "overlay/kept_measurements/label_placement.h"
#include "program/kept_measurements.h"

namespace zk {
namespace {

constexpr ui::Colour kColour = 0x00FFFF;

// A stroke or arc whose width is not 1 or whose colour is not kColour gets a suffix, so a wrong
// pen fails the comparison although the expected texts do not mention pens.
std::vector<std::string> Describe(const KeptShape& shape) {
  std::vector<std::string> out;
  char text[128];
  for (const ui::SketchSegment& s : shape.segments) {
    std::snprintf(text, sizeof text, "line (%d,%d)-(%d,%d)%s", s.a.x, s.a.y, s.b.x, s.b.y,
                  s.width == 1 && s.colour == kColour ? "" : " in another pen");
    out.push_back(text);
  }
  for (const ui::SketchArc& a : shape.arcs) {
    std::snprintf(text, sizeof text, "arc (%d,%d) r%d from %g through %g%s", a.centre.x, a.centre.y, a.radius,
                  a.startDegrees, a.sweepDegrees,
                  a.width == 1 && a.colour == kColour ? "" : " in another pen");
    out.push_back(text);
  }
  // Written even when nothing is drawn, so a kind without a shape still gives one line.
  std::snprintf(text, sizeof text, "label beside (%d,%d)", shape.labelBeside.x, shape.labelBeside.y);
  out.push_back(text);
  return out;
}

// The id, text and note are fixed here, since the cases vary kind and points alone.
KeptMeasurement Kept(const char* kind, std::vector<PixelPoint> points) {
  return {1, kind, "1 [Pixel]", "", points};
}

// Ticks are square to the line. For (0,0)-(30,40), 50 long, the direction is (0.6,0.8) and 4
// pixels across it are (3.2,-2.4), rounded to (3,-2) and (-3,2) about the first end. A line of no
// length has no direction and gets upright ticks, as a level one does. The label goes beside the
// middle, here (15,20).
TEST(KeptShapes, EachKindDrawsItsOwnShapeOnTheMeasuredPixels) {
  struct Case {
    const char* name;
    // An angle is drawn at the lower end of its line, or at the right end if the line is level.
    // From (100,0) to (400,300) that is (400,300), and the arc sweeps 135 degrees from the
    // rightward base line to the line itself. The arc's radius is 24 or the line's length if that
    // is less, and the base line runs 4 pixels past it: 10 + 10 + 4 = 24 for the short line.
    KeptMeasurement kept;
    // Scales the marks and not the measured points: half a tick is 4 pixels at 1 and 6 at 1.5,
    // while the line's ends stay where they were measured.
    double scale;
    // Strokes come first, then arcs, then the label's anchor, each in drawing order. A circle's
    // anchor lies on it at 45 degrees up to the right: 300 + 70.7 gives 371 and 200 - 70.7 gives
    // 129. A rectangle's strokes begin at the first point measured, but its anchor is the top left
    // corner whichever corners were clicked.
    std::vector<std::string> drawn;
  } cases[] = {
      {"a level distance: ticks upright at both ends",
       Kept("2点間", {{100, 200}, {400, 200}}),
       1,
       {"line (100,200)-(400,200)", "line (100,196)-(100,204)", "line (400,196)-(400,204)",
        "label beside (250,200)"}},
      {"a slanted distance: ticks square to the line",
       Kept("2点間", {{0, 0}, {30, 40}}),
       1,
       {"line (0,0)-(30,40)", "line (3,-2)-(-3,2)", "line (33,38)-(27,42)", "label beside (15,20)"}},
      {"a distance of no length",
       Kept("2点間", {{5, 5}, {5, 5}}),
       1,
       {"line (5,5)-(5,5)", "line (5,1)-(5,9)", "line (5,1)-(5,9)", "label beside (5,5)"}},
      {"X: the span on the first point's row, ticks at both x",
       Kept("X座標", {{100, 200}, {400, 260}}),
       1,
       {"line (100,200)-(400,200)", "line (100,196)-(100,204)", "line (400,196)-(400,204)",
        "label beside (250,200)"}},
      {"Y: the span on the first point's column, level ticks",
       Kept("Y座標", {{100, 200}, {160, 500}}),
       1,
       {"line (100,200)-(100,500)", "line (96,200)-(104,200)", "line (96,500)-(104,500)",
        "label beside (100,350)"}},
      {"ticks at 144 dpi",
       Kept("Y座標", {{100, 200}, {100, 300}}),
       1.5,
       {"line (100,200)-(100,300)", "line (94,200)-(106,200)", "line (94,300)-(106,300)",
        "label beside (100,250)"}},
      {"an angle rising to the right: its arc from the first point",
       Kept("角度", {{100, 300}, {400, 0}}),
       1,
       {"line (100,300)-(400,0)", "line (100,300)-(128,300)", "arc (100,300) r24 from 0 through 45",
        "label beside (250,150)"}},
      {"an angle falling to the right: from the lower end, the second point",
       Kept("角度", {{100, 0}, {400, 300}}),
       1,
       {"line (100,0)-(400,300)", "line (400,300)-(428,300)", "arc (400,300) r24 from 0 through 135",
        "label beside (250,150)"}},
      {"a level line is 180 degrees, from its right end",
       Kept("角度", {{100, 200}, {400, 200}}),
       1,
       {"line (100,200)-(400,200)", "line (400,200)-(428,200)", "arc (400,200) r24 from 0 through 180",
        "label beside (250,200)"}},
      {"an upright line is 90",
       Kept("角度", {{50, 100}, {50, 400}}),
       1,
       {"line (50,100)-(50,400)", "line (50,400)-(78,400)", "arc (50,400) r24 from 0 through 90",
        "label beside (50,250)"}},
      {"a line shorter than the arc: the arc as long as the line",
       Kept("角度", {{0, 0}, {10, 0}}),
       1,
       {"line (0,0)-(10,0)", "line (10,0)-(24,0)", "arc (10,0) r10 from 0 through 180",
        "label beside (5,0)"}},
      {"a radius: the circle through the three points, its centre cross and the line to the first",
       Kept("半径", {{200, 200}, {300, 300}, {400, 200}}),
       1,
       {"line (295,200)-(305,200)", "line (300,195)-(300,205)", "line (300,200)-(200,200)",
        "arc (300,200) r100 from 0 through 360", "label beside (371,129)"}},
      {"a rectangle: the box of its corners, labelled at its top left",
       Kept("矩形", {{400, 350}, {100, 200}}),
       1,
       {"line (400,350)-(100,350)", "line (100,350)-(100,200)", "line (100,200)-(400,200)",
        "line (400,200)-(400,350)", "label beside (100,200)"}},
      {"a kind that draws nothing", Kept("面積", {{0, 0}, {1, 1}}), 1, {"label beside (0,0)"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Describe(ShapeOf(c.kept, KeptShapeSizes::At(c.scale), kColour)), c.drawn);
  }
}

// The distance, angle and rectangle kinds need exactly two points and a radius exactly three. The
// result text is carried over as written, and what follows the points becomes the note.
TEST(KeptShapes, AHistoryEntryGivesItsKindPointsTextAndNote) {
  struct Case {
    const char* name;
    HistoryEntry entry;
    // Empty when the entry cannot be drawn: a wrong number of points, points not in the "(x, y)"
    // form, an unknown kind, or three points in line such as (0,0), (10,10), (20,20), through
    // which no circle passes. The id is 0 in an entry that is read.
    std::optional<KeptMeasurement> kept;
  } cases[] = {
      {"a distance",
       {"t", "2点間", "301 [Pixel]", "(100, 200) (401, 200)"},
       KeptMeasurement{0, "2点間", "301 [Pixel]", "", {{100, 200}, {401, 200}}}},
      {"a note after the points",
       {"t", "X座標", "4500 [Twip]", "(-1280, 200) (20, -7) ※1点目の画面のDPIで換算"},
       KeptMeasurement{0, "X座標", "4500 [Twip]", "※1点目の画面のDPIで換算", {{-1280, 200}, {20, -7}}}},
      {"a radius through three",
       {"t", "半径", "25 [mm]", "(200, 200) (300, 300) (400, 200)"},
       KeptMeasurement{0, "半径", "25 [mm]", "", {{200, 200}, {300, 300}, {400, 200}}}},
      {"a rectangle",
       {"t", "矩形", "200 × 150 [Pixel]", "(0, 0) (200, 150)"},
       KeptMeasurement{0, "矩形", "200 × 150 [Pixel]", "", {{0, 0}, {200, 150}}}},
      {"a radius through three points in line",
       {"t", "半径", "1 [mm]", "(0, 0) (10, 10) (20, 20)"},
       std::nullopt},
      {"a distance with three points", {"t", "2点間", "1 [mm]", "(0, 0) (1, 1) (2, 2)"}, std::nullopt},
      {"a distance with one point", {"t", "角度", "90 [度]", "(0, 0)"}, std::nullopt},
      {"points a spreadsheet mangled", {"t", "2点間", "1 [mm]", "(0; 0) (1; 1)"}, std::nullopt},
      {"an unknown kind", {"t", "面積", "1 [mm]", "(0, 0) (1, 1)"}, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(KeptFromEntry(c.entry), c.kept);
  }
}

const PixelRect kScreen{0, 0, 1920, 1080};

std::string Text(const PixelRect& r) {
  return "(" + std::to_string(r.left) + "," + std::to_string(r.top) + ")-(" + std::to_string(r.right) + "," +
         std::to_string(r.bottom) + ")";
}

// Each label is 100 by 24 with a gap of 6. Above right of (500,500) it starts at 507 and ends at y
// 494, so its top is 470; below right its top is 507. The circle blocks both places on the right
// of (472,472), so the label goes above left and ends at 472 - 6 = 466.
TEST(KeptLabels, GoBesideTheirAnchorOutsideTheirShapeAndOtherLabels) {
  const std::vector<ui::SketchSegment> none;
  const std::vector<ui::SketchArc> noArcs;
  // A line rising to the right through (500, 500): above right of its
  // middle the label would lie across it.
  const std::vector<ui::SketchSegment> rising{{{400, 600}, {600, 400}, 1, kColour}};
  const std::vector<ui::SketchArc> circle{{{500, 500}, 40, 0, 360, 1, kColour}};
  struct Case {
    const char* name;
    PixelPoint beside;
    // Labels placed earlier. Near the top edge the label is first moved down to y 0, where it
    // meets the one kept at x 507. Below right it would span y 12 to 36 and meet it too, so it
    // ends up on the left, from 394 to 494.
    std::vector<PixelRect> taken;
    // References, so the vectors have to outlive the table; they are declared before it for that
    // reason.
    const std::vector<ui::SketchSegment>& strokes;
    const std::vector<ui::SketchArc>& arcs;
    PixelRect placed;
  } cases[] = {
      {"free: above right", {500, 500}, {}, none, noArcs, {507, 470, 607, 494}},
      {"across its own line: below right", {500, 500}, {}, rising, noArcs, {507, 507, 607, 531}},
      {"on its circle's upper left: clear of the circle", {472, 472}, {}, none, circle, {366, 442, 466, 466}},
      {"above right taken: below right",
       {500, 500},
       {{507, 470, 607, 494}},
       none,
       noArcs,
       {507, 507, 607, 531}},
      {"at the right edge: moved in", {1900, 500}, {}, none, noArcs, {1820, 470, 1920, 494}},
      {"at the top edge: moved in, and clear of the label kept there",
       {500, 5},
       {{507, 0, 607, 24}},
       none,
       noArcs,
       {394, 0, 494, 24}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Text(PlaceLabel(c.beside, 100, 24, 6, kScreen, c.taken, c.strokes, c.arcs)), Text(c.placed));
  }
}

TEST(KeptLabels, WithNoRoomLeftTheLabelCoversTheLeastOfTheOthers) {
  // A screen just large enough for two labels side by side, one of them taken.
  const PixelRect small{0, 0, 200, 24};
  // Both places on the right are pushed in to x 100 to 200 and y 0 to 24, those on the left to x 0
  // to 100, on top of the taken label. The right one merely touches it at x 100, so it wins,
  // though the gap of 6 is given up.
  const PixelRect placed = PlaceLabel({100, 12}, 100, 24, 6, small, {{0, 0, 100, 24}}, {}, {});
  EXPECT_EQ(Text(placed), Text({100, 0, 200, 24}));
}

TEST(KeptLabels, AStrokeCrossesARectangleOnlyThroughItsPixels) {
  const PixelRect r{10, 10, 20, 20};  // pixels 10..19
  // The right and bottom edges are exclusive: a stroke down x 19 crosses and one down x 20 does
  // not. Ends count as well, so (15,0)-(15,9) stops one pixel short and (15,0)-(15,10) touches the
  // first row. A stroke wholly inside crosses too, although it meets no edge.
  struct Case {
    PixelPoint a, b;
    bool crosses;
  } cases[] = {
      {{0, 15}, {30, 15}, true},  {{15, 0}, {15, 9}, false},  {{15, 0}, {15, 10}, true},
      {{20, 0}, {20, 30}, false}, {{19, 0}, {19, 30}, true},  {{0, 0}, {30, 30}, true},
      {{0, 30}, {9, 21}, false},  {{12, 12}, {13, 13}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "(" << c.a.x << "," << c.a.y << ")-(" << c.b.x << "," << c.b.y << ")");
    EXPECT_EQ(Crosses(r, c.a, c.b), c.crosses);
  }
}

}  // namespace
}  // namespace zk
