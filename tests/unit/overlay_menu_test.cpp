#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "overlay/menu_rules.h"
#include "overlay_fixture.h"
#include "program/markers.h"
#include "program/palette.h"

namespace zk {
namespace {

void ForEachItem(ui::MenuItem& menu, const std::function<void(ui::MenuItem&)>& f) {
  for (auto& child : menu.children()) {
    if (child->isSeparator()) continue;
    f(*child);
    ForEachItem(*child, f);
  }
}

// The items whose enabled state the rebuild decides; the rest it never touches.
const std::set<std::string> kRuledItems = {"mnuMeasurement", "mnuAngle", "mnuLine", "mnuLineKotei",
                                           "mnuCircleArc", "mnu3p", "mnuCircleArcMeasure", "mnuTemp",
                                           "mnu1Temp", "mnu2Temp", "mnuGoto", "mnuGotoP1", "mnuGotoP2",
                                           "mnuPointOff", "mnuReset", "mnuKeep", "mnuClearKept",
                                           // Off in every case: these sessions have no picture of the screen.
                                           "mnuSavePicture", "mnuCopyPicture"};

struct MenuCase {
  const char* overlay;
  std::vector<int> shown = {};         // marker i centred on (3000 + 1500 i, 1500)
  std::vector<int> placedHidden = {};  // placed there, then hidden
  int selected = -1;                   // the marker in the selection colour
  std::uint8_t threePointMode = 0;
  std::uint8_t activeLine = 0;
  std::vector<int> guideLines = {};       // ln(k) shown
  std::array<std::int32_t, 4> temp = {};  // temp1X, temp1Y, temp2X, temp2Y
  std::set<std::string> on = {};
  std::set<std::string> unchanged = {};
};

const std::set<std::string> kCircleKept = {"mnu3p", "mnuCircleArcMeasure"};

const MenuCase kMenuCases[] = {
    {.overlay = "nothing shown, no mode, no guide lines", .on = {"mnuLine", "mnuCircleArc", "mnu3p"}},
    {.overlay = "marker 0 only, selected",
     .shown = {0},
     .selected = 0,
     .on = {"mnuTemp", "mnu1Temp", "mnuPointOff"},
     .unchanged = kCircleKept},
    {.overlay = "markers 0 and 1, marker 1 selected",
     .shown = {0, 1},
     .selected = 1,
     .on = {"mnuMeasurement", "mnuAngle", "mnuTemp", "mnu2Temp", "mnuPointOff"},
     .unchanged = kCircleKept},
    {.overlay = "markers 0 and 1, none selected",
     .shown = {0, 1},
     .on = {"mnuMeasurement", "mnuAngle", "mnuPointOff"},
     .unchanged = kCircleKept},
    {.overlay = "three-point mode, nothing shown",
     .threePointMode = 1,
     .on = {"mnuLine", "mnuCircleArc", "mnu3p"}},
    {.overlay = "three-point mode, markers 0, 1, 2",
     .shown = {0, 1, 2},
     .selected = 2,
     .threePointMode = 1,
     .on = {"mnuCircleArc", "mnuCircleArcMeasure", "mnuPointOff"}},
    {.overlay = "three-point mode, markers 0..3",
     .shown = {0, 1, 2, 3},
     .selected = 2,
     .threePointMode = 1,
     .on = {"mnuPointOff"}},
    {.overlay = "markers 0..3 after three-point mode has ended",
     .shown = {0, 1, 2, 3},
     .selected = 2,
     .on = {"mnuMeasurement", "mnuAngle", "mnuPointOff"}},
    {.overlay = "guide line 2 active, no marker", .activeLine = 2, .unchanged = kCircleKept},
    {.overlay = "guide line 2 active and drawn, markers 0 and 1, marker 1 selected",
     .shown = {0, 1},
     .selected = 1,
     .activeLine = 2,
     .guideLines = {1},
     .on = {"mnuLineKotei", "mnu2Temp", "mnuPointOff"},
     .unchanged = kCircleKept},
    {.overlay = "a guide line fixed, marker 0 selected",
     .shown = {0},
     .selected = 0,
     .guideLines = {0},
     .on = {"mnuTemp", "mnu1Temp", "mnuPointOff"},
     .unchanged = kCircleKept},
    {.overlay = "three guide lines fixed, no marker",
     .guideLines = {0, 1, 2},
     .on = {"mnuLine", "mnuCircleArc", "mnu3p", "mnuPointOff"}},
    {.overlay = "ten guide lines fixed, no marker",
     .guideLines = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9},
     .on = {"mnuCircleArc", "mnu3p", "mnuPointOff"}},
    {.overlay = "stored point 1 only, nothing shown",
     .temp = {900, 600, 0, 0},
     .on = {"mnuLine", "mnuCircleArc", "mnu3p", "mnuGoto", "mnuGotoP1", "mnuReset"}},
    {.overlay = "stored point 1, marker 0 selected and lying on it",
     .shown = {0},
     .selected = 0,
     .temp = {2700, 1200, 0, 0},
     .on = {"mnuPointOff", "mnuReset"},
     .unchanged = kCircleKept},
    {.overlay = "stored point 2, markers 0 and 1, marker 1 selected and lying on it",
     .shown = {0, 1},
     .selected = 1,
     .temp = {0, 0, 4200, 1200},
     .on = {"mnuMeasurement", "mnuAngle", "mnuPointOff", "mnuReset"},
     .unchanged = kCircleKept},
    {.overlay = "stored point 1 elsewhere, marker 0 selected",
     .shown = {0},
     .selected = 0,
     .temp = {900, 600, 0, 0},
     .on = {"mnuGoto", "mnuGotoP1", "mnuPointOff", "mnuReset"},
     .unchanged = kCircleKept},
    {.overlay = "stored point 1 at negative coordinates elsewhere, marker 0 selected",
     .shown = {0},
     .selected = 0,
     .temp = {-150, -600, 0, 0},
     .on = {"mnuTemp", "mnu1Temp", "mnuGoto", "mnuGotoP1", "mnuPointOff", "mnuReset"},
     .unchanged = kCircleKept},
    {.overlay = "stored point 1 with y 0, nothing shown",
     .temp = {900, 0, 0, 0},
     .on = {"mnuLine", "mnuCircleArc", "mnu3p", "mnuReset"}},
    {.overlay = "stored point 2 with x 0, nothing shown",
     .temp = {0, 0, 0, 900},
     .on = {"mnuLine", "mnuCircleArc", "mnu3p", "mnuReset"}},
    {.overlay = "stored point 1 under hidden marker 0",
     .placedHidden = {0},
     .temp = {2700, 1200, 0, 0},
     .on = {"mnuLine", "mnuCircleArc", "mnu3p", "mnuGoto", "mnuGotoP1", "mnuReset"}},
};

void Build(App& app, const MenuCase& c) {
  FrmScale& scale = app.frmScale;
  auto place = [&](int i) { PlaceMarker(scale, i, 3000.0f + 1500.0f * i, 1500); };
  for (int i : c.shown) place(i);
  for (int i : c.placedHidden) {
    place(i);
    ShowMarker(scale, i, false);
  }
  if (c.selected >= 0) ColourMarker(scale, c.selected, kSelectionColour);
  for (int k : c.guideLines) scale.ln[k].setVisible(true);
  app.scaleState.threePointMode = c.threePointMode;
  app.scaleState.activeLine = c.activeLine;
  app.settings.temp1X = c.temp[0];
  app.settings.temp1Y = c.temp[1];
  app.settings.temp2X = c.temp[2];
  app.settings.temp2Y = c.temp[3];
}

TEST(OverlayMenu, RebuildEnablesExactlyWhatTheOverlayStateAllows) {
  // The loupe and snapping, on or off, change no item's enabled state.
  for (const MenuCase& c : kMenuCases) {
    for (bool aids : {false, true}) {
      OverlaySession s;
      s.app.options.loupeShown = aids;
      s.app.options.snapToEdges = aids;
      s.open();
      Build(s.app, c);
      for (bool before : {false, true}) {
        SCOPED_TRACE(testing::Message()
                     << c.overlay << (before ? " (items on before)" : " (items off before)")
                     << (aids ? ", loupe and snapping on" : ""));
        ForEachItem(s.app.frmMnu.mnuMenu, [&](ui::MenuItem& item) { item.setEnabled(before); });
        RebuildOverlayMenu(s.app);
        ForEachItem(s.app.frmMnu.mnuMenu, [&](ui::MenuItem& item) {
          const std::string& name = item.name();
          const bool expected = c.on.count(name)                                        ? true
                                : (c.unchanged.count(name) || !kRuledItems.count(name)) ? before
                                                                                        : false;
          EXPECT_EQ(item.enabled(), expected) << name;
        });
      }
    }
  }
}

// The marks follow the options, however they were changed (key or item).
TEST(OverlayMenu, TheLoupeAndSnappingItemsCarryTheirStateAsCheckMarks) {
  struct Case {
    bool loupe, snap;
  };
  for (const Case c : {Case{false, false}, Case{true, false}, Case{false, true}, Case{true, true}}) {
    SCOPED_TRACE(testing::Message() << "loupe " << c.loupe << ", snapping " << c.snap);
    OverlaySession s;
    s.open();
    s.app.frmMnu.mnuLoupe.setChecked(!c.loupe);
    s.app.frmMnu.mnuSnap.setChecked(!c.snap);
    s.app.options.loupeShown = c.loupe;
    s.app.options.snapToEdges = c.snap;
    RebuildOverlayMenu(s.app);
    EXPECT_EQ(s.app.frmMnu.mnuLoupe.checked(), c.loupe);
    EXPECT_EQ(s.app.frmMnu.mnuSnap.checked(), c.snap);
    EXPECT_FALSE(s.app.frmMnu.mnuRetake.checked());
  }
}

TEST(OverlayMenu, KeysZAndSShowInTheMarksOfTheNextPopup) {
  OverlaySession s;
  s.backend.screenPicture = Picture::Filled(1920, 1080, 0xFFFFFF);
  s.open();
  s.app.frmScale.onKeyDown(0x5A, 0);
  s.app.frmScale.onKeyDown(0x53, 0);
  bool loupeMark = false, snapMark = false;
  s.backend.whilePopupOpen = [&] {
    loupeMark = s.app.frmMnu.mnuLoupe.checked();
    snapMark = s.app.frmMnu.mnuSnap.checked();
  };
  ShowOverlayMenu(s.app);
  EXPECT_TRUE(loupeMark);
  EXPECT_TRUE(snapMark);
}

// "実寸から補正値を求める..." compares with the straight distance: the last item
// of "距離を計測", enabled exactly when "2点間の距離を計測" is.
TEST(OverlayMenu, TheKnownLengthIsOfferedExactlyWhereTheStraightDistanceIs) {
  for (const MenuCase& c : kMenuCases) {
    for (bool distanceOn : {false, true}) {
      SCOPED_TRACE(testing::Message() << c.overlay << (distanceOn ? "" : " (distance off)"));
      OverlaySession s;
      s.open();
      Build(s.app, c);
      FrmMnu& m = s.app.frmMnu;
      ForEachItem(m.mnuMenu, [&](ui::MenuItem& item) { item.setEnabled(!distanceOn); });
      m.mnuDistance2p.setEnabled(distanceOn);
      RebuildOverlayMenu(s.app);
      EXPECT_EQ(m.mnuKnownLength.enabled(), distanceOn);
      EXPECT_EQ(m.mnuMeasurement.children().back().get(), &m.mnuKnownLength);
      EXPECT_EQ(m.mnuKnownLength.caption(), "実寸から補正値を求める...");
    }
  }
}

TEST(OverlayMenu, CountsAGuideLineShownWhilePendingEventsRunBeforeItsTest) {
  OverlaySession s;
  s.open();
  s.backend.onYield = [&] { s.app.frmScale.ln[s.backend.yields - 1].setVisible(true); };
  RebuildOverlayMenu(s.app);
  EXPECT_EQ(s.backend.yields, 10);
  // All ten lines counted: no room for another, but they can be cleared.
  EXPECT_FALSE(s.app.frmMnu.mnuLine.enabled());
  EXPECT_TRUE(s.app.frmMnu.mnuPointOff.enabled());
}

TEST(OverlayMenu, TheChosenCommandHasRunWhenThePopupReturns) {
  OverlaySession s;
  s.open();
  for (int k = 0; k < 3; ++k) s.app.frmScale.ln[k].setVisible(true);
  s.backend.popupChoices = {"mnu3p"};
  ShowOverlayMenu(s.app);
  EXPECT_EQ(s.app.scaleState.threePointMode, 1);
  EXPECT_FALSE(s.app.frmScale.ln[0].visible()) << "the overlay was cleared";
}

}  // namespace
}  // namespace zk
