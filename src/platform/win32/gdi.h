#pragma once

// Owners of GDI objects and device contexts. An object selected into a
// device context must not be deleted while it is selected (Windows refuses
// and leaks it): declare the owner before the selection, so that the
// selection ends first.

#include <utility>

#include "platform/win32/windows_headers.h"

namespace zk::win32 {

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

// A memory bitmap kept selected into its own memory device context from one
// paint to the next: making a bitmap and selecting it costs the window
// system round trips, which a paint at every ruler tick would pay each time.
class BackBuffer {
 public:
  BackBuffer() = default;
  ~BackBuffer() { reset(); }
  BackBuffer(const BackBuffer&) = delete;
  BackBuffer& operator=(const BackBuffer&) = delete;

  // The buffer's device context, cx by cy pixels and compatible with the
  // given one, made again when the size differs; nullptr when it cannot be
  // made.
  HDC prepare(HDC compatibleWith, int cx, int cy) {
    if (dc_ && cx == cx_ && cy == cy_) return dc_;
    reset();
    if (cx <= 0 || cy <= 0) return nullptr;
    dc_ = CreateCompatibleDC(compatibleWith);
    bitmap_ = dc_ ? CreateCompatibleBitmap(compatibleWith, cx, cy) : nullptr;
    old_ = bitmap_ ? SelectObject(dc_, bitmap_) : nullptr;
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
    cx_ = cy_ = 0;
  }

 private:
  HDC dc_ = nullptr;
  HBITMAP bitmap_ = nullptr;
  HGDIOBJ old_ = nullptr;
  int cx_ = 0, cy_ = 0;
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
