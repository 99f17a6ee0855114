#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "app_shell_fixture.h"

namespace zk {
namespace {

constexpr const char* kNoIcon = "アイコンを作成できませんでした";

TEST_F(AppShell, StartUpPutsTheMainWindowIntoTheTray) {
  StartProgram(app);
  EXPECT_TRUE(backend.trayIconPresent);
  EXPECT_EQ(backend.trayTip, "Zelkora");
  EXPECT_EQ(backend.trayAdds, 1);
  EXPECT_FALSE(app.frmMain.visible());
  EXPECT_EQ(app.frmMain.windowState(), ui::WindowState::Minimized);
  EXPECT_EQ(app.appState.trayIconShown, 1);
  EXPECT_FALSE(app.frmMain.Timer1.running());
}

TEST_F(AppShell, ALeftPressRestoresTheWindowAndMinimisingPutsTheIconBack) {
  StartProgram(app);
  app.frmMain.onTrayMessage(513, ui::kLeftButton);
  EXPECT_TRUE(app.frmMain.visible());
  EXPECT_EQ(app.frmMain.windowState(), ui::WindowState::Normal);
  EXPECT_FALSE(backend.trayIconPresent);
  EXPECT_EQ(app.appState.trayIconShown, 0);

  app.frmMain.setWindowState(ui::WindowState::Minimized);
  EXPECT_TRUE(backend.trayIconPresent);
  EXPECT_EQ(backend.trayAdds, 2);
  EXPECT_FALSE(app.frmMain.visible());
}

TEST_F(AppShell, OnlyARightReleaseAfterARightPressOpensTheTrayMenu) {
  StartProgram(app);
  app.frmMain.onTrayMessage(517, 0);
  EXPECT_EQ(backend.foregroundCalls, 1);
  EXPECT_TRUE(backend.popupsShown.empty());

  app.frmMain.onTrayMessage(516, ui::kRightButton);
  app.frmMain.onTrayMessage(517, 0);
  EXPECT_EQ(backend.foregroundCalls, 2);
  EXPECT_EQ(backend.popupsShown, std::vector<std::string>{"mnuMenu2"});

  app.frmMain.onTrayMessage(517, 0);
  EXPECT_EQ(backend.popupsShown.size(), 1u) << "the press was used up";
}

TEST_F(AppShell, ARightPressWithAnotherButtonHeldArmsNoMenu) {
  StartProgram(app);
  app.frmMain.onTrayMessage(516, ui::kLeftButton | ui::kRightButton);
  app.frmMain.onTrayMessage(517, 0);
  EXPECT_TRUE(backend.popupsShown.empty());
}

TEST_F(AppShell, RestoringFromTheTrayNeverShowsTheWindowMinimised) {
  StartProgram(app);
  const size_t before = backend.record(app.frmMain).looks.size();
  app.frmMain.onTrayMessage(513, ui::kLeftButton);
  const auto& looks = backend.record(app.frmMain).looks;
  for (size_t i = before; i < looks.size(); ++i)
    EXPECT_FALSE(looks[i].visible && looks[i].state == ui::WindowState::Minimized) << "change " << i;
  ASSERT_FALSE(looks.empty());
  EXPECT_TRUE(looks.back().visible);
  EXPECT_EQ(looks.back().state, ui::WindowState::Normal);
}

TEST_F(AppShell, AShellThatWillNotTakeTheIconBackGetsItRetriedAsAtStartUp) {
  StartProgram(app);
  backend.trayIconPresent = false;  // the shell restarted without it
  backend.trayAnswers = {false, false, true};
  app.frmMain.onTrayIconLost();
  EXPECT_TRUE(backend.trayIconPresent);
  EXPECT_EQ(app.appState.trayIconShown, 1);
  EXPECT_FALSE(app.frmMain.visible());
  EXPECT_EQ(timesShown(kNoIcon), 0);
}

TEST_F(AppShell, StartingTheOverlayFromTheTrayMenuLeavesTheMainWindowInTheTray) {
  StartProgram(app);
  app.frmMain.cmdReset.click();
  backend.popupChoices.push_back("mnuScaleStartUp");
  app.frmMain.onTrayMessage(516, ui::kRightButton);
  app.frmMain.onTrayMessage(517, 0);
  EXPECT_TRUE(app.frmScale.visible());
  EXPECT_FALSE(app.frmMain.visible());
  EXPECT_TRUE(backend.trayIconPresent);
}

TEST_F(AppShell, DraggingTheBorderInTheNormalStateRestoresTheWindowsSize) {
  StartProgram(app);
  app.frmMain.onTrayMessage(513, ui::kLeftButton);
  app.frmMain.nativeMoved(app.frmMain.left(), app.frmMain.top(), 8000, 2000);
  EXPECT_EQ(app.frmMain.width(), 6735);
  EXPECT_EQ(app.frmMain.height(), 3720);
}

struct RefusalCase {
  int refusals;  // before the shell takes the icon
  bool givenUp;
};

void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.refusals << " refusals"; }

class TrayRefused : public AppShell, public ::testing::WithParamInterface<RefusalCase> {};

// Every yield lets one second pass.
TEST_P(TrayRefused, TheIconIsRetriedForALittleOver180SecondsThenTheWindowStaysOnTheDesktop) {
  backend.trayAnswers.assign(static_cast<size_t>(GetParam().refusals), false);
  int longestWait = 0;
  backend.onYield = [&] {
    backend.tickTimers(desktop);
    longestWait = std::max(longestWait, app.appState.trayRetrySeconds);
  };
  StartProgram(app);

  FrmMain& f = app.frmMain;
  EXPECT_FALSE(f.Timer1.running());
  EXPECT_EQ(app.appState.trayRetrySeconds, 0);
  if (GetParam().givenUp) {
    EXPECT_GT(longestWait, 180);
    ASSERT_FALSE(backend.messages.empty());
    EXPECT_EQ(backend.messages[0].text, kNoIcon);
    EXPECT_EQ(backend.messages[0].icon, MessageIcon::Warning);
    EXPECT_FALSE(backend.trayIconPresent);
    EXPECT_TRUE(f.visible());
    EXPECT_EQ(f.windowState(), ui::WindowState::Normal);
    EXPECT_EQ(app.appState.trayIconShown, 0);
  } else {
    EXPECT_EQ(timesShown(kNoIcon), 0);
    EXPECT_EQ(backend.trayAdds, GetParam().refusals + 1);
    EXPECT_TRUE(backend.trayIconPresent);
    EXPECT_FALSE(f.visible());
    EXPECT_EQ(app.appState.trayIconShown, 1);
  }
  // After each refusal the loop sleeps until the next event instead of spinning.
  EXPECT_EQ(backend.waits, backend.trayAdds - 1);
  EXPECT_EQ(app.appState.handlerBusy, 0);
}

INSTANTIATE_TEST_SUITE_P(Table, TrayRefused,
                         ::testing::Values(RefusalCase{3, false}, RefusalCase{1000, true}));

}  // namespace
}  // namespace zk
