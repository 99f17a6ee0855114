#include "app/startup.h"

#include <cassert>
#include <cstddef>
#include <string>

#include "app/main_window.h"
#include "app/overlay_hot_key.h"
#include "app/overlay_start.h"
#include "app/startup_hooks.h"
#include "app/tray.h"
#include "measure/history_window.h"
#include "platform/utf8_text.h"
#include "program/app.h"
#include "settings/options_store.h"
#include "settings/settings_file.h"

namespace zk {

namespace {

constexpr std::size_t kMaxAppDirCharacters = 200;
constexpr int kMenuHostLeft = -2500;  // off screen

constexpr const char* kAlreadyRunning = "すでに「Zelkora」が起動されています。";
constexpr const char* kPathTooLong = "パスが長すぎます、もう少し浅いディレクトリにZelkoraを置いてください。";
constexpr const char* kEmergencyStop = "現在Zelkoraを起動出来ません。";
constexpr const char* kStartupFailed = "アイコンデータ作成に失敗しました";
constexpr const char* kCalibrationGuide =
    "最初に[mm]ミリメートルに設定してお持ちの定規で小数点まで寸法を確認してからお使い下さい。"
    "寸法が正しい場合でも「1.00」の値のままで「リセット」後に「補正」コマンドをクリックして下さい。";
constexpr const char* kStatusConnecting = "サーバーにアクセスしています…";
constexpr const char* kStatusSettingUp = "アプリケーションデータの設定中…";

// Ends the program from inside the start-up, without the quit question;
// the shutdown writes no settings before they were read.
void ExitWithoutAsking(App& app) {
  app.appState.exitWithoutAsking = 1;
  app.frmMain.unload(ui::CloseReason::Code);
}

// A shutdown may have run while the start-up yielded. Going on would load
// windows again after the shutdown unloaded them, and they would keep the
// program alive.
bool ShutDownMeanwhile(const App& app) { return app.appState.closing == 1; }

// The announcement is shown unless the log already holds it, as the log
// would give it back.
void ShowNewAnnouncement(App& app) {
  AppState& state = app.appState;
  if (!CutAnnouncement(app)) return;
  state.noticeText = AsNoticeLogText(state.noticeText);
  if (NoticeLogExists(app)) {
    ReadNoticeLog(app);
    if (state.noticeLog.find(state.noticeText) != std::string::npos) return;
  }
  OpenNoticeWindow(app);
}

// The start-up failure path: the message, then the end without the question.
void StartupFailed(App& app) {
  app.showMessage(kStartupFailed, MessageIcon::Warning);
  ExitWithoutAsking(app);
}

void RunStartup(App& app) {
  AppState& state = app.appState;
  FrmMain& f = app.frmMain;
  // Greyed from the first moment the window can be shown, the tray's icon.
  EnableWhatNeedsTheSettings(app);

  if (app.services.anotherCopyRunning()) {
    app.services.beep();
    app.showMessage(kAlreadyRunning, MessageIcon::Warning);
    ExitWithoutAsking(app);
    return;
  }
  app.frmMain.setTopmostInPlace();

  // The shell takes the tip as 65 bytes of code page 932 with its zero byte.
  if (!TrayTipFits(app.services)) {
    StartupFailed(app);
    return;
  }
  f.centreOnScreen();
  // Its resize handling moves the window into the tray.
  f.setWindowState(ui::WindowState::Minimized);
  if (ShutDownMeanwhile(app)) return;

  app.frmMnu.show();
  // Without the menu host neither the overlay nor the tray has a menu.
  if (!app.frmMnu.loaded()) {
    StartupFailed(app);
    return;
  }
  app.frmMnu.hide();

  InitAppDir(app);
  if (CountUtf8Characters(state.appDir) > kMaxAppDirCharacters) {
    app.showMessage(kPathTooLong, MessageIcon::Information);
    ExitWithoutAsking(app);
    return;
  }
  // Before the fetch: the tray menu works while it waits, and what is
  // measured or turned on meanwhile must not be read over.
  ReadOptionsAtStart(app);
  UseHistoryFile(app);

  // With no server to ask, the splash does not say it asks one.
  ShowSplash(app, HasNoticeServer(app) ? kStatusConnecting : kStatusSettingUp);
  state.noticePage = FetchNoticePage(app);
  state.noticeText = state.noticePage;
  if (NoticeCommandsEmergencyStop(app)) {
    app.showMessage(kEmergencyStop, MessageIcon::Warning);
    ExitWithoutAsking(app);
    return;
  }
  SetSplashStatus(app, kStatusSettingUp);
  app.services.yield();
  if (ShutDownMeanwhile(app)) {
    // Its timer starts only at the end of the start-up, so the splash would
    // outlive the program.
    CloseSplash(app);
    return;
  }
  ShowNewAnnouncement(app);

  ReadSettingsFile(app);
  app.settingsFileRead = true;
  EnableWhatNeedsTheSettings(app);
  RestoreMainWindowFromSettings(app);
  // With AppData.dat's settings, which the overlay it opens measures with.
  RegisterOverlayHotKey(app);
  // The splash's timer runs from its load; this changes nothing visible.
  EnableSplashTimer(app);

  if (app.settings.hoseiGuideDone == 0 && state.closing == 0)
    app.showMessage(kCalibrationGuide, MessageIcon::Information);
}

}  // namespace

void InitAppDir(App& app) {
  std::string dir = app.services.programFolder();
  if (dir.empty() || dir.back() != '\\') dir += '\\';
  app.appState.appDir = std::move(dir);
}

void WireStartup(App& app) {
  app.frmMain.onLoad = [&app] { RunStartup(app); };
  app.frmMnu.onLoad = [&app] {
    app.frmMnu.setLeft(kMenuHostLeft);
    // Its load puts the menus back as designed.
    EnableWhatNeedsTheSettings(app);
  };
  // The hidden host holds the menus for the whole run: nothing from
  // outside closes it.
  app.frmMnu.onCloseRequest = [](ui::CloseReason) {};
}

void StartProgram(App& app) {
  // An App that WireProgram never saw would load a main window that does nothing.
  assert(app.requests.closeSplash && "WireProgram(app) runs before StartProgram(app)");
  app.frmMain.load();
  // No main window, no program: its load never ran, so nothing else is open.
  if (!app.frmMain.loaded()) app.showMessage(kStartupFailed, MessageIcon::Warning);
}

}  // namespace zk
