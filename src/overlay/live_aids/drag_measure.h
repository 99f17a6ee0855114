#pragma once

#include "platform/services.h"

namespace zk {

class App;

inline constexpr int kKeyEscape = 0x1B;

// "ドラッグで計測". A left press on the overlay that would place a pair's
// marker (not in three-point mode, not for a guide line) is held while the
// option is on: true when it was. The overlay holds the mouse meanwhile.
bool HoldPress(App& app, PixelPoint at, int shift);
// The pointer moved with the left button held: past the system's drag
// distance from the press the hold becomes a drag, drawn as a line from
// where it started (snapped as a click there would be) to the pointer.
void DragMoved(App& app, PixelPoint at);
// The left button came up at `at`: within the drag distance the press is a
// click as any other, where it went down; after a drag markers 0 and 1 go
// to its start and its end (each snapped as a click, Alt as each end
// carried it) and the pair is measured as "2点間の距離を計測" measures it, or
// with Ctrl held as the button comes up, as "2点を対角とする矩形を計測" does.
// False when no press was held.
bool ReleasePress(App& app, PixelPoint at, int shift);
// Esc, or the mouse taken by another window: the held press goes with
// nothing placed. False when none was held.
bool CancelPress(App& app);

}  // namespace zk
