#include "overlay/placement_aids/loupe_zoom.h"

#include <algorithm>
#include <iterator>

namespace zk {

bool IsLoupeZoom(int zoom) {
  return std::find(std::begin(kLoupeZooms), std::end(kLoupeZooms), zoom) != std::end(kLoupeZooms);
}

int StepLoupeZoom(int zoom, int notches) {
  const int count = static_cast<int>(std::size(kLoupeZooms));
  const auto* at =
      std::find(std::begin(kLoupeZooms), std::end(kLoupeZooms), IsLoupeZoom(zoom) ? zoom : kDefaultLoupeZoom);
  const int index = static_cast<int>(at - std::begin(kLoupeZooms));
  // Widened first: a wheel's delta can be any int.
  const long long next =
      std::clamp(static_cast<long long>(index) + notches, 0LL, static_cast<long long>(count - 1));
  return kLoupeZooms[next];
}

int WheelNotches::add(int delta) {
  // A turn the other way drops what was left of the last one.
  if ((delta > 0 && rest_ < 0) || (delta < 0 && rest_ > 0)) rest_ = 0;
  const long long total = static_cast<long long>(rest_) + delta;
  const long long notches = total / kDelta;
  rest_ = static_cast<int>(total - notches * kDelta);
  return static_cast<int>(notches);
}

}  // namespace zk
