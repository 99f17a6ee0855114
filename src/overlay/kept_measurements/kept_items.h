#pragma once

#include <vector>

#include "platform/twips.h"
#include "platform/ui/sketch.h"

namespace zk {

class App;

// What the overlay draws of the kept measurements, in screen pixels: one
// item each (id the measurement's), its strokes, arcs, then the plate of
// its number and the plate of its text. Only those reaching a covered
// screen, their labels inside the covered screens.
std::vector<ui::SketchItem> KeptItemsOnScreen(App& app);

// Screen pixels to the pixels of a form whose origin() is `origin`.
std::vector<ui::SketchItem> ToFormPixels(std::vector<ui::SketchItem> items, PixelPoint origin);

}  // namespace zk
