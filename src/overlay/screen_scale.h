#pragma once

namespace zk {

class App;

// The screen's DPI changed while the overlay is open: it covers the screen
// again, and its markers, guide lines and ruler stay on the pixels the user
// put them on, so a measurement still measures what was clicked.
void FollowScreenScale(App& app, double oldTwipsPerPixelX, double oldTwipsPerPixelY);

// The screen's DPI changed: the stored points stay on the pixels they were
// stored on, so going to one puts its marker where it was, whether the
// overlay was open at the change or not. Nothing stored, (0, 0), stays so.
void KeepStoredPointsOnTheirPixels(App& app, double oldTwipsPerPixelX, double oldTwipsPerPixelY);

}  // namespace zk
