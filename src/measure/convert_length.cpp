#include "measure/convert_length.h"

#include "measure/logical_pixels.h"

namespace zk {

LengthValues ConvertLength(float twips, Axis axis, double hoseiFactor, const ScreenMetrics& screen) {
  const double t = twips;
  LengthValues v;
  v.twip = twips;
  // The three constants as the program has always used them (about 59.5
  // twips per millimetre), left to right; the calibration absorbs the rest.
  const float mm0 = static_cast<float>(t / 56.7 * 0.01763668 * 54);
  v.mm = static_cast<float>(static_cast<double>(mm0) * hoseiFactor);
  v.inch = static_cast<float>(static_cast<double>(v.mm) / 25.4);
  v.point = static_cast<float>(static_cast<double>(v.mm) / 0.352778);
  const double twipsPerPixel = axis == Axis::Horizontal ? screen.twipsPerPixelX : screen.twipsPerPixelY;
  v.pixel = static_cast<float>(t / twipsPerPixel);
  v.dip = DipOfTwips(twips);
  return v;
}

}  // namespace zk
