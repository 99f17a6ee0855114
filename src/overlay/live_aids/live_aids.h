#pragma once

namespace zk {

class App;

// The overlay's keys of the live measuring aids.
inline constexpr int kKeyLiveReadout = 0x4C;  // L
inline constexpr int kKeyGapTrace = 0x47;     // G

// "計測値を表示", "ドラッグで計測", "間隔を計測": each turns its aid on or off.
void ToggleLiveReadout(App& app);
void ToggleDragToMeasure(App& app);
void ToggleGapTrace(App& app);
// Runs the aid a key stands for; false for any other key.
bool RunLiveAidKey(App& app, int keyCode);

// The aids to the pointer as it is now, after anything that may change
// what they show; their timer runs while one of them is on and the overlay
// shows, at the ruler's pace, and stops otherwise.
void UpdateLiveAids(App& app);
// The same when what they showed no longer holds (a new screen scale).
void RefreshLiveAids(App& app);
// One tick of frmScale.tmrLive; a mouse message on the overlay.
void LiveAidsTick(App& app);
void LiveAidsMouseMoved(App& app);
// The overlay closes: nothing of them is kept for the next opening.
void CloseLiveAids(App& app);

}  // namespace zk
