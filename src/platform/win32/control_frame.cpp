// Follows the Win32 group box: https://learn.microsoft.com/windows/win32/controls/button-types
#include "platform/ui/controls.h"
#include "platform/win32/native_control.h"
#include "platform/win32/text.h"
#include "platform/win32/win32_backend.h"

namespace zk::win32 {

namespace {

// A group box around other controls, or without its border a plain panel
// of one colour.
class FrameControl final : public NativeControl {
 public:
  FrameControl(FormWindow& w, ui::Frame& f) : NativeControl(w, f), frame_(f) {}

  CreateParams createParams(bool) const override {
    // A panel lets the mouse through to the form, as a group box does.
    if (!frame_.bordered()) return {kPanelClass, WS_CLIPSIBLINGS, 0, {}, false};
    return {L"BUTTON", BS_GROUPBOX | WS_CLIPSIBLINGS, 0, Widen(frame_.caption())};
  }
  const std::string* caption() const override { return frame_.bordered() ? &frame_.caption() : nullptr; }
  void created() override {
    if (!frame_.bordered()) return;
    window.frames.push_back(hwnd);
    subclass(&FrameProc);
  }
  std::optional<LRESULT> colour(HDC dc) override {
    if (frame_.bordered()) return NativeControl::colour(dc);
    return paintWith(dc, frame_.backColor());
  }

 private:
  // A group box's inside shows the form (background, drawn controls) beneath it.
  static LRESULT CALLBACK FrameProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                    DWORD_PTR data) {
    auto* self = reinterpret_cast<FrameControl*>(data);
    if (msg == WM_NCDESTROY) {
      RemoveSubclass(hwnd, &FrameProc, kControlSubclassId);
    } else if (msg == WM_ERASEBKGND && self->window.hwnd) {
      RECT client{};
      GetClientRect(hwnd, &client);
      MapWindowPoints(hwnd, self->window.hwnd, reinterpret_cast<POINT*>(&client), 2);
      self->backend().drawBuffered(self->window, reinterpret_cast<HDC>(wParam), client, POINT{0, 0});
      return 1;
    }
    return DefaultSubclassProc(hwnd, msg, wParam, lParam);
  }

  ui::Frame& frame_;
};

}  // namespace

LRESULT CALLBACK PanelProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  const auto fill = [hwnd](HDC dc) {
    RECT client{};
    GetClientRect(hwnd, &client);
    const auto brush = reinterpret_cast<HBRUSH>(SendMessageW(
        GetParent(hwnd), WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(hwnd)));
    FillRect(dc, &client, brush ? brush : GetSysColorBrush(COLOR_BTNFACE));
  };
  switch (msg) {
    case WM_NCHITTEST:
      return HTTRANSPARENT;
    case WM_ERASEBKGND:
      return 1;  // WM_PAINT fills it all
    case WM_PAINT: {
      PAINTSTRUCT ps;
      if (HDC dc = BeginPaint(hwnd, &ps)) {
        fill(dc);
        EndPaint(hwnd, &ps);
      }
      return 0;
    }
    case WM_PRINTCLIENT:
      fill(reinterpret_cast<HDC>(wParam));
      return 0;
    default:
      return DefWindowProcW(hwnd, msg, wParam, lParam);
  }
}

std::unique_ptr<NativeControl> MakeFrameControl(FormWindow& window, ui::Control& control) {
  return std::make_unique<FrameControl>(window, static_cast<ui::Frame&>(control));
}

}  // namespace zk::win32
