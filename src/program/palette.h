#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "platform/ui/control.h"

namespace zk {

// The six colours that the three colour settings index.
inline constexpr std::array<ui::Colour, 6> kPalette = {
    0x000000,  // black
    0xFFFFFF,  // white
    0xC00000,  // dark blue
    0x0000FF,  // red
    0x00C000,  // green
    0x00FFFF,  // yellow
};

// Marks the selected marker; deliberately not in the palette.
inline constexpr ui::Colour kSelectionColour = 0xFF00FF;

// The overlay's own mapping: 0..4 from the palette, anything else yellow.
inline constexpr ui::Colour OverlayColour(std::uint8_t index) {
  return index <= 4 ? kPalette[index] : kPalette[5];
}

// The overlay's marker width: 1..5 pixels as given, anything else 6.
inline constexpr int OverlayMarkerWidth(std::uint8_t pointWidth) {
  return pointWidth >= 1 && pointWidth <= 5 ? pointWidth : 6;
}

struct UnitInfo {
  std::string_view caption;  // option button of the main window
  std::string_view toolTip;
  std::string_view label;  // appended to a result value
};

inline constexpr std::array<UnitInfo, 5> kUnits = {{
    {"Twip(&A)", "計測する寸法の単位を「Twip」にします", " [Twip]"},
    {"ミリ[mm](&B)", "計測する寸法の単位を「mm(ミリメートル)」にします", " [mm]"},
    {"インチ(&C)", "計測する寸法の単位を「Inch(インチ)」にします", " [Inch]"},
    {"ポイント(&D)", "計測する寸法の単位を「Point(ポイント)」にします", " [Point]"},
    {"Pixel(&E)", "計測する寸法の単位を「Pixel(ピクセル)」にします", " [Pixel]"},
}};

}  // namespace zk
