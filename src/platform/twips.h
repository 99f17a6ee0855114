#pragma once

#include <cstdint>

namespace zk {

// Nearest integer, halves to the even neighbour (2.5 -> 2, 3.5 -> 4),
// saturated to the int32 range.
std::int32_t RoundHalfEven(double value);

// Pixels and twips convert with the screen's twips-per-pixel factor of
// one axis (1440 / DPI); results are rounded half to even.
std::int32_t PixelsToTwips(double pixels, double twipsPerPixel);
std::int32_t TwipsToPixels(double twips, double twipsPerPixel);

struct PixelPoint {
  int x = 0;
  int y = 0;
  friend bool operator==(const PixelPoint&, const PixelPoint&) = default;
};

// A rectangle in pixels, half-open: [left, right) x [top, bottom).
struct PixelRect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;

  bool empty() const { return right <= left || bottom <= top; }
  friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

}  // namespace zk
