#pragma once

#include "platform/services.h"
#include "program/markers.h"

namespace zk {

class App;

// A mouse button went down on the overlay (1 left, 2 right, 4 middle) with
// the pointer at `at`, in screen pixels: where the button went down, not
// where the pointer is by the time the program handles it. `shift` as mouse
// events carry it (4: Alt, which places without snapping).
void ScaleMouseDown(App& app, int button, PixelPoint at, int shift = 0);

// Markers 0 and 1 on two points as a pair of clicks in normal mode leaves
// them: the pair ended and its selection coloured. The clicks' other rules
// (the result window, snapping, the same spot) are the caller's.
void PlacePair(App& app, TwipPoint p0, TwipPoint p1);

// "3点をクリックする": restarts three-point mode on a cleared overlay.
void StartThreePointMode(App& app);

}  // namespace zk
