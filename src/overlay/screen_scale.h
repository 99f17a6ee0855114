#pragma once

#include <vector>

#include "platform/twips.h"

namespace zk {

class App;

// The overlay lies over these screens' bounds (screen pixels), with its
// origin at their corner so that its controls keep their screen twips,
// and shaped to them where they leave part of their bounds bare; the aids
// read them from app.overlayScreens.
void CoverScreens(App& app, const std::vector<PixelRect>& covered);

// The screens of the choice in Options, the pointer's monitor as it is now.
std::vector<PixelRect> ChosenScreens(App& app);
// The same for a layout that changed while the overlay was open.
std::vector<PixelRect> ChosenScreensAfterChange(App& app);

// The covered screen holding a pixel, else the nearest one; the primary
// screen's rectangle when nothing is covered.
PixelRect CoveredScreenNear(const App& app, PixelPoint p);

// The screen's DPI changed while the overlay is open: it covers the screen
// again, and its markers, guide lines and ruler stay on the pixels the user
// put them on, so a measurement still measures what was clicked.
void FollowScreenScale(App& app, double oldTwipsPerPixelX, double oldTwipsPerPixelY);

// The screen's DPI changed: the stored points stay on the pixels they were
// stored on, so going to one puts its marker where it was, whether the
// overlay was open at the change or not. Nothing stored, (0, 0), stays so.
void KeepStoredPointsOnTheirPixels(App& app, double oldTwipsPerPixelX, double oldTwipsPerPixelY);

}  // namespace zk
