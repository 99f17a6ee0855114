#include <cstring>

#include "platform/win32/system.h"
#include "platform/win32/text.h"

namespace zk::win32 {

bool ClipboardClear(HWND owner) {
  if (!OpenClipboard(owner)) return false;
  const bool ok = EmptyClipboard() != 0;
  CloseClipboard();
  return ok;
}

bool ClipboardSetText(HWND owner, const std::string& utf8) {
  const std::wstring text = Widen(utf8);
  const size_t bytes = (text.size() + 1) * sizeof(wchar_t);
  HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes);
  if (!memory) return false;
  void* target = GlobalLock(memory);
  if (!target) {
    GlobalFree(memory);
    return false;
  }
  std::memcpy(target, text.c_str(), bytes);
  GlobalUnlock(memory);
  if (!OpenClipboard(owner)) {
    GlobalFree(memory);
    return false;
  }
  // Taking ownership drops whatever other formats an earlier owner left,
  // so no stale text stays beside ours.
  bool ok = EmptyClipboard() != 0;
  ok = ok && SetClipboardData(CF_UNICODETEXT, memory) != nullptr;
  CloseClipboard();
  if (!ok) GlobalFree(memory);  // the system owns it only after a successful set
  return ok;
}

}  // namespace zk::win32

namespace zk::win32 {

namespace {

// A movable block of the system's, filled by `fill`; nullptr when none could be had.
template <class Fill>
HGLOBAL BlockOf(size_t bytes, Fill fill) {
  HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes);
  if (!memory) return nullptr;
  void* target = GlobalLock(memory);
  if (!target) {
    GlobalFree(memory);
    return nullptr;
  }
  fill(static_cast<BYTE*>(target));
  GlobalUnlock(memory);
  return memory;
}

// A bottom-up 24-bit DIB, the form every program that pastes a bitmap reads.
HGLOBAL DibOf(const PictureTile& image) {
  const int width = image.bounds.right - image.bounds.left, height = image.bounds.bottom - image.bounds.top;
  const size_t stride = (static_cast<size_t>(width) * 3 + 3) & ~size_t{3};
  const size_t pixels = stride * static_cast<size_t>(height);
  return BlockOf(sizeof(BITMAPINFOHEADER) + pixels, [&](BYTE* block) {
    BITMAPINFOHEADER header{};
    header.biSize = sizeof(header);
    header.biWidth = width;
    header.biHeight = height;
    header.biPlanes = 1;
    header.biBitCount = 24;
    header.biCompression = BI_RGB;
    header.biSizeImage = static_cast<DWORD>(pixels);
    std::memcpy(block, &header, sizeof(header));
    BYTE* rows = block + sizeof(header);
    for (int y = 0; y < height; ++y) {
      const ScreenPixel* from = image.row(image.bounds.top + y);
      BYTE* to = rows + static_cast<size_t>(height - 1 - y) * stride;
      std::memset(to + static_cast<size_t>(width) * 3, 0, stride - static_cast<size_t>(width) * 3);
      for (int x = 0; x < width; ++x, to += 3) {
        to[0] = static_cast<BYTE>(from[x]);
        to[1] = static_cast<BYTE>(from[x] >> 8);
        to[2] = static_cast<BYTE>(from[x] >> 16);
      }
    }
  });
}

}  // namespace

bool ClipboardSetImage(HWND owner, const PictureTile& image, const std::string& png) {
  HGLOBAL dib = DibOf(image);
  if (!dib) return false;
  HGLOBAL pngBlock = nullptr;
  if (!png.empty()) {
    pngBlock = BlockOf(png.size(), [&](BYTE* block) { std::memcpy(block, png.data(), png.size()); });
    if (!pngBlock) {
      GlobalFree(dib);
      return false;
    }
  }
  // The name other programs (and Wine's bridge to X, as image/png) know it by.
  const UINT pngFormat = RegisterClipboardFormatW(L"PNG");
  if (!OpenClipboard(owner)) {
    GlobalFree(dib);
    if (pngBlock) GlobalFree(pngBlock);
    return false;
  }
  bool ok = EmptyClipboard() != 0;
  const bool dibSet = ok && SetClipboardData(CF_DIB, dib) != nullptr;
  const bool pngSet = dibSet && pngBlock && pngFormat && SetClipboardData(pngFormat, pngBlock) != nullptr;
  CloseClipboard();
  if (!dibSet) GlobalFree(dib);
  if (pngBlock && !pngSet) GlobalFree(pngBlock);
  return dibSet && (pngSet || !pngBlock);
}

}  // namespace zk::win32
