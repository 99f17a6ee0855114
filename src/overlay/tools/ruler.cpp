#include "overlay/tools/ruler.h"

#include "platform/twips.h"
#include "program/app.h"

namespace zk {

namespace {

// Across the bounds of the screens it covers, in screen twips.
void SpanOverlay(FrmScale& scale) {
  scale.LineX.setX1(static_cast<float>(scale.left()));
  scale.LineX.setX2(static_cast<float>(scale.left() + scale.width()));
  scale.LineY.setY1(static_cast<float>(scale.top()));
  scale.LineY.setY2(static_cast<float>(scale.top() + scale.height()));
}

}  // namespace

// A pointer at rest costs a slow tick instead of a hundred a second.
void PaceTimer(ui::Timer& timer, PointerRest& rest, PixelPoint cursor) {
  if (cursor.x != rest.lastCursor.x || cursor.y != rest.lastCursor.y) {
    rest.lastCursor = cursor;
    rest.stillTicks = 0;
    timer.setInterval(RulerPace::kMovingMs);
    return;
  }
  if (rest.stillTicks < RulerPace::kStillTicksBeforeRest) ++rest.stillTicks;
  if (rest.stillTicks >= RulerPace::kStillTicksBeforeRest) timer.setInterval(RulerPace::kRestingMs);
}

void StartPacedTimer(ui::Timer& timer, PointerRest& rest, PixelPoint cursor) {
  rest = PointerRest{cursor, 0};
  timer.setInterval(RulerPace::kMovingMs);
  timer.setRunning(true);
}

bool PacedTimerResting(const ui::Timer& timer) {
  return timer.running() && timer.interval() != RulerPace::kMovingMs;
}

void RulerTick(App& app) {
  FrmScale& scale = app.frmScale;
  ScaleState& state = app.scaleState;
  // This tick still moves the lines.
  if (app.settings.rulerShown == 0) scale.Timer1.setRunning(false);
  const ScreenMetrics screen = app.services.screen();
  const PixelPoint cursor = app.services.cursorPos();
  state.clickX = PixelsToTwips(cursor.x, screen.twipsPerPixelX);
  state.clickY = PixelsToTwips(cursor.y, screen.twipsPerPixelY);
  // Unchanged ends are no change at all: a ruler at rest repaints nothing.
  SpanOverlay(scale);
  scale.LineX.setY1(static_cast<float>(state.clickY));
  scale.LineX.setY2(static_cast<float>(state.clickY));
  scale.LineY.setX1(static_cast<float>(state.clickX));
  scale.LineY.setX2(static_cast<float>(state.clickX));
  if (scale.Timer1.running()) PaceTimer(scale.Timer1, app.pointerRest, cursor);
}

void RulerMouseMoved(App& app) {
  if (PacedTimerResting(app.frmScale.Timer1)) RulerTick(app);
}

void StartRulerTimer(App& app) {
  StartPacedTimer(app.frmScale.Timer1, app.pointerRest, app.services.cursorPos());
}

void ToggleRuler(App& app) {
  FrmScale& scale = app.frmScale;
  ui::MenuItem& item = app.frmMnu.mnuRuler;
  if (item.checked()) {
    app.settings.rulerShown = 0;
    item.setChecked(false);
    scale.LineX.setVisible(false);
    scale.LineY.setVisible(false);
    scale.Timer1.setRunning(false);
  } else {
    app.settings.rulerShown = 1;
    item.setChecked(true);
    StartRulerTimer(app);
    scale.LineX.setVisible(true);
    scale.LineY.setVisible(true);
  }
  // The cross point stays until the next tick.
  SpanOverlay(scale);
}

}  // namespace zk
