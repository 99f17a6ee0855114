#pragma once

// Owners of GDI objects and device contexts. An object selected into a
// device context must not be deleted while it is selected (Windows refuses
// and leaks it): declare the owner before the selection, so that the
// selection ends first.

#include <utility>

#include "platform/win32/windows_headers.h"

namespace zk::win32 {

// A DIB of 32-bit pixels, top row first: as a picture of the screen and
// every surface we draw into is laid out.
inline BITMAPINFO TopDownDibInfo(int cx, int cy) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(info.bmiHeader);
  info.bmiHeader.biWidth = cx;
  info.bmiHeader.biHeight = -cy;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  return info;
}

// Deletes its pen, brush, font, bitmap or region when it goes.
template <class Handle>
class GdiObject {
 public:
  GdiObject() = default;
  explicit GdiObject(Handle handle) : handle_(handle) {}
  ~GdiObject() { reset(); }
  GdiObject(GdiObject&& other) noexcept : handle_(std::exchange(other.handle_, nullptr)) {}
  GdiObject& operator=(GdiObject&& other) noexcept {
    if (this != &other) reset(std::exchange(other.handle_, nullptr));
    return *this;
  }
  GdiObject(const GdiObject&) = delete;
  GdiObject& operator=(const GdiObject&) = delete;

  Handle get() const { return handle_; }
  explicit operator bool() const { return handle_ != nullptr; }
  // Hands the object to an owner that deletes it (SetWindowRgn takes a region).
  Handle release() { return std::exchange(handle_, nullptr); }
  void reset(Handle handle = nullptr) {
    if (handle_) DeleteObject(handle_);
    handle_ = handle;
  }

 private:
  Handle handle_ = nullptr;
};

// Keeps an object selected into a device context for one scope, then puts
// back what was selected before.
class Selection {
 public:
  Selection(HDC dc, HGDIOBJ object) : dc_(dc), old_(dc && object ? SelectObject(dc, object) : nullptr) {}
  ~Selection() {
    if (old_) SelectObject(dc_, old_);
  }
  Selection(const Selection&) = delete;
  Selection& operator=(const Selection&) = delete;

 private:
  HDC dc_;
  HGDIOBJ old_;
};

// A memory device context compatible with another one.
class MemoryDc {
 public:
  explicit MemoryDc(HDC compatibleWith) : dc_(CreateCompatibleDC(compatibleWith)) {}
  ~MemoryDc() {
    if (dc_) DeleteDC(dc_);
  }
  MemoryDc(const MemoryDc&) = delete;
  MemoryDc& operator=(const MemoryDc&) = delete;
  HDC get() const { return dc_; }
  explicit operator bool() const { return dc_ != nullptr; }

 private:
  HDC dc_;
};

// A 32-bit top-down DIB section kept selected into its own memory device
// context from one paint to the next: making a bitmap and selecting it costs
// the window system round trips, which a paint at every ruler tick would pay
// each time. Its pixels are the process's own virtual memory, given back
// whole when it goes (a heap would keep a freed block of this size).
class DibSurface {
 public:
  DibSurface() = default;
  ~DibSurface() { reset(); }
  DibSurface(const DibSurface&) = delete;
  DibSurface& operator=(const DibSurface&) = delete;

  // The surface's device context, cx by cy pixels, made again when the size
  // differs; nullptr when it cannot be made.
  HDC prepare(HDC compatibleWith, int cx, int cy) {
    if (dc_ && cx == cx_ && cy == cy_) return dc_;
    reset();
    if (cx <= 0 || cy <= 0) return nullptr;
    const BITMAPINFO info = TopDownDibInfo(cx, cy);
    dc_ = CreateCompatibleDC(compatibleWith);
    bitmap_ = dc_ ? CreateDIBSection(dc_, &info, DIB_RGB_COLORS, &bits_, nullptr, 0) : nullptr;
    old_ = bitmap_ && bits_ ? SelectObject(dc_, bitmap_) : nullptr;
    if (!old_) {
      reset();
      return nullptr;
    }
    cx_ = cx;
    cy_ = cy;
    return dc_;
  }
  void reset() {
    if (dc_ && old_) SelectObject(dc_, old_);
    if (bitmap_) DeleteObject(bitmap_);
    if (dc_) DeleteDC(dc_);
    dc_ = nullptr;
    bitmap_ = nullptr;
    old_ = nullptr;
    bits_ = nullptr;
    cx_ = cy_ = 0;
  }
  // Rows of width() pixels, 0x00RRGGBB; call GdiFlush before touching them
  // after drawing on the surface.
  DWORD* bits() const { return static_cast<DWORD*>(bits_); }
  HDC dc() const { return dc_; }  // nullptr until prepared
  int width() const { return cx_; }
  int height() const { return cy_; }

 private:
  HDC dc_ = nullptr;
  HBITMAP bitmap_ = nullptr;
  HGDIOBJ old_ = nullptr;
  void* bits_ = nullptr;
  int cx_ = 0, cy_ = 0;
};

// What a window paints through. A window of at most kMostPixels pixels has
// one surface of its own size; a larger one (the full-screen overlay) paints
// piece by piece through two surfaces of at most kMostPixels each, a band of
// rows as wide as the window and a band of columns as tall as it, so that
// the screen's picture stays the only large allocation while the overlay is
// open. The columns take a tall narrow strip (the ruler's upright line) in
// one piece, the rows everything else.
struct BackBuffer {
  // 64 rows of a 1920-pixel screen: 480 KB.
  static constexpr int kMostPixels = 1920 * 64;
  DibSurface rows;
  DibSurface columns;
  void reset() {
    rows.reset();
    columns.reset();
  }
};

// The whole screen's device context, released when it goes.
class ScreenDc {
 public:
  ScreenDc() : dc_(GetDC(nullptr)) {}
  ~ScreenDc() {
    if (dc_) ReleaseDC(nullptr, dc_);
  }
  ScreenDc(const ScreenDc&) = delete;
  ScreenDc& operator=(const ScreenDc&) = delete;
  HDC get() const { return dc_; }
  explicit operator bool() const { return dc_ != nullptr; }

 private:
  HDC dc_;
};

}  // namespace zk::win32
