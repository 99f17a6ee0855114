#pragma once

#include <string>

#include "platform/picture.h"

namespace zk {

// "#RRGGBB", upper-case hex: what key C puts on the clipboard and the loupe
// shows under its picture.
std::string HexColourText(ScreenPixel pixel);

// "X, Y": a pixel's place as the loupe's caption shows it.
std::string PixelPlaceText(int x, int y);

// Black or white, whichever differs more from the pixel (the larger channel
// difference; black on a tie), as 0x00BBGGRR: the outline that shows the
// loupe's centre cell on any colour.
std::uint32_t OutlineColourAgainst(ScreenPixel pixel);

}  // namespace zk
