#include "platform/picture.h"

#include <algorithm>
#include <cstdlib>

namespace zk {

int ColourDifference(ScreenPixel a, ScreenPixel b) {
  return std::max(
      {std::abs(RedOf(a) - RedOf(b)), std::abs(GreenOf(a) - GreenOf(b)), std::abs(BlueOf(a) - BlueOf(b))});
}

Picture Picture::Filled(int width, int height, ScreenPixel fill) {
  width = std::max(width, 0);
  height = std::max(height, 0);
  const std::size_t count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
  auto* pixels = new ScreenPixel[count];
  std::fill(pixels, pixels + count, fill);
  return Picture(pixels, width, height, [](const ScreenPixel* p) { delete[] p; });
}

Picture Picture::copy() const {
  Picture same = Filled(width_, height_, 0);
  if (!empty())
    std::copy(pixels(), pixels() + static_cast<std::size_t>(width_) * height_, same.pixels_.get());
  return same;
}

}  // namespace zk
