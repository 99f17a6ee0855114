#include "app/tray.h"

#include <string>

#include "app/overlay_hot_key.h"
#include "app/overlay_start.h"
#include "measure/history_window.h"
#include "program/app.h"
#include "settings/options_store.h"

namespace zk {

namespace {

constexpr std::size_t kTipFieldBytes = 65;
// The shell may refuse the icon for a while after log-on; past this many
// seconds the window stays on the desktop instead.
constexpr int kTrayRetryLimitSeconds = 180;
// Between two attempts the loop sleeps until a message comes (the retry
// timer's tick at the latest) or this long has passed.
constexpr int kTrayRetryWaitMilliseconds = 100;
// Kept: larger than the designed 6480 x 3480; a restored window takes this size.
constexpr int kNormalWidth = 6735;
constexpr int kNormalHeight = 3720;

// Gives the window back to the desktop when the shell never takes the icon.
void GiveUpTheTray(App& app) {
  FrmMain& f = app.frmMain;
  AppState& state = app.appState;
  f.Timer1.setRunning(false);
  state.trayRetrySeconds = 0;
  app.showMessage("アイコンを作成できませんでした", MessageIcon::Warning);
  f.setWindowState(ui::WindowState::Normal);
  f.show();
  state.trayIconShown = 0;
}

// Returns false when the shell refused the icon for good.
bool MoveIntoTray(App& app) {
  FrmMain& f = app.frmMain;
  AppState& state = app.appState;
  WindowSystem& windows = app.desktop.windows();

  bool added = windows.trayAdd(f, kTrayTip);
  f.Timer1.setRunning(true);
  state.trayRetrySeconds = 0;
  // Timer1 counts the seconds while the loop yields; a shutdown in between
  // ends the loop.
  while (!added) {
    app.services.waitForEvents(kTrayRetryWaitMilliseconds);
    added = windows.trayAdd(f, kTrayTip);
    app.services.yield();
    if (state.closing == 1 || state.trayRetrySeconds > kTrayRetryLimitSeconds) break;
  }
  if (state.trayRetrySeconds > kTrayRetryLimitSeconds && !added) {
    GiveUpTheTray(app);
    return false;
  }
  f.hide();
  state.trayIconShown = 1;
  f.Timer1.setRunning(false);
  state.trayRetrySeconds = 0;
  TellHotKeyTaken(app);
  TellHistoryKept(app);
  TellOptionsFileKept(app);
  return true;
}

void HandleResize(App& app) {
  FrmMain& f = app.frmMain;
  AppState& state = app.appState;
  // The size corrections and the state changes below come back here.
  if (state.handlerBusy == 1) return;
  state.handlerBusy = 1;
  if (state.trayIconShown == 0) {
    if (f.windowState() == ui::WindowState::Minimized && !MoveIntoTray(app)) {
      state.handlerBusy = 0;
      return;
    }
    if (f.windowState() == ui::WindowState::Normal) {
      if (f.width() != kNormalWidth) f.setWidth(kNormalWidth);
      if (f.height() != kNormalHeight) f.setHeight(kNormalHeight);
    }
  }
  state.handlerBusy = 0;
}

void HandleTrayMessage(App& app, int mouseMessage, int buttons) {
  FrmMain& f = app.frmMain;
  AppState& state = app.appState;
  WindowSystem& windows = app.desktop.windows();
  switch (mouseMessage) {
    case kTrayLeftButtonDown:
      // The state first: shown while still minimised, the window would
      // flash on the taskbar before it is restored. The resizes of the
      // restore still see the icon and change nothing.
      f.setWindowState(ui::WindowState::Normal);
      f.show();
      windows.trayDelete(f);
      state.trayIconShown = 0;
      break;
    case kTrayRightButtonDown:
      if (buttons == ui::kRightButton) state.trayRightDown = 1;
      break;
    case kTrayRightButtonUp:
      // A popup closes on a click elsewhere only when its owner is in front.
      windows.setForegroundWindow(f);
      if (state.trayRightDown == 1) {
        app.frmMnu.popupMenu(app.frmMnu.mnuMenu2);
        state.trayRightDown = 0;
      }
      break;
    default:
      break;
  }
}

}  // namespace

bool TrayTipFits(const Services& services) {
  const auto tip = services.codePage932FromUtf8(kTrayTip);
  return tip && tip->size() + 1 <= kTipFieldBytes;
}

void WireTray(App& app) {
  FrmMain& f = app.frmMain;
  f.onResize = [&app] { HandleResize(app); };
  f.onTrayMessage = [&app](int mouseMessage, int buttons) { HandleTrayMessage(app, mouseMessage, buttons); };
  // A restarted shell that will not take the icon back: as at start-up,
  // retry, and at worst give the window back to the desktop.
  f.onTrayIconLost = [&app] {
    app.appState.trayIconShown = 0;
    HandleResize(app);
  };
  f.Timer1.onTimer = [&app] { app.appState.trayRetrySeconds += 1; };

  FrmMnu& mnu = app.frmMnu;
  // The main window stays in the tray.
  mnu.mnuScaleStartUp.onClick = [&app] { StartOverlay(app); };
  mnu.mnuUnload.onClick = [&app] { app.frmMain.unload(ui::CloseReason::Code); };
}

}  // namespace zk
