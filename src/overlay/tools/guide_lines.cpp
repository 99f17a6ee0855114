#include "overlay/tools/guide_lines.h"

#include "program/app.h"
#include "program/markers.h"

namespace zk {

void StartGuideLine(App& app, int n) {
  for (int i = 0; i < FrmScale::kMarkers; ++i) ShowMarker(app.frmScale, i, false);
  app.frmMnu.mnuLineItem(n).setEnabled(false);
  ScaleState& state = app.scaleState;
  state.activeLine = static_cast<std::uint8_t>(n);
  state.clickCount = 0;
  // A line left after its first click must not lend its start to this one.
  state.lineClickPhase = 0;
}

void FixGuideLine(App& app) {
  ScaleState& state = app.scaleState;
  if (state.activeLine == 0) return;
  FrmScale& scale = app.frmScale;
  if (scale.ln[state.activeLine - 1].visible()) {
    if (MarkerShown(scale, 0)) ShowMarker(scale, 0, false);
    if (MarkerShown(scale, 1)) ShowMarker(scale, 1, false);
  }
  state.pointSelected = 0;
  state.clickCount = 0;
  state.activeLine = 0;
  state.lineClickPhase = 0;
}

}  // namespace zk
