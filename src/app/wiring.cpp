#include "app/wiring.h"

#include "app/main_window.h"
#include "app/shutdown.h"
#include "app/splash.h"
#include "app/startup.h"
#include "app/tray.h"
#include "measure/result_window.h"
#include "notice/notice_window.h"
#include "overlay/overlay.h"
#include "program/app.h"

namespace zk {

void WireProgram(App& app) {
  WireOverlay(app);
  WireResultWindow(app);
  WireStartup(app);
  WireShutdown(app);
  WireMainWindow(app);
  WireTray(app);
  WireSplash(app);
  WireNoticeWindow(app);

  // The splash is the start-up's: the notice window asks, the start-up answers.
  app.requests.closeSplash = [&app] { CloseSplash(app); };
  app.requests.closeOverlay = [&app] { CloseOverlay(app); };
}

}  // namespace zk
