#pragma once

#include "platform/services.h"

namespace zk {

class App;

// The height the loupe's strip grows by while the live readout is on: three
// lines under its "X, Y #RRGGBB".
int LiveReadoutStripTwips(const App& app);

// "計測値を表示": while marker 0 waits for marker 1, the straight distance
// from marker 0 to the pointer, ΔX and ΔY, as "2点間の距離を計測" and the X
// and Y commands would give them with marker 1 on the pointer's pixel,
// beside the pointer; once the pair is placed, its straight distance beside
// marker 1 until the next click; during a drag, from where it started.
// Nothing in three-point mode. On a plate of the overlay that flips at the
// screen's edges as the loupe does, or in the loupe's strip while the loupe
// shows.
void UpdateLiveReadout(App& app, PixelPoint pointer);

}  // namespace zk
