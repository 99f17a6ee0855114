#include "notice/notice_window.h"

#include "notice/notice_log.h"
#include "program/app.h"

namespace zk {

namespace {

void OnLoad(App& app) {
  FrmInfo& f = app.frmInfo;
  app.requests.closeSplash();
  f.centreOnScreen();
  f.setTopmostInPlace();
  f.noticeUnloading = 0;
}

// The text cannot be edited: any change is undone at once.
void OnTextChange(App& app) {
  FrmInfo& f = app.frmInfo;
  if (f.noticeUnloading == 0) f.Text1.setText(app.appState.noticeText);
}

void OnCloseClick(App& app) {
  AppState& state = app.appState;
  if (state.handlerBusy == 1) return;
  state.handlerBusy = 1;
  app.frmInfo.unload();
  state.handlerBusy = 0;
}

// Never cancelled. The window shows the whole log as it closes.
void OnQueryUnload(App& app) {
  FrmInfo& f = app.frmInfo;
  AppState& state = app.appState;
  app.services.yield();
  f.noticeUnloading = 1;
  state.noticeLog = state.noticeLog + state.noticeText + "\r\n";
  f.Text1.setText(state.noticeLog);
  state.noticeLog = f.Text1.text();
  if (state.noticeConfirmed == 1) WriteNoticeLog(app);
  state.noticePage.clear();
  state.noticeLog.clear();
  state.noticeText.clear();
}

}  // namespace

void WireNoticeWindow(App& app) {
  FrmInfo& f = app.frmInfo;
  f.onLoad = [&app] { OnLoad(app); };
  f.onQueryUnload = [&app](bool&, ui::CloseReason) { OnQueryUnload(app); };
  f.Text1.onChange = [&app] { OnTextChange(app); };
  f.Check1.onClick = [&app] { app.appState.noticeConfirmed = app.frmInfo.Check1.value() == 1 ? 1 : 0; };
  f.Command1.onClick = [&app] { OnCloseClick(app); };
}

void OpenNoticeWindow(App& app) {
  app.frmInfo.show();
  // A shutdown may have run while the window loaded.
  if (!app.frmInfo.loaded()) return;
  app.frmInfo.Text1.setText(app.appState.noticeText);
}

}  // namespace zk
