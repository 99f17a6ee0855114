#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "measure/result_window.h"
#include "measure_fixture.h"
#include "program/palette.h"

namespace zk {
namespace {

// One inch straight, listed with mm current unless a test changes the unit.
struct ResultWindow : ::testing::Test {
  MeasureFixture f;
  App& app = f.app;
  HeadlessBackend& backend = f.backend;
  ui::ComboBox& combo = f.results();

  ResultWindow() { f.placePair({1000, 1000}, {2440, 1000}); }
  void measure() { app.frmMnu.mnuDistance2p.click(); }
  void choose(int index) {
    ASSERT_TRUE(combo.onClick) << "the list's selection is wired";
    combo.setListIndex(index);
  }
};

const std::vector<std::string> kOneInch = {"1440 [Twip]",     "24.18745 [mm]", "0.9522617 [Inch]",
                                           "68.5628 [Point]", "96 [Pixel]",    "選択しない"};

TEST_F(ResultWindow, CopiesTheChosenUnitAtOnceAndEachLaterChoiceButSelectNothing) {
  measure();
  EXPECT_EQ(backend.clipboard, "24.18745 [mm]");

  choose(0);
  EXPECT_EQ(backend.clipboard, "1440 [Twip]");

  choose(5);
  EXPECT_EQ(combo.text(), "選択しない");
  EXPECT_EQ(backend.clipboard, "1440 [Twip]") << "選択しない leaves the clipboard as it was";
  EXPECT_EQ(backend.clipboardWrites, 2);
}

TEST_F(ResultWindow, NeverTouchesTheClipboardWhenCopyingIsOff) {
  app.settings.noClipboardCopy = 1;
  backend.clipboard = "before";
  measure();
  choose(0);
  EXPECT_EQ(backend.clipboard, "before") << "not even emptied";
  EXPECT_EQ(backend.clipboardWrites, 0);
}

TEST_F(ResultWindow, CopiesWhenTheCopySettingHasAnyValueButOne) {
  app.settings.noClipboardCopy = 2;
  measure();
  EXPECT_EQ(backend.clipboard, "24.18745 [mm]");
}

struct ClipboardFailure {
  bool clearFails;
  bool setFails;
  std::optional<std::string> left;
};

void PrintTo(const ClipboardFailure& c, std::ostream* os) {
  *os << (c.clearFails ? "clear fails" : "clear works") << ", " << (c.setFails ? "set fails" : "set works");
}

class ResultWindowClipboardFailure : public ResultWindow,
                                     public ::testing::WithParamInterface<ClipboardFailure> {};

TEST_P(ResultWindowClipboardFailure, IsSwallowedAndEndsTheCopy) {
  backend.clipboard = "before";
  backend.failClipboardClear = GetParam().clearFails;
  backend.failClipboardSet = GetParam().setFails;
  measure();
  choose(0);
  EXPECT_EQ(backend.clipboard, GetParam().left);
  EXPECT_EQ(backend.clipboardWrites, 0) << "a failed clear is not followed by a write";
  EXPECT_TRUE(backend.messages.empty());
  EXPECT_EQ(combo.text(), "1440 [Twip]") << "the choice itself stands";
}

INSTANTIATE_TEST_SUITE_P(Steps, ResultWindowClipboardFailure,
                         ::testing::Values(ClipboardFailure{true, false, "before"},
                                           ClipboardFailure{false, true, std::nullopt},
                                           ClipboardFailure{true, true, "before"}));

TEST_F(ResultWindow, AppendsASecondMeasurementAndMakesItsChosenEntryCurrent) {
  measure();
  measure();
  std::vector<std::string> twice = kOneInch;
  twice.insert(twice.end(), kOneInch.begin(), kOneInch.end());
  EXPECT_EQ(combo.items(), twice);
  EXPECT_EQ(combo.listIndex(), 7) << "the repeated text selects the new entry";
  EXPECT_EQ(backend.clipboardWrites, 2) << "and offers it to the clipboard again";

  app.settings.unitIndex = 0;
  app.frmMnu.mnuDistanceY.click();
  EXPECT_EQ(combo.listCount(), 18);
  EXPECT_EQ(combo.listIndex(), 12);
  EXPECT_EQ(backend.clipboard, "0 [Twip]");
}

TEST_F(ResultWindow, PutsSelectNothingInAnEmptiedTextFieldAndCopiesNoTypedText) {
  measure();
  ASSERT_TRUE(combo.onChange);
  combo.setText("typed");
  EXPECT_EQ(backend.clipboard, "24.18745 [mm]");
  combo.setText("");
  EXPECT_EQ(combo.text(), "選択しない");
  EXPECT_EQ(backend.clipboard, "24.18745 [mm]");
}

TEST_F(ResultWindow, EndsThreePointModeByEveryRouteOfClosing) {
  const std::vector<std::pair<const char*, std::function<void()>>> routes = {
      {"close mark", [&] { app.frmMessage.lblClose.onClick(); }},
      {"Alt+F4", [&] { app.frmMessage.nativeCloseRequested(ui::CloseReason::UserCloseBox); }},
  };
  ASSERT_TRUE(app.frmMessage.lblClose.onClick);
  for (const auto& [route, close] : routes) {
    measure();
    app.scaleState.threePointMode = 1;
    close();
    EXPECT_FALSE(ResultWindowOpen(app)) << route;
    EXPECT_FALSE(app.isFormLoaded("frmMessage")) << route;
    EXPECT_EQ(app.scaleState.threePointMode, 0) << route;
  }
}

TEST_F(ResultWindow, OpensAfterClosingWithOnlyTheNewEntries) {
  measure();
  choose(0);
  CloseResultWindow(app);
  measure();
  EXPECT_EQ(combo.items(), kOneInch);
  EXPECT_EQ(combo.listIndex(), 1);
}

TEST_F(ResultWindow, OpeningGivesMarkersZeroAndOneThePointColourOnlyOnce) {
  app.settings.pointColour = 3;
  ColourMarker(app.frmScale, 0, kPalette[1]);
  ColourMarker(app.frmScale, 1, kSelectionColour);
  PlaceMarker(app.frmScale, 2, 3000, 3000);
  ColourMarker(app.frmScale, 2, kSelectionColour);
  app.scaleState.pointSelected = 1;

  measure();
  for (int i : {0, 1}) {
    EXPECT_EQ(app.frmScale.lx[i].borderColor(), kPalette[3]) << "marker " << i;
    EXPECT_EQ(app.frmScale.ly[i].borderColor(), kPalette[3]) << "marker " << i;
  }
  EXPECT_EQ(app.frmScale.lx[2].borderColor(), kSelectionColour) << "marker 2 is not the window's";
  EXPECT_EQ(app.scaleState.pointSelected, 1);

  ColourMarker(app.frmScale, 1, kSelectionColour);
  measure();
  EXPECT_EQ(app.frmScale.lx[1].borderColor(), kSelectionColour) << "an open window recolours nothing";
}

struct CentringCase {
  int widthPx, heightPx;
  double twipsPerPixel;
  int left, top;
};

void PrintTo(const CentringCase& c, std::ostream* os) {
  *os << c.widthPx << "x" << c.heightPx << " at " << c.twipsPerPixel << " twips per pixel";
}

class ResultWindowCentring : public ResultWindow, public ::testing::WithParamInterface<CentringCase> {};

TEST_P(ResultWindowCentring, CentresOnTheScreenAndGoesTopMostInWholePixels) {
  const CentringCase& c = GetParam();
  backend.screenMetrics = {c.widthPx, c.heightPx, c.twipsPerPixel, c.twipsPerPixel};
  measure();
  const ui::Form& w = app.frmMessage;
  EXPECT_TRUE(w.visible());
  EXPECT_TRUE(w.topmost());
  EXPECT_EQ(backend.record(w).topmostCalls, 1);
  EXPECT_EQ(w.left(), c.left);
  EXPECT_EQ(w.top(), c.top);
  EXPECT_EQ(w.width(), 3060);
  EXPECT_EQ(w.height(), 330);
}

// At 10 twips per pixel on a 1050-pixel screen the centred top, 5085 twips,
// is 508.5 pixels: halves go to the even pixel.
INSTANTIATE_TEST_SUITE_P(Screens, ResultWindowCentring,
                         ::testing::Values(CentringCase{1920, 1080, 15, 12870, 7935},
                                           CentringCase{1920, 1080, 10, 8070, 5240},
                                           CentringCase{1680, 1050, 10, 6870, 5080}));

TEST_F(ResultWindow, ShowsAgainWhereItIsWhenAlreadyOpen) {
  measure();
  app.frmMessage.nativeMoved(300, 450, 3060, 330);
  app.frmMessage.hide();
  measure();
  EXPECT_TRUE(app.frmMessage.visible());
  EXPECT_EQ(app.frmMessage.left(), 300);
  EXPECT_EQ(app.frmMessage.top(), 450);
  EXPECT_EQ(backend.record(app.frmMessage).created, 1);
  EXPECT_EQ(backend.record(app.frmMessage).topmostCalls, 1);
}

TEST_F(ResultWindow, DragsByTheBackgroundAndLightsTheCloseMarkUnderTheMouse) {
  measure();
  FrmMessage& w = app.frmMessage;
  ASSERT_TRUE(w.onMouseDown && w.onMouseMove && w.lblClose.onMouseMove);
  backend.mouseDown(w, ui::kLeftButton);
  backend.mouseDown(w, ui::kRightButton);
  EXPECT_EQ(backend.record(w).captionDrags, 2);

  w.lblClose.onMouseMove({});
  EXPECT_EQ(w.lblClose.backColor(), 0xFF80FFu);
  backend.mouseMove(w);
  EXPECT_EQ(w.lblClose.backColor(), 0xC0FFFFu);
}

}  // namespace
}  // namespace zk
