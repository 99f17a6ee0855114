#include "overlay/tools/nudge.h"

#include "platform/monitors.h"
#include "program/app.h"
#include "program/markers.h"

namespace zk {

namespace {

constexpr float kStep = 15.0f;  // twips, whatever the screen's resolution
constexpr float kHalfBar = 300.0f;

enum Key : int { kLeft = 37, kUp = 38, kRight = 39, kDown = 40 };

// The first marker in the selection colour, visible or not; -1 if none.
int SelectedMarker(const App& app) {
  const int tested = app.scaleState.threePointMode == 0 ? 2 : 3;
  for (int i = 0; i < tested; ++i)
    if (MarkerSelected(app.frmScale, i)) return i;
  return -1;
}

void Shift(ui::Line& line, float dx, float dy) {
  if (dx != 0) {
    line.setX1(line.x1() + dx);
    line.setX2(line.x2() + dx);
  }
  if (dy != 0) {
    line.setY1(line.y1() + dy);
    line.setY2(line.y2() + dy);
  }
}

// Kept: the bounds are tested on the centre before the move and strictly,
// so a centre may end up less than a step beyond an edge. False: refused.
bool Move(App& app, int i, int keyCode) {
  FrmScale& scale = app.frmScale;
  const ScreenMetrics screen = app.services.screen();
  // Within the bounds of the screens the overlay covers.
  const PixelRect b = BoundsOf(app.overlayScreens.covered);
  const float left = static_cast<float>(b.left * screen.twipsPerPixelX);
  const float top = static_cast<float>(b.top * screen.twipsPerPixelY);
  const float right = static_cast<float>(b.right * screen.twipsPerPixelX);
  const float bottom = static_cast<float>(b.bottom * screen.twipsPerPixelY);
  const float x = scale.ly[i].x1();
  const float y = scale.lx[i].y1();
  float dx = 0, dy = 0;
  switch (keyCode) {
    case kLeft:
      if (!(x > left)) return false;
      dx = -kStep;
      break;
    case kUp:
      if (!(y > top)) return false;
      dy = -kStep;
      break;
    case kRight:
      if (!(x < right)) return false;
      dx = kStep;
      break;
    case kDown:
      if (!(y < bottom)) return false;
      dy = kStep;
      break;
    default:
      return true;  // nothing moves, but the guide line still follows
  }
  Shift(scale.lx[i], dx, dy);
  Shift(scale.ly[i], dx, dy);
  return true;
}

}  // namespace

void NudgeSelectedMarker(App& app, int keyCode) {
  const int i = SelectedMarker(app);
  if (i < 0) return;
  if (!Move(app, i, keyCode)) return;
  ScaleState& state = app.scaleState;
  if (state.threePointMode != 0 || i != 1 || state.activeLine == 0) return;
  FrmScale& scale = app.frmScale;
  ui::Line& line = scale.ln[state.activeLine - 1];
  line.setX2(scale.lx[1].x1() + kHalfBar);
  line.setY2(scale.lx[1].y1());
}

}  // namespace zk
