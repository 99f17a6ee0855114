#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "app_shell_fixture.h"
#include "overlay/overlay.h"

namespace zk {
namespace {

// Alt+F4, the close box or another program's WM_CLOSE reach a form as a
// close request; each form answers it as its own close does.
class CloseRequest : public AppShell {
 protected:
  CloseRequest() {
    StartProgram(app);
    app.frmMain.cmdReset.click();
    backend.messages.clear();
  }
};

TEST_F(CloseRequest, TheMenuHostIgnoresItAndBothMenusStillOpen) {
  app.frmMnu.nativeCloseRequested(ui::CloseReason::UserCloseBox);
  app.frmMnu.nativeCloseRequested(ui::CloseReason::SessionEnding);
  EXPECT_TRUE(app.frmMnu.loaded());

  OpenOverlay(app);
  backend.mouseDown(app.frmScale, ui::kRightButton);
  app.frmMain.onTrayMessage(516, ui::kRightButton);
  app.frmMain.onTrayMessage(517, 0);
  EXPECT_EQ(backend.popupsShown, (std::vector<std::string>{"mnuMenu", "mnuMenu2"}));
}

TEST_F(CloseRequest, TheOverlayClosesAsItsCloseCommandDoes) {
  OpenOverlay(app);
  app.scaleState.threePointMode = 1;
  app.scaleState.activeLine = 4;
  app.scaleState.lineClickPhase = 1;
  app.frmMnu.mnuLineItem(4).setEnabled(false);

  app.frmScale.nativeCloseRequested(ui::CloseReason::UserCloseBox);
  EXPECT_FALSE(app.frmScale.loaded());
  EXPECT_EQ(app.scaleState.threePointMode, 0);
  EXPECT_EQ(app.scaleState.activeLine, 0);
  EXPECT_EQ(app.scaleState.lineClickPhase, 0);
  EXPECT_TRUE(app.frmMnu.mnuLineItem(4).enabled());
  EXPECT_TRUE(app.frmMain.loaded());
  EXPECT_TRUE(backend.messages.empty()) << "no quit question";
}

TEST_F(CloseRequest, TheMainWindowAsksTheQuitQuestion) {
  backend.answers.push_back(kAnswerNo);
  app.frmMain.nativeCloseRequested(ui::CloseReason::UserCloseBox);
  ASSERT_EQ(backend.messages.size(), 1u);
  EXPECT_EQ(backend.messages[0].text, kQuitQuestion);
  EXPECT_TRUE(app.frmMain.loaded());
}

TEST_F(CloseRequest, APopupGivesActivationBackToTheOverlayButNotToTheHiddenMainWindow) {
  OpenOverlay(app);
  backend.mouseDown(app.frmScale, ui::kRightButton);
  EXPECT_EQ(backend.activatedAfterPopup, std::vector<std::string>{"frmScale"});

  app.frmMain.onTrayMessage(516, ui::kRightButton);
  app.frmMain.onTrayMessage(517, 0);
  EXPECT_EQ(backend.activatedAfterPopup.size(), 1u);
}

TEST_F(CloseRequest, StartingAnOpenOverlayAgainBringsItToTheFront) {
  for (const char* route : {"Command2", "mnuScaleStartUp"}) {
    SCOPED_TRACE(route);
    OpenOverlay(app);
    backend.broughtToFront.clear();
    if (std::string(route) == "Command2") {
      app.frmMain.Command2.click();
    } else {
      backend.popupChoices.push_back("mnuScaleStartUp");
      app.frmMain.onTrayMessage(516, ui::kRightButton);
      app.frmMain.onTrayMessage(517, 0);
    }
    EXPECT_TRUE(app.frmScale.visible());
    EXPECT_NE(std::find(backend.broughtToFront.begin(), backend.broughtToFront.end(), "frmScale"),
              backend.broughtToFront.end());
    EXPECT_EQ(backend.record(app.frmScale).created, 1) << "the same overlay, not a new one";
  }
}

// A popup's modal loop handles other events, a shutdown among them. The
// command chosen in it then must not run: it would act on the closed
// overlay, or load a form after the shutdown and keep the program alive.
struct ShutdownInPopupCase {
  const char* name;
  bool overlayMenu;  // the overlay's menu, else the tray menu
  const char* chosen;
  ui::CloseReason reason;
  MessageAnswer answer;  // to the quit question
  bool programEnds;
};

void PrintTo(const ShutdownInPopupCase& c, std::ostream* os) { *os << c.name; }

class ShutdownInPopup : public CloseRequest, public ::testing::WithParamInterface<ShutdownInPopupCase> {
 protected:
  void popUp(const ShutdownInPopupCase& c) {
    backend.popupChoices.push_back(c.chosen);
    if (c.overlayMenu) {
      backend.mouseDown(app.frmScale, ui::kRightButton);
    } else {
      app.frmMain.onTrayMessage(516, ui::kRightButton);
      app.frmMain.onTrayMessage(517, 0);
    }
  }
};

TEST_P(ShutdownInPopup, TheChosenCommandDoesNotRun) {
  const ShutdownInPopupCase& c = GetParam();
  if (c.overlayMenu) {
    OpenOverlay(app);
    backend.mouseDown(app.frmScale, ui::kLeftButton, PixelPoint{200, 100});
    backend.mouseDown(app.frmScale, ui::kLeftButton, PixelPoint{400, 100});
  }
  backend.answers.push_back(c.answer);
  backend.whilePopupOpen = [&] { app.frmMain.nativeCloseRequested(c.reason); };
  popUp(c);
  ASSERT_EQ(backend.popupsShown.size(), 1u);

  EXPECT_FALSE(app.frmScale.loaded());
  EXPECT_FALSE(app.frmMessage.loaded()) << "no result window";
  EXPECT_EQ(app.frmMain.loaded(), !c.programEnds);
  runSplashToItsEnd();
  EXPECT_EQ(desktop.loadedCount() == 0, c.programEnds) << "nothing keeps an ended program alive";
}

INSTANTIATE_TEST_SUITE_P(
    Table, ShutdownInPopup,
    ::testing::Values(ShutdownInPopupCase{"session end, tray menu, start the overlay", false,
                                          "mnuScaleStartUp", ui::CloseReason::SessionEnding, kAnswerYes,
                                          true},
                      ShutdownInPopupCase{"quit, tray menu, start the overlay", false, "mnuScaleStartUp",
                                          ui::CloseReason::UserCloseBox, kAnswerYes, true},
                      ShutdownInPopupCase{"session end, overlay menu, measure", true, "mnuDistance2p",
                                          ui::CloseReason::SessionEnding, kAnswerYes, true},
                      // The overlay closes before the question, also when the user stays.
                      ShutdownInPopupCase{"quit refused, overlay menu, measure", true, "mnuDistance2p",
                                          ui::CloseReason::UserCloseBox, kAnswerNo, false}));

// The tray icon stays while the quit question waits for its answer; its
// menu does not open then, and the program ends on Yes as asked.
TEST_F(CloseRequest, TheTrayMenuStaysShutWhileTheQuitQuestionWaits) {
  backend.answers.push_back(kAnswerYes);
  backend.whileMessageShown = [&](const std::string& text) {
    if (text != kQuitQuestion) return;
    backend.popupChoices.push_back("mnuScaleStartUp");
    app.frmMain.onTrayMessage(516, ui::kRightButton);
    app.frmMain.onTrayMessage(517, 0);
  };
  app.frmMain.nativeCloseRequested(ui::CloseReason::UserCloseBox);
  EXPECT_TRUE(backend.popupsShown.empty());
  EXPECT_EQ(backend.record(app.frmScale).created, 0) << "the overlay never opened";
  runSplashToItsEnd();
  EXPECT_EQ(desktop.loadedCount(), 0);
}

// A form whose native window cannot be created is not loaded: the start-up
// takes its failure path and the program ends instead of waiting for ever.
class WindowCreationFails : public AppShell, public ::testing::WithParamInterface<const char*> {};

TEST_P(WindowCreationFails, TheProgramSaysSoAndEndsLeavingTheStoredSettings) {
  const std::string stored = "1,80,0,0,0,1,0,1.00,0,0,0,0,0,1";
  storeSettings(stored);
  backend.failCreating.push_back(GetParam());
  StartProgram(app);
  ASSERT_EQ(backend.messages.size(), 1u);
  EXPECT_EQ(backend.messages[0].text, "アイコンデータ作成に失敗しました");
  EXPECT_EQ(backend.messages[0].icon, MessageIcon::Warning);
  EXPECT_EQ(desktop.loadedCount(), 0);
  EXPECT_FALSE(backend.trayIconPresent);
  EXPECT_EQ(storedSettings(), stored + "\r\n");
}

INSTANTIATE_TEST_SUITE_P(Forms, WindowCreationFails, ::testing::Values("frmMain", "frmMnu"));

}  // namespace
}  // namespace zk
