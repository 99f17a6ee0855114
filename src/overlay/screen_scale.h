#pragma once

namespace zk {

class App;

// The screen's DPI changed while the overlay is open: it covers the screen
// again, and its markers, guide lines and ruler stay on the pixels the user
// put them on, so a measurement still measures what was clicked.
void FollowScreenScale(App& app, double oldTwipsPerPixelX, double oldTwipsPerPixelY);

}  // namespace zk
