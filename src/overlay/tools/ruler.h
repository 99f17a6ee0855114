#pragma once

#include "platform/services.h"

namespace zk {

class App;
struct PointerRest;
namespace ui {
class Timer;
}

// How often the ruler's timer looks at the pointer: every 10 ms while it
// moves; once it has rested for about half a second, every 100 ms until a
// mouse message or a slow tick finds it moved. The count of still ticks is
// App.pointerRest.
struct RulerPace {
  static constexpr int kMovingMs = 10;
  static constexpr int kRestingMs = 100;
  static constexpr int kStillTicksBeforeRest = 50;
};

// Sets a following timer's pace from where its tick found the pointer:
// moving, or at rest for so many ticks.
void PaceTimer(ui::Timer& timer, PointerRest& rest, PixelPoint cursor);
// Starts a following timer at the moving pace, at rest from nowhere yet.
void StartPacedTimer(ui::Timer& timer, PointerRest& rest, PixelPoint cursor);
// The timer follows at the resting pace: a mouse message is to be looked at now.
bool PacedTimerResting(const ui::Timer& timer);

// One tick of Timer1: the crosshair to the pointer, edge to edge.
void RulerTick(App& app);
// A mouse message on the overlay: a resting ruler looks at once.
void RulerMouseMoved(App& app);
// "ルーラーを表示": shows or hides the crosshair and keeps the choice in
// Settings.rulerShown and the item's check mark.
void ToggleRuler(App& app);
// Starts the timer at the moving pace, as showing the ruler does.
void StartRulerTimer(App& app);

}  // namespace zk
