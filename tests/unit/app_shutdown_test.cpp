#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "app_shell_fixture.h"
#include "notice/notice_settings.h"
#include "overlay/overlay.h"

namespace zk {
namespace {

constexpr const char* kStored = "1,80,0,0,0,1,0,1.00,0,0,0,0,0,1";

class Shutdown : public AppShell {
 protected:
  Shutdown() {
    storeSettings(kStored);
    StartProgram(app);
    // A change that a write would store: the unit Point.
    app.frmMain.Option1[3].setValue(true);
    backend.messages.clear();
  }
  bool stillRunning() const { return app.frmMain.loaded() && app.appState.closing == 0; }
};

TEST_F(Shutdown, EveryWayOfClosingAsksAndAnythingButYesKeepsTheProgramAndItsStoredSettings) {
  const std::pair<const char*, std::function<void()>> routes[] = {
      {"終了 button", [&] { app.frmMain.Command1.click(); }},
      {"close box", [&] { app.frmMain.nativeCloseRequested(ui::CloseReason::UserCloseBox); }},
      {"tray menu",
       [&] {
         backend.popupChoices.push_back("mnuUnload");
         app.frmMain.onTrayMessage(516, ui::kRightButton);
         app.frmMain.onTrayMessage(517, 0);
       }},
  };
  for (const auto& [route, close] : routes) {
    for (int answer : {kAnswerNo, kAnswerCancel}) {
      SCOPED_TRACE(std::string(route) + (answer == kAnswerNo ? ", No" : ", Cancel"));
      OpenOverlay(app);
      backend.messages.clear();
      backend.answers.push_back(answer);
      close();
      ASSERT_EQ(backend.messages.size(), 1u);
      EXPECT_EQ(backend.messages[0].text, kQuitQuestion);
      EXPECT_EQ(backend.messages[0].icon, MessageIcon::Question);
      EXPECT_EQ(backend.messages[0].buttons, MessageButtons::YesNoCancel);
      EXPECT_FALSE(app.frmScale.loaded()) << "the overlay closes before the question";
      EXPECT_TRUE(stillRunning());
      EXPECT_TRUE(backend.trayIconPresent);
      EXPECT_EQ(storedSettings(), std::string(kStored) + "\r\n");
    }
  }
}

TEST_F(Shutdown, YesWritesTheSettingsRemovesTheIconAndClosesEveryWindow) {
  app.frmMessage.show();
  backend.answers.push_back(kAnswerYes);
  app.frmMain.Command1.click();

  EXPECT_EQ(storedSettings(), "3,80,0,0,0,1,0,1.00,0,0,0,0,0,1\r\n");
  EXPECT_FALSE(backend.trayIconPresent);
  EXPECT_EQ(app.appState.closing, 1);
  runSplashToItsEnd();
  EXPECT_EQ(desktop.loadedCount(), 0);
}

TEST_F(Shutdown, TheSystemShuttingDownAsksNothingAndStillWrites) {
  app.frmMain.nativeCloseRequested(ui::CloseReason::SessionEnding);

  EXPECT_TRUE(backend.messages.empty());
  EXPECT_EQ(storedSettings(), "3,80,0,0,0,1,0,1.00,0,0,0,0,0,1\r\n");
  EXPECT_FALSE(backend.trayIconPresent);
  runSplashToItsEnd();
  EXPECT_EQ(desktop.loadedCount(), 0);
}

// The shell keeps refusing the icon, and the system shuts down while the
// start-up waits for it: the settings are not read yet.
TEST_F(AppShell, AShutdownDuringStartUpWritesNoSettingsAndLeavesNoWindow) {
  // An attempt to write the settings would show its failure message.
  backend.failFileWrites = true;
  backend.trayAnswers.assign(10, false);
  backend.onYield = [&] {
    if (app.frmMain.loaded()) app.frmMain.nativeCloseRequested(ui::CloseReason::SessionEnding);
  };
  StartProgram(app);

  EXPECT_EQ(app.appState.closing, 1);
  EXPECT_EQ(desktop.loadedCount(), 0);
  EXPECT_TRUE(backend.messages.empty());
}

// The user quits from the tray while the notice page is fetched and the
// splash still tells of the server: no window may stay behind.
TEST_F(AppShell, AQuitWhileTheNoticePageIsFetchedLeavesNoWindow) {
  storeSettings(kStored);
  backend.environment[kNoticeServerVariable] = "http://127.0.0.1:8123";
  backend.onHttpWait = [&] {
    backend.answers.push_back(kAnswerYes);
    app.frmMain.Command1.click();
  };
  StartProgram(app);

  EXPECT_EQ(app.appState.closing, 1);
  EXPECT_FALSE(app.frmLogo.loaded()) << "the splash went with the program";
  EXPECT_EQ(desktop.loadedCount(), 0);
}

}  // namespace
}  // namespace zk
