#pragma once

#include <vector>

#include "platform/win32/gdi.h"
#include "platform/win32/windows_headers.h"

namespace zk::win32 {

// A 32-bit top-down bitmap selected into its own memory context.
class Canvas {
 public:
  Canvas(int width, int height) : width_(width), height_(height), dc_(CreateCompatibleDC(nullptr)) {
    const BITMAPINFO info = TopDownDibInfo(width, height);
    bitmap_ = CreateDIBSection(dc_, &info, DIB_RGB_COLORS, reinterpret_cast<void**>(&bits_), nullptr, 0);
    old_ = SelectObject(dc_, bitmap_);
  }
  ~Canvas() {
    SelectObject(dc_, old_);
    DeleteObject(bitmap_);
    DeleteDC(dc_);
  }
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  HDC dc() const { return dc_; }
  bool ready() const { return bits_ != nullptr; }
  std::vector<DWORD> pixels() const {
    GdiFlush();
    return std::vector<DWORD>(bits_, bits_ + static_cast<size_t>(width_) * height_);
  }
  // What a WM_PAINT of the region (or of everything) would draw.
  void print(HWND form, HRGN onlyThere = nullptr) {
    SelectClipRgn(dc_, onlyThere);
    SendMessageW(form, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc_), PRF_CLIENT);
    SelectClipRgn(dc_, nullptr);
  }

 private:
  int width_, height_;
  HDC dc_;
  HBITMAP bitmap_ = nullptr;
  HGDIOBJ old_ = nullptr;
  DWORD* bits_ = nullptr;
};

}  // namespace zk::win32
