#include "platform/win32/win32_backend.h"

// What the native controls report, handed to their peers.
namespace zk::win32 {

NativeControl* Win32Backend::peerOf(FormWindow& w, HWND child) const {
  auto it = w.controls.find(child);
  return it == w.controls.end() ? nullptr : it->second;
}

LRESULT Win32Backend::onCommand(FormWindow& w, HWND child, UINT code) {
  if (w.applying) return 0;
  if (NativeControl* peer = peerOf(w, child)) peer->command(code);
  return 0;
}

LRESULT Win32Backend::onNotify(FormWindow& w, WPARAM wParam, LPARAM lParam) {
  const auto* header = reinterpret_cast<const NMHDR*>(lParam);
  if (header)
    if (NativeControl* peer = peerOf(w, header->hwndFrom))
      if (const std::optional<LRESULT> answer = peer->notify(*header)) return *answer;
  return DefWindowProcW(w.hwnd, WM_NOTIFY, wParam, lParam);
}

LRESULT Win32Backend::onScroll(FormWindow& w, HWND child) {
  if (w.applying) return 0;
  if (NativeControl* peer = peerOf(w, child)) peer->scrolled();
  return 0;
}

LRESULT Win32Backend::onControlColour(FormWindow& w, UINT msg, HDC dc, HWND child) {
  if (NativeControl* peer = peerOf(w, child))
    if (const std::optional<LRESULT> brush = peer->colour(dc)) return *brush;
  return DefWindowProcW(w.hwnd, msg, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(child));
}

bool Win32Backend::onDrawItem(FormWindow& w, const DRAWITEMSTRUCT& item) {
  NativeControl* peer = peerOf(w, item.hwndItem);
  return peer && peer->drawItem(item);
}

}  // namespace zk::win32
