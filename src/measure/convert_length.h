#pragma once

#include "platform/services.h"

namespace zk {

enum class Axis { Horizontal, Vertical };

// One length in all five units, each rounded to single precision.
struct LengthValues {
  float twip = 0;
  float mm = 0;
  float inch = 0;
  float point = 0;
  float pixel = 0;
  // The logical pixel: the twips / 15, uncorrected like Twip and Pixel.
  float dip = 0;
};

// mm, Inch and Point are scaled by the calibration factor; the axis picks
// the twips-per-pixel factor for Pixel. Each step is computed in double and
// rounded to single, so the last digit matches the reference readings.
LengthValues ConvertLength(float twips, Axis axis, double hoseiFactor, const ScreenMetrics& screen);

}  // namespace zk
