#pragma once

#include <vector>

#include "platform/ui/sketch.h"

namespace zk {

class App;

// Everything a picture of the measurements draws over the screen, in the
// overlay's own pixels as its sketch holds them: the kept measurements,
// then each marker shown as its two bars. Nothing of the ruler, the loupe
// or the live aids.
std::vector<ui::SketchItem> PictureItems(const App& app);

}  // namespace zk
