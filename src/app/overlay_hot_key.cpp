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

}  // namespace

void WireOverlayHotKey(App& app) {
  app.frmMain.onHotKey = [&app](int id) {
    if (id == kOverlayHotKeyId) ToggleOverlay(app);
  };
}

void RegisterOverlayHotKey(App& app) {
  if (!app.options.hotKey) return;
  const HotKey hotKey = *app.options.hotKey;
  switch (app.desktop.windows().registerHotKey(app.frmMain, kOverlayHotKeyId, hotKey)) {
    case HotKeyRegistration::Registered: {
      ui::Button& start = app.frmMain.Command2;
      start.setToolTip(start.toolTip() + "（" + HotKeyText(hotKey) + "）");
      break;
    }
    case HotKeyRegistration::Taken:
      app.hotKeyTakenUntold = true;
      TellHotKeyTaken(app);
      break;
    case HotKeyRegistration::Failed:
      break;
  }
}

void TellHotKeyTaken(App& app) {
  if (!app.hotKeyTakenUntold || app.appState.trayIconShown != 1 || !app.options.hotKey) return;
  const std::string text = "ホットキー " + HotKeyText(*app.options.hotKey) +
                           " は他のプログラムが使っているため使えません。"
                           "Options.ini の HotKey で別の組み合わせにできます。";
  if (app.desktop.windows().trayBalloon(app.frmMain, "Zelkora", text)) app.hotKeyTakenUntold = false;
}

}  // namespace zk
