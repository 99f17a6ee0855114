#include "app/app.h"
#include "overlay/markers.h"

namespace zk {

// Positions and colours stay: a hidden marker still in the selection colour
// can be moved with the arrow keys. Stored points, three-point mode and the
// guide line's click phase are left alone.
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
}

}  // namespace zk
