// clang-format off
#include "platform/win32/win32_backend.h"
#include <initguid.h>
#include <wincodec.h>
// clang-format on

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "picture_readback.h"
#include "platform/ui/sketch.h"

namespace zk::win32 {
namespace {

constexpr ScreenPixel kGrey = 0x808080;

// Each channel steps at its own rate and wraps at 256, so a shifted pixel or swapped channels
// show: at (63, 10) red is 441 & 255 = 185, green 130 and blue 73.
ScreenPixel PatternAt(int x, int y) { return PixelOfRgb((x * 7) & 0xFF, (y * 13) & 0xFF, (x + y) & 0xFF); }

// Two screens with a gap of 16 pixels between them, the right one shorter.
Picture TwoScreens() {
  Picture p = Picture::Filled({{0, 0, 64, 48}, {80, 0, 144, 32}}, 0);
  for (const PictureTile& t : p.tiles())
    for (int y = t.bounds.top; y < t.bounds.bottom; ++y)
      for (int x = t.bounds.left; x < t.bounds.right; ++x) p.set(x, y, PatternAt(x, y));
  return p;
}

// row() takes the picture's own y, while the pointer it gives starts at the tile's left edge;
// hence only x is shifted. The mask drops the top byte.
ScreenPixel At(const PictureTile& t, int x, int y) { return t.row(y)[x - t.bounds.left] & 0xFFFFFF; }

// The drawn image is first checked at the seams, where x = 64 is the first column of the gap and y
// = 32 the first row below the right screen. It then serves as the reference for every pixel of
// the decoded PNG.
TEST(PictureExportWin32, APngWrittenThroughWicReadsBackPixelForPixelWithGreyWhereNoMonitorIs) {
  Win32Backend backend;
  const Picture screen = TwoScreens();
  const PixelRect area{0, 0, 144, 48};
  const std::optional<Picture> drawn = backend.drawPicture(screen.view(), area, kGrey, {}, {0, 0});
  ASSERT_TRUE(drawn);
  ASSERT_EQ(drawn->tiles().size(), 1u);
  const PictureTile& image = drawn->tiles()[0];
  ASSERT_EQ(image.bounds, area);
  EXPECT_EQ(At(image, 63, 10), PatternAt(63, 10));
  EXPECT_EQ(At(image, 64, 10), kGrey);   // the gap
  EXPECT_EQ(At(image, 100, 40), kGrey);  // below the shorter screen
  EXPECT_EQ(At(image, 80, 31), PatternAt(80, 31));

  const EncodedImage png = backend.encodePng(image);
  ASSERT_EQ(png.fault, ImageFault::None);
  ASSERT_EQ(png.bytes.compare(0, 8, "\x89PNG\r\n\x1a\n"), 0);
  const DecodedImage back = DecodeWithWic(png.bytes);
  ASSERT_EQ(back.error, "");
  ASSERT_EQ(back.width, 144);
  ASSERT_EQ(back.height, 48);
  for (int y = 0; y < 48; ++y)
    for (int x = 0; x < 144; ++x) ASSERT_EQ(back.at(x, y), At(image, x, y)) << x << "," << y;
}

// A form pixel plus the origin gives the screen pixel: the line from x = 30 to 60 at y = 10 lands
// at 20 to 50 in row 15. The plate's right and bottom are exclusive, so its last pixel is (99,
// 40), over the grey below the right screen.
TEST(PictureExportWin32, ItemsAreDrawnOpaqueAtTheirPlaceAndNothingElseChanges) {
  Win32Backend backend;
  const Picture screen = TwoScreens();
  // Items in pixels of a form whose corner is the screen pixel (-10, 5).
  const PixelPoint origin{-10, 5};
  ui::SketchItem item;
  item.id = 1;
  item.segments = {{{30, 10}, {60, 10}, 1, 0x0000FF}};
  item.plates = {{{70, 20, 110, 36}, "12", 0xFFFFFF, 0x203040, 3, 1.0}};
  const PixelRect area{10, 2, 130, 48};
  const std::optional<Picture> drawn = backend.drawPicture(screen.view(), area, kGrey, {item}, origin);
  ASSERT_TRUE(drawn);
  const PictureTile& image = drawn->tiles()[0];

  const PixelRect plate{60, 25, 100, 41};  // in screen pixels
  for (int x = 20; x <= 50; ++x) EXPECT_EQ(At(image, x, 15), PixelOfColour(0x0000FF)) << x;
  EXPECT_EQ(At(image, plate.left, plate.top), PixelOfColour(0x203040));
  EXPECT_EQ(At(image, plate.right - 1, plate.bottom - 1), PixelOfColour(0x203040));
  const PixelRect bounds = ui::BoundsOf(item);
  for (int y = area.top; y < area.bottom; ++y) {
    for (int x = area.left; x < area.right; ++x) {
      // BoundsOf() counts in the form's pixels, so the origin is taken off the screen pixel before
      // the two are compared. Outside these bounds the image must still hold the pattern or the
      // grey.
      const int fx = x - origin.x, fy = y - origin.y;
      if (fx >= bounds.left && fx < bounds.right && fy >= bounds.top && fy < bounds.bottom) continue;
      const bool shown = screen.view().contains(x, y);
      ASSERT_EQ(At(image, x, y), shown ? PatternAt(x, y) : kGrey) << x << "," << y;
    }
  }
}

TEST(PictureExportWin32, TheClipboardHoldsTheImageAsADibAndAsPngInPlaceOfItsText) {
  Win32Backend backend;
  const Picture screen = TwoScreens();
  const std::optional<Picture> drawn = backend.drawPicture(screen.view(), {0, 0, 144, 48}, kGrey, {}, {0, 0});
  ASSERT_TRUE(drawn);
  const PictureTile& image = drawn->tiles()[0];
  const EncodedImage png = backend.encodePng(image);
  ASSERT_EQ(png.fault, ImageFault::None);
  // Text goes in first, so that its absence afterwards shows that the image replaced it.
  ASSERT_TRUE(backend.clipboardSetText("301.0 [Pixel]"));

  ASSERT_TRUE(backend.clipboardSetImage(image, png.bytes));

  // ClipboardBytes() needs the clipboard open. Until CloseClipboard() only EXPECT checks are used,
  // so a failed one does not leave the test with the clipboard held.
  ASSERT_TRUE(OpenClipboard(nullptr));
  EXPECT_FALSE(IsClipboardFormatAvailable(CF_UNICODETEXT));
  const std::string dib = ClipboardBytes(CF_DIB);
  const std::string pngBack = ClipboardBytes(RegisterClipboardFormatW(L"PNG"));
  CloseClipboard();
  EXPECT_EQ(pngBack, png.bytes);
  const DecodedImage fromDib = ReadDib(dib);
  ASSERT_EQ(fromDib.error, "");
  ASSERT_EQ(fromDib.width, 144);
  ASSERT_EQ(fromDib.height, 48);
  for (int y = 0; y < 48; ++y)
    for (int x = 0; x < 144; ++x) ASSERT_EQ(fromDib.at(x, y), At(image, x, y)) << x << "," << y;
}

}  // namespace
}  // namespace zk::win32
