/*
 * Composes a picture off screen by copying an area's pixels into a bitmap and painting sketch
 * items over them with the window's own PaintSketch; PNG encoding, the clipboard and the pictures
 * folder are passed on to helpers.
 */
#include <algorithm>
#include <optional>
#include <vector>

#include "platform/win32/errors.h"
#include "platform/win32/gdi.h"
#include "platform/win32/png_encoder.h"
#include "platform/win32/sketch_paint.h"
#include "platform/win32/win32_backend.h"

namespace zk::win32 {

std::optional<Picture> Win32Backend::drawPicture(const PictureView& screen, PixelRect area,
                                                 ScreenPixel outside,
                                                 const std::vector<ui::SketchItem>& items,
                                                 PixelPoint itemsOrigin) {
  if (area.empty()) return std::nullopt;
  const int width = area.right - area.left, height = area.bottom - area.top;
  const BITMAPINFO info = TopDownDibInfo(width, height);
  void* bits = nullptr;
  GdiObject<HBITMAP> dib(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
  if (!dib || !bits) {
    ReportFailure("CreateDIBSection");
    return std::nullopt;
  }
  auto* pixels = static_cast<ScreenPixel*>(bits);
  // Rows lie packed from the top: at a width of 100, row 2 starts at pixel 200.
  for (int y = 0; y < height; ++y)
    screen.readRow(area.left, area.top + y, width, outside, pixels + static_cast<size_t>(y) * width);
  {
    const MemoryDc memory(nullptr);
    if (!memory) {
      ReportFailure("CreateCompatibleDC");
      return std::nullopt;
    }
    const Selection selected(memory.get(), dib.get());
    const RECT clip{0, 0, width, height};
    // The bitmap's first pixel is the area's top-left corner: with an area from (300, 200), an
    // itemsOrigin of (320, 210) becomes (20, 10).
    PaintSketch(*this, memory.get(), items, {itemsOrigin.x - area.left, itemsOrigin.y - area.top}, clip);
    // What GDI drew is in the bits once it has finished.
    GdiFlush();
  }
  // The pixels live in the bitmap's own memory, so the handle must outlast this call: the
  // picture's deleter takes it over and frees both together.
  HBITMAP handle = dib.release();
  Picture picture;
  picture.add(area, pixels, [handle](const ScreenPixel*) { DeleteObject(handle); });
  return picture;
}

EncodedImage Win32Backend::encodePng(const PictureTile& image) { return EncodePng(windowsCodecs_, image); }

bool Win32Backend::clipboardSetImage(const PictureTile& image, const std::string& png) {
  return ClipboardSetImage(ownerWindow_, image, png);
}

std::string Win32Backend::picturesFolder() const { return PicturesFolder(); }

}  // namespace zk::win32
