#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "overlay/menu_rules.h"
#include "overlay_fixture.h"
#include "program/markers.h"
#include "program/palette.h"

namespace zk {
namespace {

constexpr int kKeyZ = 0x5A, kKeyS = 0x53, kKeyC = 0x43, kKeyF5 = 0x74, kKeyA = 0x41, kRight = 39;
constexpr int kAlt = 4;

// White, with a black rectangle 200 pixels wide (x 300..499) and 100 high
// (y 200..299), and one pixel of #12AB3F at (10, 20).
Picture Pattern() {
  Picture p = Picture::Filled(1920, 1080, PixelOfRgb(255, 255, 255));
  for (int y = 200; y < 300; ++y)
    for (int x = 300; x < 500; ++x) p.set(x, y, PixelOfRgb(0, 0, 0));
  p.set(10, 20, PixelOfRgb(0x12, 0xAB, 0x3F));
  return p;
}

struct AidsSession : OverlaySession {
  AidsSession() { backend.screenPicture = Pattern(); }
  void key(int code) { app.frmScale.onKeyDown(code, 0); }
  void clickWith(int x, int y, int shift) {
    backend.cursor = {x, y};
    backend.mouseDown(app.frmScale, ui::kLeftButton, PixelPoint{x, y}, shift);
  }
};

std::vector<std::string> NamesAround(ui::MenuItem& menu, const std::string& from, int count) {
  std::vector<std::string> names;
  bool on = false;
  for (auto& child : menu.children()) {
    if (child->name() == from) on = true;
    if (on && static_cast<int>(names.size()) < count) names.push_back(child->name());
  }
  return names;
}

TEST(PlacementAidsMenu, TheThreeItemsFollowTheRulerBeforeTheSeparatorWithTheirKeys) {
  OverlaySession s;
  FrmMnu& m = s.app.frmMnu;
  EXPECT_EQ(NamesAround(m.mnuMenu, "mnuRuler", 13),
            (std::vector<std::string>{"mnuRuler", "mnuLoupe", "mnuSnap", "mnuLiveReadout", "mnuDragToMeasure",
                                      "mnuGapTrace", "mnuRetake", "mnuScreens", "mnuKeep", "mnuClearKept",
                                      "mnuSavePicture", "mnuCopyPicture", "Sep1"}));
  EXPECT_EQ(m.mnuLoupe.caption(), "ルーペを表示\tZ");
  EXPECT_EQ(m.mnuSnap.caption(), "エッジに吸着\tS");
  EXPECT_EQ(m.mnuRetake.caption(), "画面を取り込み直す\tF5");
}

TEST(PlacementAidsMenu, ChoosingAnItemDoesWhatItsKeyDoes) {
  AidsSession s;
  s.open();
  s.backend.popupChoices = {"mnuSnap", "mnuLoupe", "mnuRetake"};
  ShowOverlayMenu(s.app);
  EXPECT_TRUE(s.app.options.snapToEdges);
  ShowOverlayMenu(s.app);
  EXPECT_TRUE(s.app.options.loupeShown);
  EXPECT_TRUE(s.app.frmLoupe.visible());
  ShowOverlayMenu(s.app);
  EXPECT_EQ(s.backend.picturesTaken.size(), 2u) << "opening, then the retake";
}

// The picture as the overlay opens, nobody stepping aside since nothing of
// the program is up yet; let go of when it closes, by the loupe's box too.
TEST(OverlayPicture, IsTakenAsTheOverlayOpensAndFreedAsItCloses) {
  AidsSession s;
  s.app.options.loupeShown = true;
  s.open();
  ASSERT_EQ(s.backend.picturesTaken.size(), 1u);
  EXPECT_TRUE(s.backend.picturesTaken[0].empty());
  ASSERT_TRUE(s.app.placementAids.picture);
  EXPECT_EQ(s.app.frmLoupe.picView.picture(), s.app.placementAids.picture);
  const std::weak_ptr<const Picture> held = s.app.placementAids.picture;
  s.backend.popupChoices = {"mnuClose"};
  ShowOverlayMenu(s.app);
  EXPECT_FALSE(s.app.frmScale.loaded());
  EXPECT_TRUE(held.expired()) << "the picture outlived the overlay";
  EXPECT_FALSE(s.app.frmLoupe.loaded());
}

TEST(OverlayPicture, CoversTheScreensTheOverlayCoversAndNothingElse) {
  AidsSession s;
  s.open();
  ASSERT_EQ(s.backend.picturedAreas.size(), 1u);
  EXPECT_EQ(s.backend.picturedAreas[0], s.app.overlayScreens.covered);
  // A monitor left of the primary and one right of it after a gap.
  const std::vector<PixelRect> covered{{-1280, 200, 0, 1224}, {0, 0, 1920, 1080}, {2000, 0, 3000, 800}};
  s.app.overlayScreens.covered = covered;
  s.key(kKeyF5);
  ASSERT_EQ(s.backend.picturedAreas.size(), 2u);
  EXPECT_EQ(s.backend.picturedAreas[1], covered);
  const Picture& picture = *s.app.placementAids.picture;
  ASSERT_EQ(picture.tiles().size(), covered.size());
  for (std::size_t i = 0; i < covered.size(); ++i) EXPECT_EQ(picture.tiles()[i].bounds, covered[i]);
  EXPECT_TRUE(picture.view().contains(-1280, 200));
  EXPECT_FALSE(picture.view().contains(1950, 10)) << "the gap";
  EXPECT_FALSE(picture.view().contains(-1, 100)) << "above the left monitor";
}

TEST(OverlayPicture, AScreenThatGivesNoPictureLeavesTheAidsWithout) {
  OverlaySession s;
  s.app.options.snapToEdges = true;
  s.app.options.loupeShown = true;
  s.open();
  EXPECT_FALSE(s.app.placementAids.picture);
  EXPECT_FALSE(s.app.frmLoupe.loaded());
  s.click(297, 250);
  EXPECT_EQ(DescribeMarker(s.app.frmScale, 0), MarkerAt(297 * 15, 250 * 15, kSelectionColour))
      << "no picture, no snapping";
  s.app.frmScale.onKeyDown(kKeyC, 0);
  EXPECT_FALSE(s.backend.clipboard.has_value());
}

// F5 takes the picture again with the overlay, the loupe and the result
// window out of it, and every marker, line and state is as it was.
TEST(OverlayPicture, F5TakesItAgainAndLeavesEveryMarkerLineAndState) {
  AidsSession s;
  s.app.options.loupeShown = true;
  s.open();
  s.app.frmMnu.mnuLineItem(2).onClick();
  s.click(100, 100);
  s.click(200, 150);
  s.click(400, 500);
  s.app.frmMessage.show();
  std::vector<std::string> before;
  for (int i = 0; i < 4; ++i) before.push_back(DescribeMarker(s.app.frmScale, i));
  const ui::Line& line = s.app.frmScale.ln[1];
  const std::vector<float> lineBefore{line.x1(), line.y1(), line.x2(), line.y2()};
  const ScaleState state = s.app.scaleState;

  Picture grey = Picture::Filled(1920, 1080, PixelOfRgb(0x80, 0x40, 0x20));
  s.backend.screenPicture = std::move(grey);
  s.backend.cursor = {5, 5};
  s.key(kKeyF5);

  ASSERT_EQ(s.backend.picturesTaken.size(), 2u);
  EXPECT_EQ(s.backend.picturesTaken[1], (std::vector<std::string>{"frmScale", "frmMessage", "frmLoupe"}));
  for (int i = 0; i < 4; ++i) EXPECT_EQ(DescribeMarker(s.app.frmScale, i), before[i]) << "marker " << i;
  EXPECT_EQ((std::vector<float>{line.x1(), line.y1(), line.x2(), line.y2()}), lineBefore);
  EXPECT_TRUE(line.visible());
  EXPECT_EQ(s.app.scaleState.clickCount, state.clickCount);
  EXPECT_EQ(s.app.scaleState.activeLine, state.activeLine);
  EXPECT_EQ(s.app.scaleState.pointSelected, state.pointSelected);
  EXPECT_TRUE(s.app.frmScale.visible());
  EXPECT_TRUE(s.app.frmLoupe.visible());
  EXPECT_TRUE(s.app.frmMessage.visible());
  EXPECT_EQ(s.app.frmLoupe.picView.picture(), s.app.placementAids.picture) << "the loupe shows the new one";
  s.key(kKeyC);
  EXPECT_EQ(s.backend.clipboard, "#804020") << "the colours come from the new picture";
}

// A window that cannot step aside would be in the picture: no picture is
// taken, those that went come back, and the user hears the refusal.
TEST(OverlayPicture, F5IsRefusedWithABeepKeepingThePictureWhenAWindowCannotStepAside) {
  for (const char* stuck : {"frmScale", "frmLoupe", "frmMessage"}) {
    SCOPED_TRACE(stuck);
    AidsSession s;
    s.app.options.loupeShown = true;
    s.open();
    s.app.frmMessage.show();
    const std::shared_ptr<const Picture> before = s.app.placementAids.picture;
    ASSERT_TRUE(before);
    s.backend.screenPicture = Picture::Filled(1920, 1080, PixelOfRgb(0x80, 0x40, 0x20));
    s.backend.failSteppingAside = {stuck};
    const int beeps = s.backend.beeps;
    s.key(kKeyF5);

    EXPECT_EQ(s.backend.picturesTaken.size(), 1u) << "only the one as the overlay opened";
    EXPECT_TRUE(s.backend.steppedAside.empty()) << "every window that went came back";
    EXPECT_EQ(s.backend.beeps, beeps + 1);
    EXPECT_EQ(s.app.placementAids.picture.get(), before.get());
    EXPECT_EQ(s.app.frmLoupe.picView.picture().get(), before.get());
    EXPECT_TRUE(s.app.frmScale.visible());
    EXPECT_TRUE(s.app.frmLoupe.visible());
    EXPECT_TRUE(s.app.frmMessage.visible());

    s.backend.failSteppingAside.clear();
    s.key(kKeyF5);
    ASSERT_EQ(s.backend.picturesTaken.size(), 2u) << "the next retake is not held up";
    EXPECT_NE(s.app.placementAids.picture.get(), before.get());
    EXPECT_EQ(s.backend.beeps, beeps + 1);
  }
}

struct SnapCase {
  const char* name;
  bool snapping;
  int shift;
  PixelPoint first, second;  // where markers 0 and 1 land
};

// Clicks three pixels outside the black rectangle's left and right edges.
TEST(Snapping, APlacingClickTakesTheSnappedPixelUnlessSnappingIsOffOrAltIsHeld) {
  const SnapCase cases[] = {
      {"on", true, 0, {300, 250}, {499, 250}},
      {"on, Alt held", true, kAlt, {297, 250}, {502, 250}},
      {"on, Shift held", true, 1, {300, 250}, {499, 250}},
      {"off", false, 0, {297, 250}, {502, 250}},
  };
  for (const SnapCase& c : cases) {
    SCOPED_TRACE(c.name);
    AidsSession s;
    s.app.options.snapToEdges = c.snapping;
    s.open();
    s.clickWith(297, 250, c.shift);
    s.clickWith(502, 250, c.shift);
    EXPECT_EQ(DescribeMarker(s.app.frmScale, 0),
              MarkerAt(c.first.x * 15.0f, c.first.y * 15.0f, OverlayColour(s.app.settings.pointColour)));
    EXPECT_EQ(DescribeMarker(s.app.frmScale, 1),
              MarkerAt(c.second.x * 15.0f, c.second.y * 15.0f, kSelectionColour));
  }
}

TEST(Snapping, MovesAGuideLinesEndsToo) {
  AidsSession s;
  s.app.options.snapToEdges = true;
  s.open();
  s.app.frmMnu.mnuLineItem(1).onClick();
  s.click(298, 250);  // to the rectangle's left edge along its row
  s.click(400, 197);  // to its top edge along its column
  const ui::Line& line = s.app.frmScale.ln[0];
  EXPECT_TRUE(line.visible());
  EXPECT_EQ((std::vector<float>{line.x1(), line.y1(), line.x2(), line.y2()}),
            (std::vector<float>{300 * 15, 250 * 15, 400 * 15, 200 * 15}));
}

TEST(Snapping, TheSameSpotRuleSeesTheSnappedPixel) {
  AidsSession s;
  s.app.options.snapToEdges = true;
  s.open();
  s.click(297, 250);
  s.click(296, 250);  // four pixels from the edge: snaps onto point 1
  EXPECT_EQ(s.app.scaleState.clickCount, 1) << "the click on point 1's pixel was undone";
  EXPECT_EQ(DescribeMarker(s.app.frmScale, 1), "hidden");
}

TEST(Snapping, KeySTurnsItOnAndOff) {
  AidsSession s;
  s.open();
  s.key(kKeyS);
  EXPECT_TRUE(s.app.options.snapToEdges);
  s.click(297, 250);
  EXPECT_EQ(s.app.frmScale.lx[0].x1() + 300, 300 * 15);
  s.key(kKeyS);
  EXPECT_FALSE(s.app.options.snapToEdges);
  s.click(297, 260);
  EXPECT_EQ(s.app.frmScale.ly[1].x1(), 297 * 15);
}

struct ColourCase {
  PixelPoint pointer;
  const char* clipboard;  // nullptr: left as it was
};

TEST(CopyColour, KeyCPutsThePointersColourOnTheClipboardInUpperCaseHex) {
  const ColourCase cases[] = {
      {{10, 20}, "#12AB3F"},     {{400, 250}, "#000000"}, {{0, 0}, "#FFFFFF"},
      {{1919, 1079}, "#FFFFFF"}, {{-1, 20}, nullptr},     {{1920, 20}, nullptr},
  };
  for (const ColourCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.pointer.x << "," << c.pointer.y);
    AidsSession s;
    s.open();
    s.backend.clipboard = "before";
    s.backend.cursor = c.pointer;
    s.key(kKeyC);
    EXPECT_EQ(s.backend.clipboard, c.clipboard ? std::string(c.clipboard) : "before");
  }
}

// The aids' keys do their own thing only; nudging's keys stay nudging's.
TEST(PlacementAidKeys, DoNothingBesideTheirOwnAndLeaveTheArrowKeysToNudging) {
  AidsSession s;
  s.open();
  s.app.frmMnu.mnuLineItem(3).onClick();
  s.click(100, 100);
  s.click(200, 100);  // marker 1 selected, guide line 3 drawn
  s.app.frmScale.ln[2].setX2(0);
  s.app.frmScale.ln[2].setY2(0);
  const std::string marker1 = DescribeMarker(s.app.frmScale, 1);
  for (int code : {kKeyZ, kKeyS, kKeyC, kKeyF5}) s.key(code);
  EXPECT_EQ(DescribeMarker(s.app.frmScale, 1), marker1);
  EXPECT_EQ(s.app.frmScale.ln[2].x2(), 0) << "no key of the aids drags the guide line's end";
  s.key(kKeyA);
  EXPECT_EQ(s.app.frmScale.ln[2].x2(), 200 * 15) << "any other key follows as before";
  s.key(kRight);
  EXPECT_EQ(s.app.frmScale.ly[1].x1(), 200 * 15 + 15);
}

}  // namespace
}  // namespace zk
