#pragma once

// The one painter of drawn measurements: the overlay paints its sketch with
// it and a picture handed on is drawn with it, so both show the same pixels.

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/sketch.h"
#include "platform/win32/windows_headers.h"

namespace zk::win32 {

class Win32Backend;

// Plates drawn once and copied from then on: a plate is opaque, so its
// pixels are the same wherever it lies, and copying them costs a fraction of
// laying out and drawing its text. The overlay keeps one with its sketch;
// a picture drawn once needs none. Holds at most kPages pages of kPageWidth
// by kPageHeight pixels; a plate that does not fit is drawn as it comes.
class PlateCache {
 public:
  static constexpr int kPageWidth = 1024, kPageHeight = 256, kPages = 4;

  PlateCache();
  ~PlateCache();
  PlateCache(const PlateCache&) = delete;
  PlateCache& operator=(const PlateCache&) = delete;

  // Copies plate `index` of item `id` onto dc at its bounds, drawing it into
  // the cache first when the cache holds no such picture of it; false when
  // the cache cannot hold it (the caller draws it).
  bool copy(Win32Backend& backend, HDC dc, int id, std::size_t index, const ui::SketchPlate& plate);
  // Lets go of the plates of items that are not among `items`.
  void keepOnly(const std::vector<ui::SketchItem>& items);
  // How many plates it drew into itself: each one once, until it changes.
  int drawn() const { return drawn_; }

 private:
  struct Slot;
  struct Page;
  std::vector<Slot>::iterator find(int id, std::size_t index);
  bool place(HDC compatibleWith, int width, int height, Slot& slot);
  void clear();

  std::vector<Slot> slots_;  // by id and index
  std::vector<Page> pages_;
  long long deadPixels_ = 0;  // of plates that went or changed
  int drawn_ = 0;
};

// Draws `items` into `dc`, opaque (no pixel is blended with what lies
// beneath), item after item in their order. Item pixel (x, y) lands on the
// dc's pixel (x + offset.x, y + offset.y), the dc's own mapping left as it
// is; nothing outside `clip` (the dc's pixels, right and bottom excluded) is
// touched, and an item whose bounds (ui::BoundsOf) miss it is not drawn at
// all. Each item draws:
// - its segments: from a to b inclusive, `width` pixels wide with square
//   ends (half the width beyond each end); a level or upright one fills
//   exactly its pixels, the width centred on them as the overlay's lines are;
// - its arcs: the circle of `radius` round `centre`, pen `width`, from
//   `startDegrees` through `sweepDegrees` (counter-clockwise as seen on the
//   screen, negative sweeps clockwise; a sweep of 360 or more the whole
//   circle, 0 nothing);
// - above those, its plates: `bounds` filled with `plateColor`, the text
//   (lines parted by '\n') `insetPixels` inside them in the user-interface
//   font at 96 * `textScale` dpi, in `foreColor`, cut at the bounds.
// The dc's selections, clip, colours and modes are as before on return.
// Fonts come from the backend's cache; the dc may be any dc (a window's
// back buffer, a DIB section of a picture). With `plates`, plates are copied
// from it (drawn into it first when new), pixel for pixel as drawn without.
// With `bounds` (each item's ui::BoundsOf, in the items' order, kept by a
// caller that paints the same items often) they are not worked out again.
void PaintSketch(Win32Backend& backend, HDC dc, const std::vector<ui::SketchItem>& items, POINT offset,
                 const RECT& clip, PlateCache* plates = nullptr,
                 const std::vector<PixelRect>* bounds = nullptr);

// How a plate's text is laid out, measured and drawn alike.
inline constexpr UINT kPlateTextFormat = DT_LEFT | DT_NOPREFIX;

// A text on its plate, as the overlay's text shapes and the sketch's plates
// are drawn: `plate` filled with `plateBrush`, then the text `insetX` and
// `insetY` pixels inside it in the font selected into dc, cut at the plate.
void DrawPlate(HDC dc, const RECT& plate, HBRUSH plateBrush, int insetX, int insetY, COLORREF textColour,
               const std::string& text);

}  // namespace zk::win32
