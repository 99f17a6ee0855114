#include "platform/picture.h"

#include <algorithm>
#include <cstdlib>

namespace zk {

namespace {

std::size_t PixelsOf(const PixelRect& r) {
  return static_cast<std::size_t>(r.right - r.left) * static_cast<std::size_t>(r.bottom - r.top);
}

}  // namespace

int ColourDifference(ScreenPixel a, ScreenPixel b) {
  return std::max(
      {std::abs(RedOf(a) - RedOf(b)), std::abs(GreenOf(a) - GreenOf(b)), std::abs(BlueOf(a) - BlueOf(b))});
}

PictureView::PictureView(const PictureTile* tiles, int count) : tiles_(tiles), count_(count > 0 ? count : 0) {
  if (count_ == 0) return;
  first_ = tiles[0];
  bounds_ = first_.bounds;
  for (int i = 1; i < count_; ++i) {
    const PixelRect& r = tiles[i].bounds;
    bounds_ = {std::min(bounds_.left, r.left), std::min(bounds_.top, r.top), std::max(bounds_.right, r.right),
               std::max(bounds_.bottom, r.bottom)};
  }
}

const PictureTile* PictureView::tileAt(int x, int y) const {
  if (first_.holds(x, y)) return tiles_;
  for (int i = 1; i < count_; ++i)
    if (tiles_[i].holds(x, y)) return tiles_ + i;
  return nullptr;
}

ScreenPixel PictureView::atOtherTile(int x, int y) const {
  const PictureTile& t = *tileAt(x, y);
  return t.row(y)[x - t.bounds.left];
}

PictureView::Line PictureView::lineThrough(int x, int y, bool horizontal) const {
  const PictureTile& t = *tileAt(x, y);
  const PixelRect& b = t.bounds;
  if (horizontal) return {t.row(y), 1, b.left, b.right};
  return {t.pixels + (x - b.left), b.right - b.left, b.top, b.bottom};
}

void PictureView::readRow(int x, int y, int count, ScreenPixel outside, ScreenPixel* out) const {
  for (int end = x + count; x < end;) {
    const PictureTile* tile = tileAt(x, y);
    if (!tile) {
      *out++ = outside;
      ++x;
      continue;
    }
    const int run = std::min(end, tile->bounds.right) - x;
    const ScreenPixel* from = tile->row(y) + (x - tile->bounds.left);
    out = std::transform(from, from + run, out, [](ScreenPixel p) { return p & 0xFFFFFFu; });
    x += run;
  }
}

Picture Picture::Filled(int width, int height, ScreenPixel fill) {
  return Filled({PixelRect{0, 0, width, height}}, fill);
}

Picture Picture::Filled(const std::vector<PixelRect>& areas, ScreenPixel fill) {
  Picture picture;
  for (const PixelRect& area : areas) {
    if (area.empty()) continue;
    const std::size_t count = PixelsOf(area);
    auto* pixels = new ScreenPixel[count];
    std::fill(pixels, pixels + count, fill);
    picture.add(area, pixels, [](const ScreenPixel* p) { delete[] p; });
  }
  return picture;
}

void Picture::add(PixelRect bounds, ScreenPixel* pixels, Release release) {
  Owned owner(pixels, std::move(release));
  if (bounds.empty() || !pixels) return;
  tiles_.push_back({bounds, pixels});
  owned_.push_back(std::move(owner));
}

}  // namespace zk
