#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "app/overlay_hot_key.h"
#include "app_shell_fixture.h"
#include "notice/notice_settings.h"
#include "platform/ui/dialog.h"
#include "program/markers.h"

namespace zk {
namespace {

constexpr const char* kStartTip = "メインフォームをタスクトレイに常駐して半透明のスケールを起動します";
constexpr HotKey kCtrlAltM{kHotKeyCtrl | kHotKeyAlt, 'M'};

// A started program whose settings need no guide and whose folder holds
// the Options.ini given (nullopt: none).
class HotKeyShell : public AppShell {
 protected:
  void start(const std::optional<std::string>& options = std::nullopt) {
    storeSettings("1,80,0,0,0,1,0,1.00,0,0,0,0,0,1");
    if (options) std::ofstream(Utf8Path(backend.folder + "\\Options.ini"), std::ios::binary) << *options;
    StartProgram(app);
  }
  bool overlayOpen() const { return app.frmScale.loaded() && app.frmScale.visible(); }
  std::vector<HotKey> held() const {
    std::vector<HotKey> out;
    for (const auto& h : backend.hotKeys) out.push_back(h.hotKey);
    return out;
  }
};

TEST_F(HotKeyShell, CtrlAltMOpensTheOverlayFromTheTrayAndClosesItAgain) {
  start();
  ASSERT_EQ(held(), std::vector<HotKey>{kCtrlAltM});
  EXPECT_EQ(backend.hotKeys[0].form, &app.frmMain);
  EXPECT_EQ(app.frmMain.Command2.toolTip(), std::string(kStartTip) + "（Ctrl+Alt+M）");

  ASSERT_TRUE(backend.pressHotKey(kCtrlAltM));
  EXPECT_TRUE(overlayOpen());
  EXPECT_FALSE(app.frmMain.visible()) << "the main window stays in the tray";
  EXPECT_EQ(app.settings.hoseiFactor, 1.0) << "opened through the calibration check";

  ASSERT_TRUE(backend.pressHotKey(kCtrlAltM));
  EXPECT_FALSE(app.frmScale.loaded());
  EXPECT_TRUE(backend.trayIconPresent);

  ASSERT_TRUE(backend.pressHotKey(kCtrlAltM));
  EXPECT_TRUE(overlayOpen()) << "and opens it once more";
  EXPECT_TRUE(backend.messages.empty());
  EXPECT_TRUE(backend.balloons.empty());
}

TEST_F(HotKeyShell, OpeningByTheHotKeyRunsTheCalibrationCheck) {
  start();
  app.frmMain.txtHosei.setText("1.2.3");
  backend.pressHotKey(kCtrlAltM);
  EXPECT_FALSE(app.frmScale.loaded());
  ASSERT_EQ(backend.messages.size(), 1u);
  EXPECT_EQ(backend.messages[0].text, "小数点が2つ以上あります。");
}

TEST_F(HotKeyShell, OptionsIniNamesAnotherCombinationOrNone) {
  struct Case {
    const char* file;
    std::vector<HotKey> held;
    std::string tip;
  };
  const Case cases[] = {
      {"HotKey=Ctrl+Shift+F9\r\n", {HotKey{kHotKeyCtrl | kHotKeyShift, 0x78}}, "（Ctrl+Shift+F9）"},
      {"LoupeZoom=4\r\n", {kCtrlAltM}, "（Ctrl+Alt+M）"},
      {"HotKey=\r\n", {}, ""},
      {"HotKey=Ctrl+Alt+Nope\r\n", {kCtrlAltM}, "（Ctrl+Alt+M）"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    NextRun run(backend.folder);
    HeadlessBackend& b = run.backend;
    App& a = run.app;
    storeSettings("1,80,0,0,0,1,0,1.00,0,0,0,0,0,1");
    std::ofstream(Utf8Path(b.folder + "\\Options.ini"), std::ios::binary) << c.file;
    StartProgram(a);
    std::vector<HotKey> held;
    for (const auto& h : b.hotKeys) held.push_back(h.hotKey);
    EXPECT_EQ(held, c.held);
    EXPECT_EQ(a.frmMain.Command2.toolTip(), kStartTip + c.tip);
    a.appState.closing = 1;
    a.frmMain.unload(ui::CloseReason::Code);
  }
}

TEST_F(HotKeyShell, ACombinationHeldElsewhereIsSaidOnceByABalloonAndNeverByAMessageBox) {
  backend.takenHotKeys = {kCtrlAltM};
  start();
  EXPECT_TRUE(backend.hotKeys.empty());
  EXPECT_TRUE(backend.messages.empty());
  ASSERT_EQ(backend.balloons.size(), 1u);
  EXPECT_EQ(backend.balloons[0].title, "Zelkora");
  EXPECT_NE(backend.balloons[0].text.find("Ctrl+Alt+M"), std::string::npos) << backend.balloons[0].text;
  EXPECT_EQ(app.frmMain.Command2.toolTip(), kStartTip) << "names no hot key it does not hold";

  // Back from the tray and into it again: said already.
  app.frmMain.onTrayMessage(513, ui::kLeftButton);
  app.frmMain.setWindowState(ui::WindowState::Minimized);
  EXPECT_TRUE(backend.trayIconPresent);
  EXPECT_EQ(backend.balloons.size(), 1u);
  EXPECT_FALSE(backend.pressHotKey(kCtrlAltM));
}

// OK with the combination left as it was: another program still holding it
// is said as at start, and one that let it go meanwhile is held from then on.
TEST_F(HotKeyShell, OkWithTheSameCombinationAnotherProgramHoldsSaysSoAsTheStartDid) {
  backend.takenHotKeys = {kCtrlAltM};
  start();
  ASSERT_EQ(backend.balloons.size(), 1u);
  app.frmMnu.mnuOptions.click();
  app.frmOptions.chkSnap.setValue(1);
  app.frmOptions.cmdOK.click();
  EXPECT_FALSE(app.frmOptions.loaded());
  EXPECT_TRUE(app.options.snapToEdges) << "the other settings do not wait on it";
  ASSERT_EQ(backend.balloons.size(), 2u);
  EXPECT_EQ(backend.balloons[1].text, backend.balloons[0].text);
  EXPECT_TRUE(backend.messages.empty());

  backend.takenHotKeys.clear();
  app.frmMnu.mnuOptions.click();
  app.frmOptions.cmdOK.click();
  EXPECT_EQ(held(), std::vector<HotKey>{kCtrlAltM});
  EXPECT_EQ(app.frmMain.Command2.toolTip(), std::string(kStartTip) + "（Ctrl+Alt+M）");
  EXPECT_EQ(backend.balloons.size(), 2u);
  ASSERT_TRUE(backend.pressHotKey(kCtrlAltM));
  EXPECT_TRUE(overlayOpen());
}

// The options window works while the start-up waits for the notice; the
// combination set there is the one held afterwards, once, and said to no one.
TEST_F(HotKeyShell, ACombinationSetWhileTheNoticeIsFetchedIsHeldOnceAndNotSaidTaken) {
  backend.environment[kNoticeServerVariable] = "http://127.0.0.1:8123";
  const HotKey altF1{kHotKeyAlt, 0x70};
  const HotKey altF2{kHotKeyAlt, 0x71};
  bool changed = false;
  backend.onHttpWait = [&] {
    if (changed) return;
    changed = true;
    // As OK in the options window does, twice.
    for (const HotKey& k : {altF1, altF2}) {
      ASSERT_EQ(ChangeOverlayHotKey(app, k), HotKeyRegistration::Registered);
      app.options.hotKey = k;
    }
  };
  start();
  ASSERT_TRUE(changed);
  EXPECT_EQ(held(), std::vector<HotKey>{altF2});
  EXPECT_TRUE(backend.balloons.empty());
  EXPECT_EQ(app.frmMain.Command2.toolTip(), std::string(kStartTip) + "（Alt+F2）");
}

TEST_F(HotKeyShell, TheBalloonWaitsUntilTheIconIsShown) {
  start();
  app.frmMain.onTrayMessage(513, ui::kLeftButton);
  ASSERT_FALSE(backend.trayIconPresent);
  // Registered while no icon is shown, as after the shell refused it.
  app.desktop.windows().unregisterHotKey(app.frmMain, app.overlayHotKeyId);
  app.overlayHotKeyId = 0;
  backend.takenHotKeys = {HotKey{kHotKeyAlt, 0x70}};
  app.options.hotKey = HotKey{kHotKeyAlt, 0x70};
  RegisterOverlayHotKey(app);
  EXPECT_TRUE(backend.balloons.empty());

  app.frmMain.setWindowState(ui::WindowState::Minimized);
  ASSERT_EQ(backend.balloons.size(), 1u);
  EXPECT_NE(backend.balloons[0].text.find("Alt+F1"), std::string::npos) << backend.balloons[0].text;
  app.frmMain.onTrayMessage(513, ui::kLeftButton);
  app.frmMain.setWindowState(ui::WindowState::Minimized);
  EXPECT_EQ(backend.balloons.size(), 1u);
}

TEST_F(HotKeyShell, IsIgnoredWhileAMessageBoxOrAModalDialogIsUp) {
  start();
  // The quit question, answered No, with the hot key pressed meanwhile.
  backend.answers = {kAnswerNo};
  backend.whileMessageShown = [&](const std::string&) { backend.pressHotKey(kCtrlAltM); };
  app.frmMain.Command1.click();
  backend.whileMessageShown = nullptr;
  EXPECT_FALSE(app.frmScale.loaded()) << "opened during the quit question";

  backend.pressHotKey(kCtrlAltM);
  ASSERT_TRUE(overlayOpen());
  PlaceMarker(app.frmScale, 0, 1500, 3000);
  PlaceMarker(app.frmScale, 1, 16500, 3000);
  bool openDuringDialog = false;
  backend.modalScripts.push_back([&](ui::Form& d) {
    backend.pressHotKey(kCtrlAltM);
    openDuringDialog = overlayOpen();
    ui::PressDialogKey(d, ui::DialogKey::Escape);
  });
  app.frmMnu.mnuKnownLength.click();
  EXPECT_TRUE(openDuringDialog) << "closed under the known-length dialog";
  EXPECT_TRUE(overlayOpen());

  backend.pressHotKey(kCtrlAltM);
  EXPECT_FALSE(app.frmScale.loaded()) << "taken again once the dialog has gone";
}

}  // namespace
}  // namespace zk
