#include "program/result_window_access.h"

#include "program/app.h"

namespace zk {

bool ResultWindowOpen(const App& app) { return app.frmMessage.loaded(); }

void KeepResultWindowOnTop(App& app) {
  FrmMessage& w = app.frmMessage;
  if (!w.loaded()) return;
  w.setTopmostInPlace();
}

void CloseResultWindow(App& app) { app.frmMessage.unload(); }

}  // namespace zk
