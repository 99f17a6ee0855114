#pragma once

#include "program/options.h"

namespace zk {

// The loupe's magnifications, smallest first; 8 at first.
inline constexpr const auto& kLoupeZooms = kLoupeZoomSteps;
inline constexpr int kDefaultLoupeZoom = 8;
// From this zoom up the cells are parted by grid lines.
inline constexpr int kLoupeGridFromZoom = 8;

bool IsLoupeZoom(int zoom);

// The zoom after the wheel turned this many notches (positive: away from
// the user, larger), held at the smallest and the largest. A zoom that is
// none of the steps counts as the default one.
int StepLoupeZoom(int zoom, int notches);

// Turns of the mouse wheel add up to notches of 120 each, as Windows
// counts them; a fine-grained wheel sends parts of one.
class WheelNotches {
 public:
  static constexpr int kDelta = 120;
  // Picking up where an earlier count left off (kept between events).
  explicit WheelNotches(int rest = 0) : rest_(rest) {}
  int rest() const { return rest_; }
  // Whole notches completed by this delta; the rest waits for the next.
  int add(int delta);

 private:
  int rest_ = 0;
};

}  // namespace zk
