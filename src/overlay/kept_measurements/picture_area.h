#pragma once

#include <vector>

#include "platform/twips.h"

namespace zk {

// The room left round what a picture shows, on every side.
inline constexpr int kPictureMarginPixels = 40;

// The part of the screen a picture of the measurements takes (screen
// pixels): the box round everything drawn (`drawn`, each item's bounds)
// with the margin round it, cut to the smallest rectangle that still holds
// every pixel of it that a covered screen shows. With nothing drawn, or
// nothing drawn on a covered screen, the whole covered area.
PixelRect PictureArea(const std::vector<PixelRect>& coveredScreens, const std::vector<PixelRect>& drawn);

}  // namespace zk
