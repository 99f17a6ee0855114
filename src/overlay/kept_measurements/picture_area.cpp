#include "overlay/kept_measurements/picture_area.h"

#include "platform/monitors.h"

namespace zk {

PixelRect PictureArea(const std::vector<PixelRect>& coveredScreens, const std::vector<PixelRect>& drawn) {
  const PixelRect whole = BoundsOf(coveredScreens);
  if (whole.empty()) return {};

  const PixelRect content = BoundsOf(drawn);
  if (content.empty()) return whole;
  const int m = kPictureMarginPixels;
  const PixelRect framed{content.left - m, content.top - m, content.right + m, content.bottom + m};

  // Where the framed box leaves every screen (a gap, a shorter monitor
  // beside a taller one) only the part that some screen shows counts.
  PixelRect shown;
  for (const PixelRect& screen : coveredScreens) shown = Union(shown, Intersection(framed, screen));
  return shown.empty() ? whole : shown;
}

}  // namespace zk
