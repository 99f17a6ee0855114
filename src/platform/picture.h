#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/twips.h"

namespace zk {

// A pixel of a screen picture as a 32-bit DIB holds it: 0x00RRGGBB (the
// bytes blue, green, red, unused). The ui model's colours are 0x00BBGGRR.
using ScreenPixel = std::uint32_t;

inline int RedOf(ScreenPixel p) { return static_cast<int>((p >> 16) & 0xFF); }
inline int GreenOf(ScreenPixel p) { return static_cast<int>((p >> 8) & 0xFF); }
inline int BlueOf(ScreenPixel p) { return static_cast<int>(p & 0xFF); }
inline ScreenPixel PixelOfRgb(int red, int green, int blue) {
  return static_cast<ScreenPixel>(((red & 0xFF) << 16) | ((green & 0xFF) << 8) | (blue & 0xFF));
}
// The same colour as the ui model writes it (0x00BBGGRR), and back.
inline std::uint32_t ColourOfPixel(ScreenPixel p) {
  return static_cast<std::uint32_t>(RedOf(p) | (GreenOf(p) << 8) | (BlueOf(p) << 16));
}
inline ScreenPixel PixelOfColour(std::uint32_t bgr) {
  return PixelOfRgb(static_cast<int>(bgr & 0xFF), static_cast<int>((bgr >> 8) & 0xFF),
                    static_cast<int>((bgr >> 16) & 0xFF));
}

// How far apart two colours are: the largest of their three channel differences.
int ColourDifference(ScreenPixel a, ScreenPixel b);

// One rectangle of a picture: the pixels of `bounds` (screen pixels),
// top-down, a row its width.
struct PictureTile {
  PixelRect bounds;
  const ScreenPixel* pixels = nullptr;

  bool holds(int x, int y) const {
    return x >= bounds.left && y >= bounds.top && x < bounds.right && y < bounds.bottom;
  }
  const ScreenPixel* row(int y) const {
    return pixels +
           static_cast<std::size_t>(y - bounds.top) * static_cast<std::size_t>(bounds.right - bounds.left);
  }
};

// Read access to a picture's pixels by screen pixel. A picture of several
// screens is a tile each: pixels on none of them are not in it. A read
// counter, when attached, counts every read (the snap rule's bound).
class PictureView {
 public:
  PictureView() = default;
  // The tiles stay the caller's.
  PictureView(const PictureTile* tiles, int count);

  // The smallest rectangle holding every tile.
  PixelRect bounds() const { return bounds_; }
  bool empty() const { return count_ == 0; }
  // Reading one tile needs no search: the first is asked before the rest.
  bool contains(int x, int y) const { return first_.holds(x, y) || (count_ > 1 && tileAt(x, y)); }
  // The tile holding a pixel; nullptr for a pixel on none.
  const PictureTile* tileAt(int x, int y) const;
  // Only for a pixel that contains() accepts.
  ScreenPixel at(int x, int y) const {
    if (reads_) ++*reads_;
    return first_.holds(x, y) ? first_.row(y)[x - first_.bounds.left] : atOtherTile(x, y);
  }
  // One tile's pixels along its row (horizontal) or its column through a
  // pixel: pixel i of that line for first <= i < end. Rules that walk a
  // line read it without the tile search.
  struct Line {
    const ScreenPixel* start = nullptr;  // pixel `first`
    std::ptrdiff_t step = 0;
    int first = 0, end = 0;
    bool holds(int i) const { return i >= first && i < end; }
  };
  // Only for a pixel that contains() accepts.
  Line lineThrough(int x, int y, bool horizontal) const;
  // As at(x, y), counted alike, for i that the line holds.
  ScreenPixel at(const Line& line, int i) const {
    if (reads_) ++*reads_;
    return line.start[(i - line.first) * line.step];
  }
  // `count` pixels of row y from x on into `out`, colours only (the unused
  // byte cleared), `outside` where no tile has them. Not counted as reads.
  void readRow(int x, int y, int count, ScreenPixel outside, ScreenPixel* out) const;
  void countReadsIn(int* counter) { reads_ = counter; }

 private:
  ScreenPixel atOtherTile(int x, int y) const;

  PictureTile first_;
  const PictureTile* tiles_ = nullptr;
  int count_ = 0;
  PixelRect bounds_;
  int* reads_ = nullptr;
};

// A picture of the screen: owns its tiles' pixels, which the backend that
// took them frees its own way (a DIB section, a plain buffer). It moves and
// is never copied: it is the one large allocation the overlay makes.
class Picture {
 public:
  using Release = std::function<void(const ScreenPixel*)>;

  Picture() = default;
  // A buffer of its own for each rectangle, every pixel `fill` (for tests and
  // backends without a screen).
  static Picture Filled(int width, int height, ScreenPixel fill);
  static Picture Filled(const std::vector<PixelRect>& areas, ScreenPixel fill);
  // The pixels of `bounds`, freed by `release`; an empty rectangle is left out.
  void add(PixelRect bounds, ScreenPixel* pixels, Release release);

  const std::vector<PictureTile>& tiles() const { return tiles_; }
  bool empty() const { return tiles_.empty(); }
  PictureView view() const { return PictureView(tiles_.data(), static_cast<int>(tiles_.size())); }
  // For the picture's maker: a synthetic picture is painted pixel by pixel,
  // on a pixel that the view contains.
  void set(int x, int y, ScreenPixel p) {
    const PictureView v = view();
    const PictureTile& t = *v.tileAt(x, y);
    const_cast<ScreenPixel*>(t.row(y))[x - t.bounds.left] = p;
  }

 private:
  using Owned = std::unique_ptr<ScreenPixel, Release>;
  std::vector<PictureTile> tiles_;
  std::vector<Owned> owned_;
};

}  // namespace zk
