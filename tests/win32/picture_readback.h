#pragma once

// Reads a picture back the way another program would: a PNG through the
// system's WIC factory (COM, not the program's own way in), a DIB by its header.

#include <cstring>
#include <string>
#include <vector>

#include "platform/picture.h"
#include "platform/win32/windows_headers.h"

namespace zk::win32 {

struct DecodedImage {
  std::string error;  // "" when read
  int width = 0;
  int height = 0;
  std::vector<ScreenPixel> pixels;  // top-down, 0x00RRGGBB
  ScreenPixel at(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x] & 0xFFFFFF; }
};

DecodedImage DecodeWithWic(const std::string& png);
DecodedImage ReadDib(const std::string& dib);
// The bytes of a clipboard format, the clipboard open.
std::string ClipboardBytes(UINT format);

}  // namespace zk::win32
