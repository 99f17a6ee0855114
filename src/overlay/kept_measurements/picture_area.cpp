#include "overlay/kept_measurements/picture_area.h"

#include <algorithm>
#include <optional>

namespace zk {

namespace {

PixelRect Intersection(const PixelRect& a, const PixelRect& b) {
  return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
          std::min(a.bottom, b.bottom)};
}

void Grow(std::optional<PixelRect>& box, const PixelRect& r) {
  if (r.empty()) return;
  if (!box) {
    box = r;
    return;
  }
  *box = {std::min(box->left, r.left), std::min(box->top, r.top), std::max(box->right, r.right),
          std::max(box->bottom, r.bottom)};
}

}  // namespace

PixelRect PictureArea(const std::vector<PixelRect>& coveredScreens, const std::vector<PixelRect>& drawn) {
  std::optional<PixelRect> whole;
  for (const PixelRect& screen : coveredScreens) Grow(whole, screen);
  if (!whole) return {};

  std::optional<PixelRect> content;
  for (const PixelRect& r : drawn) Grow(content, r);
  if (!content) return *whole;
  const int m = kPictureMarginPixels;
  const PixelRect framed{content->left - m, content->top - m, content->right + m, content->bottom + m};

  // Where the framed box leaves every screen (a gap, a shorter monitor
  // beside a taller one) only the part that some screen shows counts.
  std::optional<PixelRect> shown;
  for (const PixelRect& screen : coveredScreens) Grow(shown, Intersection(framed, screen));
  return shown ? *shown : *whole;
}

}  // namespace zk
