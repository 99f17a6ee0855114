#pragma once

#include <vector>

#include "platform/monitors.h"
#include "platform/twips.h"
#include "program/options.h"

namespace zk {

// The monitors' rectangles (screen pixels) the overlay covers: the
// primary's; the monitor under the pointer (the nearest one when it is on
// none); or every monitor's. Empty only for an empty list.
std::vector<PixelRect> CoveredScreens(const MonitorList& monitors, ScreenChoice choice, PixelPoint pointer);

// The same after the monitors changed while the overlay covered `before`:
// the pointer's choice keeps the monitor it covered while one lies there
// still, and takes the pointer's otherwise.
std::vector<PixelRect> CoveredScreensAfterChange(const MonitorList& monitors, ScreenChoice choice,
                                                 const std::vector<PixelRect>& before, PixelPoint pointer);

// Whether the rectangles leave no pixel of their bounds uncovered: a window
// over their bounds then needs no region.
bool FillsBounds(const std::vector<PixelRect>& rects);

}  // namespace zk
