#include "platform/twips.h"

#include <cmath>
#include <limits>

namespace zk {

std::int32_t RoundHalfEven(double value) {
  constexpr double kMin = std::numeric_limits<std::int32_t>::min();
  constexpr double kMax = std::numeric_limits<std::int32_t>::max();
  if (std::isnan(value)) return 0;
  // nearbyint honours the default rounding mode, which is to-nearest-even.
  const double r = std::nearbyint(value);
  if (r <= kMin) return std::numeric_limits<std::int32_t>::min();
  if (r >= kMax) return std::numeric_limits<std::int32_t>::max();
  return static_cast<std::int32_t>(r);
}

std::int32_t PixelsToTwips(double pixels, double twipsPerPixel) {
  return RoundHalfEven(pixels * twipsPerPixel);
}

std::int32_t TwipsToPixels(double twips, double twipsPerPixel) {
  return RoundHalfEven(twips / twipsPerPixel);
}

}  // namespace zk
