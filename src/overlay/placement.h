#pragma once

#include "platform/services.h"

namespace zk {

class App;

// A mouse button went down on the overlay (1 left, 2 right, 4 middle) with
// the pointer at `at`, in screen pixels: where the button went down, not
// where the pointer is by the time the program handles it. `shift` as mouse
// events carry it (4: Alt, which places without snapping).
void ScaleMouseDown(App& app, int button, PixelPoint at, int shift = 0);

// "3点をクリックする": restarts three-point mode on a cleared overlay.
void StartThreePointMode(App& app);

}  // namespace zk
