#include "program/app.h"

namespace zk {

App::App(ui::Desktop& desktop)
    : desktop(desktop),
      services(desktop.services()),
      frmMain(desktop),
      frmMnu(desktop),
      frmScale(desktop),
      frmMessage(desktop),
      frmInfo(desktop),
      frmLogo(desktop),
      frmLoupe(desktop),
      frmKnownLength(desktop),
      frmHistory(desktop),
      frmOptions(desktop) {}

App::~App() = default;

int App::showMessage(const std::string& text, MessageIcon icon, MessageButtons buttons) {
  if (appState.closing == 1) return kAnswerYes;
  const ModalShown shown(*this);
  return services.messageBox(text, icon, buttons);
}

}  // namespace zk
