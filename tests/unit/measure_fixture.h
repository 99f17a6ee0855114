#pragma once

#include "app/wiring.h"
#include "platform/headless/headless_backend.h"
#include "platform/ui/desktop.h"
#include "program/app.h"
#include "program/markers.h"

namespace zk {

// A fresh program on the headless backend with the overlay open, the
// calibration neutral and markers 0 and 1 placed where a case needs them.
struct MeasureFixture {
  HeadlessBackend backend;
  ui::Desktop desktop{backend, backend};
  App app{desktop};

  MeasureFixture() {
    WireProgram(app);
    app.frmScale.load();
    // Set after the load, which may re-read the calibration box.
    app.settings.hoseiFactor = 1.0;
    app.settings.unitIndex = 1;
    app.settings.noClipboardCopy = 0;
  }

  void placePair(TwipPoint p0, TwipPoint p1) {
    PlaceMarker(app.frmScale, 0, p0.x, p0.y);
    PlaceMarker(app.frmScale, 1, p1.x, p1.y);
  }

  ui::ComboBox& results() { return app.frmMessage.Combo1; }
};

// The overlay's menu command that measures this kind of distance.
inline void ChooseDistanceCommand(App& app, DistanceKind kind) {
  switch (kind) {
    case DistanceKind::Straight:
      return app.frmMnu.mnuDistance2p.click();
    case DistanceKind::Horizontal:
      return app.frmMnu.mnuDistanceX.click();
    case DistanceKind::Vertical:
      return app.frmMnu.mnuDistanceY.click();
  }
}

}  // namespace zk
