#include "overlay/clear_overlay.h"

#include "program/app.h"
#include "program/markers.h"

namespace zk {

// Positions and colours stay: a hidden marker still in the selection colour
// can be moved with the arrow keys. Stored points and three-point mode are
// left alone. A guide line cut short after its first click leaves no
// pending start: the next line's first click sets its own.
void ClearOverlay(App& app) {
  FrmScale& scale = app.frmScale;
  FrmMnu& mnu = app.frmMnu;
  app.scaleState.pointSelected = 0;
  for (int i = 0; i < FrmScale::kMarkers; ++i) ShowMarker(scale, i, false);
  for (int k = 0; k < 10; ++k) {
    app.services.yield();
    scale.ln[k].setVisible(false);
  }
  for (int n = 1; n <= 10; ++n) mnu.mnuLineItem(n).setEnabled(true);
  mnu.mnuCircleArc.setEnabled(true);
  mnu.mnuLine.setEnabled(true);
  app.scaleState.activeLine = 0;
  app.scaleState.clickCount = 0;
  app.scaleState.lineClickPhase = 0;
}

}  // namespace zk
