#include "app/shutdown.h"

#include <string>

#include "measure/history_window.h"
#include "overlay/overlay.h"
#include "program/app.h"
#include "settings/options_store.h"
#include "settings/settings_file.h"

namespace zk {

namespace {

constexpr const char* kQuitQuestion = "「Zelkora」を終了しますか？";
// The windows that go with the main window, in the order they are closed.
// The splash is not among them: it closes itself.
constexpr const char* kDependentForms[] = {"frmInfo", "frmMessage", "frmMnu", "frmScale"};

void UnloadIfLoaded(App& app, const std::string& name) {
  for (ui::Form* form : app.desktop.forms()) {
    if (form->loaded() && form->name() == name) {
      form->unload();
      return;
    }
  }
}

void RunShutdown(App& app, bool& cancel, ui::CloseReason reason) {
  // Gone before the question, even if the user then stays.
  if (app.isFormLoaded("frmScale")) CloseOverlay(app);

  if (reason != ui::CloseReason::SessionEnding && app.appState.exitWithoutAsking != 1) {
    if (app.showMessage(kQuitQuestion, MessageIcon::Question, MessageButtons::YesNoCancel) != kAnswerYes) {
      cancel = true;
      return;
    }
  }
  // Before the read the settings are still blank; writing them would wipe
  // the stored ones.
  if (app.settingsFileRead) WriteSettingsFile(app);
  // Read before the notice fetch and each written only once read: a quit
  // during the fetch keeps what was measured or turned on meanwhile.
  WriteOptionsAtQuit(app);
  WriteHistoryFile(app);
  // Also when no icon is shown; the answer does not matter.
  app.desktop.windows().trayDelete(app.frmMain);
  for (const char* name : kDependentForms) UnloadIfLoaded(app, name);
  if (app.frmHistory.loaded()) app.frmHistory.unload();
  // Open at the quit, its changes are dropped as キャンセル drops them.
  if (app.frmOptions.loaded()) app.frmOptions.unload();
  app.appState.closing = 1;
}

}  // namespace

void WireShutdown(App& app) {
  app.frmMain.onQueryUnload = [&app](bool& cancel, ui::CloseReason reason) {
    RunShutdown(app, cancel, reason);
  };
}

}  // namespace zk
