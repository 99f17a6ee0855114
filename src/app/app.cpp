#include "app/app.h"

#include "app/main_window.h"
#include "app/shutdown.h"
#include "app/splash.h"
#include "app/startup.h"
#include "app/tray.h"
#include "measure/result_window.h"
#include "notice/notice_window.h"
#include "overlay/overlay.h"

namespace zk {

App::App(ui::Desktop& desktop)
    : desktop(desktop),
      services(desktop.services()),
      frmMain(desktop),
      frmMnu(desktop),
      frmScale(desktop),
      frmMessage(desktop),
      frmInfo(desktop),
      frmLogo(desktop) {
  WireOverlay(*this);
  WireResultWindow(*this);
  WireStartup(*this);
  WireShutdown(*this);
  WireMainWindow(*this);
  WireTray(*this);
  WireSplash(*this);
  WireNoticeWindow(*this);
}

int App::showMessage(const std::string& text, MessageIcon icon, MessageButtons buttons) {
  if (appState.closing == 1) return kAnswerYes;
  return services.messageBox(text, icon, buttons);
}

}  // namespace zk
