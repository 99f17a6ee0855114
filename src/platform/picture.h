#pragma once

#include <cstdint>
#include <functional>
#include <memory>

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

// Read access to a picture's pixels, top-down, width pixels a row. A read
// counter, when attached, counts every read (the snap rule's bound).
class PictureView {
 public:
  PictureView() = default;
  PictureView(const ScreenPixel* pixels, int width, int height)
      : pixels_(pixels), width_(pixels ? width : 0), height_(pixels ? height : 0) {}

  int width() const { return width_; }
  int height() const { return height_; }
  bool empty() const { return width_ <= 0 || height_ <= 0; }
  bool contains(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }
  // Only for a pixel that contains() accepts.
  ScreenPixel at(int x, int y) const {
    if (reads_) ++*reads_;
    return pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
                   static_cast<std::size_t>(x)];
  }
  void countReadsIn(int* counter) { reads_ = counter; }

 private:
  const ScreenPixel* pixels_ = nullptr;
  int width_ = 0;
  int height_ = 0;
  int* reads_ = nullptr;
};

// A picture of the screen: owns its pixels, which the backend that took it
// frees its own way (a DIB section, a plain buffer). Moves; a copy is asked
// for by name: the picture is the one large allocation the overlay makes.
class Picture {
 public:
  using Release = std::function<void(const ScreenPixel*)>;

  Picture() = default;
  Picture(ScreenPixel* pixels, int width, int height, Release release)
      : pixels_(pixels, std::move(release)), width_(width), height_(height) {}
  // A picture in a buffer of its own, every pixel `fill` (for tests and backends
  // without a screen).
  static Picture Filled(int width, int height, ScreenPixel fill);
  // A buffer of its own with the same pixels: copies are made on purpose only.
  Picture copy() const;

  int width() const { return width_; }
  int height() const { return height_; }
  bool empty() const { return !pixels_ || width_ <= 0 || height_ <= 0; }
  PictureView view() const { return PictureView(pixels_.get(), width_, height_); }
  const ScreenPixel* pixels() const { return pixels_.get(); }
  // For the picture's maker: a synthetic picture is painted pixel by pixel.
  void set(int x, int y, ScreenPixel p) {
    pixels_
        .get()[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)] =
        p;
  }

 private:
  std::unique_ptr<ScreenPixel, Release> pixels_{nullptr, Release([](const ScreenPixel*) {})};
  int width_ = 0;
  int height_ = 0;
};

}  // namespace zk
