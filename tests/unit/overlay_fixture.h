#pragma once

#include <cstdio>
#include <string>

#include "app/wiring.h"
#include "overlay/overlay.h"
#include "platform/headless/headless_backend.h"
#include "platform/ui/desktop.h"
#include "program/app.h"
#include "program/frm_scale.h"

namespace zk {

// A fresh program on the headless backend with the settings of a first run
// and the menu host loaded, as start-up leaves it.
struct OverlaySession {
  HeadlessBackend backend;
  ui::Desktop desktop{backend, backend};
  App app{desktop};

  OverlaySession() {
    WireProgram(app);
    app.settings.scaleAlpha = 80;
    app.settings.pointWidth = 1;
    app.frmMain.txtHosei.setText("1.00");
    app.frmMnu.load();
  }

  void open() { OpenOverlay(app); }

  // The button goes down with the pointer at `at`, and it stays there.
  void press(int button, PixelPoint at = {}) {
    backend.cursor = at;
    backend.mouseDown(app.frmScale, button, at);
  }
  void click(int x, int y) { press(ui::kLeftButton, {x, y}); }
};

// What a marker shows: "hidden", or its centre and colour when both bars
// form the 600-twip cross; anything else spells out the raw bars.
inline std::string DescribeMarker(const FrmScale& scale, int i) {
  const ui::Line& h = scale.lx[i];
  const ui::Line& v = scale.ly[i];
  char text[256];
  if (!h.visible() && !v.visible()) return "hidden";
  const float cx = h.x1() + 300, cy = h.y1();
  const bool cross = h.visible() && v.visible() && h.x2() == cx + 300 && h.y2() == cy && v.x1() == cx &&
                     v.x2() == cx && v.y1() == cy - 300 && v.y2() == cy + 300 &&
                     h.borderColor() == v.borderColor();
  if (cross) {
    std::snprintf(text, sizeof text, "at %g,%g colour %06X", cx, cy, h.borderColor());
  } else {
    std::snprintf(text, sizeof text, "lx %d (%g,%g)-(%g,%g) %06X / ly %d (%g,%g)-(%g,%g) %06X", h.visible(),
                  h.x1(), h.y1(), h.x2(), h.y2(), h.borderColor(), v.visible(), v.x1(), v.y1(), v.x2(),
                  v.y2(), v.borderColor());
  }
  return text;
}

inline std::string MarkerAt(float x, float y, ui::Colour colour) {
  char text[64];
  std::snprintf(text, sizeof text, "at %g,%g colour %06X", x, y, colour);
  return text;
}

}  // namespace zk
