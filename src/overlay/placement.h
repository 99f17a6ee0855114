#pragma once

namespace zk {

class App;

// A mouse button went down on the overlay (1 left, 2 right, 4 middle).
void ScaleMouseDown(App& app, int button);

// "3点をクリックする": restarts three-point mode on a cleared overlay.
void StartThreePointMode(App& app);

}  // namespace zk
