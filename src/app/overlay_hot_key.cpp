#include "app/overlay_hot_key.h"

#include <string>

#include "program/app.h"
#include "settings/hot_key_setting.h"

namespace zk {

namespace {

void ToggleOverlay(App& app) {
  // A handler waiting in a message box or a dialog would go on with the
  // overlay changed under it.
  if (app.modalsShown > 0 || app.appState.closing == 1) return;
  if (app.frmScale.loaded())
    app.frmMnu.mnuClose.click();
  else
    app.frmMnu.mnuScaleStartUp.click();
}

// "スケールを起動(&M)" names the combination it answers to, when one is held.
void NameInToolTip(App& app, const std::optional<HotKey>& held) {
  std::string tip = kStartOverlayToolTip;
  if (held) tip += "（" + HotKeyText(*held) + "）";
  app.frmMain.Command2.setToolTip(std::move(tip));
}

}  // namespace

void WireOverlayHotKey(App& app) {
  app.frmMain.onHotKey = [&app](int id) {
    if (id == kOverlayHotKeyId || id == kOverlayHotKeySpareId) ToggleOverlay(app);
  };
}

void RegisterOverlayHotKey(App& app) {
  // Already held: the options window set it while the start-up waited.
  if (!app.options.hotKey || app.overlayHotKeyId != 0) return;
  const HotKey hotKey = *app.options.hotKey;
  switch (app.desktop.windows().registerHotKey(app.frmMain, kOverlayHotKeyId, hotKey)) {
    case HotKeyRegistration::Registered:
      app.overlayHotKeyId = kOverlayHotKeyId;
      NameInToolTip(app, hotKey);
      break;
    case HotKeyRegistration::Taken:
      app.hotKeyTakenUntold = true;
      TellHotKeyTaken(app);
      break;
    case HotKeyRegistration::Failed:
      break;
  }
}

HotKeyRegistration ChangeOverlayHotKey(App& app, const std::optional<HotKey>& hotKey) {
  WindowSystem& windows = app.desktop.windows();
  if (hotKey == app.options.hotKey) {
    // Kept as it is, a combination another program held at start is asked
    // for again, and the user told as at start when it is held still; the
    // other settings of the same OK do not wait on it.
    if (hotKey && app.overlayHotKeyId == 0) {
      app.hotKeyTakenUntold = false;
      RegisterOverlayHotKey(app);
    }
    return HotKeyRegistration::Registered;
  }
  const int held = app.overlayHotKeyId;
  int id = 0;
  if (hotKey) {
    id = held == kOverlayHotKeyId ? kOverlayHotKeySpareId : kOverlayHotKeyId;
    const HotKeyRegistration registration = windows.registerHotKey(app.frmMain, id, *hotKey);
    if (registration != HotKeyRegistration::Registered) return registration;
  }
  if (held != 0) windows.unregisterHotKey(app.frmMain, held);
  app.overlayHotKeyId = id;
  // A balloon still to come would name a combination no longer wanted.
  app.hotKeyTakenUntold = false;
  NameInToolTip(app, hotKey);
  return HotKeyRegistration::Registered;
}

void TellHotKeyTaken(App& app) {
  if (!app.hotKeyTakenUntold || app.appState.trayIconShown != 1 || !app.options.hotKey) return;
  const std::string text = HotKeyTakenText(*app.options.hotKey) +
                           "トレイのメニューの「オプション...」で別の組み合わせにできます。";
  if (app.desktop.windows().trayBalloon(app.frmMain, "Zelkora", text)) app.hotKeyTakenUntold = false;
}

}  // namespace zk
