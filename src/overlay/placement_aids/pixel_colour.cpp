/*
 * Turns a pixel's colour and place into caption text and picks an outline that contrasts with it.
 */
#include "overlay/placement_aids/pixel_colour.h"

#include <cstdio>

namespace zk {

std::string HexColourText(ScreenPixel pixel) {
  // Exactly "#", six digits and the terminating null; anything longer would be cut.
  char text[8];
  std::snprintf(text, sizeof text, "#%02X%02X%02X", RedOf(pixel), GreenOf(pixel), BlueOf(pixel));
  return text;
}

std::string PixelPlaceText(int x, int y) { return std::to_string(x) + ", " + std::to_string(y); }

std::uint32_t OutlineColourAgainst(ScreenPixel pixel) {
  constexpr ScreenPixel kBlack = 0x000000, kWhite = 0xFFFFFF;
  return ColourDifference(pixel, kBlack) >= ColourDifference(pixel, kWhite) ? 0x000000u : 0xFFFFFFu;
}

}  // namespace zk
