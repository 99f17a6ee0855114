#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "overlay_fixture.h"
#include "program/markers.h"
#include "program/palette.h"

namespace zk {
namespace {

constexpr int kLeft = 37, kUp = 38, kRight = 39, kDown = 40, kShift = 16;
// 1920 x 1080 pixels at 15 twips per pixel.
constexpr float kScreenWidth = 28800, kScreenHeight = 16200;

struct Marker {
  int index;
  TwipPoint centre;
  bool selected;
  bool shown = true;
};

struct NudgeCase {
  const char* name;
  std::uint8_t threePointMode;
  std::vector<Marker> markers;
  std::uint8_t activeLine;
  int key;
  int shift;
  std::vector<std::string> centres;  // markers 0..2 after the key
  std::string lineEnd;               // end 2 of the active guide line after the key
};

void PrintTo(const NudgeCase& c, std::ostream* os) { *os << c.name; }

// Where both bars put the marker's centre, shown or not.
std::string Centre(const FrmScale& scale, int i) {
  const ui::Line& h = scale.lx[i];
  const ui::Line& v = scale.ly[i];
  const float x = h.x1() + 300, y = h.y1();
  if (h.x2() != x + 300 || h.y2() != y || v.x1() != x || v.x2() != x || v.y1() != y - 300 ||
      v.y2() != y + 300)
    return "bars apart";
  return std::to_string(static_cast<int>(x)) + "," + std::to_string(static_cast<int>(y));
}

const NudgeCase kNudgeCases[] = {
    {"LeftMovesTheSelectedMarkerOneStep",
     0,
     {{0, {3000, 3000}, true}},
     0,
     kLeft,
     0,
     {"2985,3000", "0,0", "0,0"},
     ""},
    {"CtrlDoesNotChangeTheStep", 0, {{0, {3000, 3000}, true}}, 0, kRight, 2, {"3015,3000", "0,0", "0,0"}, ""},
    {"OnlyTheFirstSelectedMovesAndNoLineFollows",
     0,
     {{0, {3000, 3000}, true}, {1, {6000, 3000}, true}},
     4,
     kRight,
     0,
     {"3015,3000", "6000,3000", "0,0"},
     "100,100"},
    {"MarkerTwoIsNotMovedInNormalMode",
     0,
     {{0, {3000, 3000}, false}, {1, {6000, 3000}, false}, {2, {9000, 3000}, true}},
     0,
     kRight,
     0,
     {"3000,3000", "6000,3000", "9000,3000"},
     ""},
    {"MarkerTwoMovesInThreePointMode",
     1,
     {{0, {3000, 3000}, false}, {1, {6000, 3000}, false}, {2, {9000, 3000}, true}},
     0,
     kUp,
     0,
     {"3000,3000", "6000,3000", "9000,2985"},
     ""},
    {"DownIsRefusedAtTheScreenHeight",
     1,
     {{0, {3000, 3000}, false}, {1, {6000, 3000}, false}, {2, {9000, kScreenHeight}, true}},
     0,
     kDown,
     0,
     {"3000,3000", "6000,3000", "9000,16200"},
     ""},
    {"UpIsRefusedAtTheTopEdge", 0, {{0, {3000, 0}, true}}, 0, kUp, 0, {"3000,0", "0,0", "0,0"}, ""},
    {"UpJustInsideTheTopEdgeEndsBeyondIt",
     0,
     {{0, {3000, 7}, true}},
     0,
     kUp,
     0,
     {"3000,-8", "0,0", "0,0"},
     ""},
    {"LeftIsRefusedAtTheLeftEdge", 0, {{0, {0, 3000}, true}}, 0, kLeft, 0, {"0,3000", "0,0", "0,0"}, ""},
    {"MarkerOneDragsTheEndOfTheLineBeingPlaced",
     0,
     {{0, {3000, 2010}, false}, {1, {6000, 2010}, true}},
     4,
     kRight,
     0,
     {"3000,2010", "6015,2010", "0,0"},
     "6015,2010"},
    {"AKeyThatMovesNothingStillSetsTheLineEnd",
     0,
     {{0, {3000, 2010}, false}, {1, {6000, 2010}, true}},
     4,
     kShift,
     1,
     {"3000,2010", "6000,2010", "0,0"},
     "6000,2010"},
    {"ARefusedMoveLeavesTheLineAlone",
     0,
     {{0, {3000, 2010}, false}, {1, {kScreenWidth, 2010}, true}},
     4,
     kRight,
     0,
     {"3000,2010", "28800,2010", "0,0"},
     "100,100"},
    {"NoLineFollowsInThreePointMode",
     1,
     {{0, {3000, 2010}, false}, {1, {6000, 2010}, true}},
     4,
     kRight,
     0,
     {"3000,2010", "6015,2010", "0,0"},
     "100,100"},
    {"AHiddenSelectedMarkerMovesAllTheSame",
     0,
     {{0, {3000, 3000}, true, false}},
     0,
     kDown,
     0,
     {"3000,3015", "0,0", "0,0"},
     ""},
};

class Nudging : public ::testing::TestWithParam<NudgeCase>, public OverlaySession {};

TEST_P(Nudging, MovesTheSelectedMarkerWithinTheScreen) {
  const NudgeCase& c = GetParam();
  open();
  FrmScale& scale = app.frmScale;
  // Unplaced markers sit centred on (0, 0).
  for (int i = 0; i < 3; ++i) PlaceMarker(scale, i, 0, 0);
  for (int i = 0; i < 3; ++i) ShowMarker(scale, i, false);
  for (const Marker& m : c.markers) {
    PlaceMarker(scale, m.index, m.centre.x, m.centre.y);
    ColourMarker(scale, m.index, m.selected ? kSelectionColour : PointColour(app));
    ShowMarker(scale, m.index, m.shown);
  }
  app.scaleState.threePointMode = c.threePointMode;
  app.scaleState.activeLine = c.activeLine;
  ui::Line* line = c.activeLine ? &scale.ln[c.activeLine - 1] : nullptr;
  if (line) {
    line->setX2(100);
    line->setY2(100);
  }

  scale.onKeyDown(c.key, c.shift);

  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(Centre(scale, i), c.centres[static_cast<size_t>(i)]) << "marker " << i;
  for (const Marker& m : c.markers) {
    EXPECT_EQ(MarkerSelected(scale, m.index), m.selected) << "the key leaves the colours alone";
    EXPECT_EQ(MarkerShown(scale, m.index), m.shown);
  }
  if (line) {
    EXPECT_EQ(
        std::to_string(static_cast<int>(line->x2())) + "," + std::to_string(static_cast<int>(line->y2())),
        c.lineEnd);
    EXPECT_FALSE(line->visible()) << "following never shows the line";
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, Nudging, ::testing::ValuesIn(kNudgeCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(NudgingRepeat, EachPressIncludingAutoRepeatMovesAnotherStep) {
  OverlaySession s;
  s.open();
  s.click(200, 100);  // marker 0 at (3000, 1500), selected
  for (int i = 0; i < 3; ++i) s.app.frmScale.onKeyDown(kRight, 0);
  EXPECT_EQ(DescribeMarker(s.app.frmScale, 0), MarkerAt(3045, 1500, kSelectionColour));
}

}  // namespace
}  // namespace zk
