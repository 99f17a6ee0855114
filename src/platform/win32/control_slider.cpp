// Follows the Win32 trackbar: https://learn.microsoft.com/windows/win32/controls/trackbar-controls
#include "platform/ui/controls.h"
#include "platform/win32/native_control.h"
#include "platform/win32/win32_backend.h"

namespace zk::win32 {

namespace {

class SliderControl final : public NativeControl {
 public:
  SliderControl(FormWindow& w, ui::Slider& s) : NativeControl(w, s), slider_(s) {}

  CreateParams createParams(bool) const override {
    return {TRACKBAR_CLASSW, TBS_HORZ | TBS_NOTICKS | WS_TABSTOP, 0, {}};
  }
  void created() override {
    subclass(&SliderProc);
    apply(ui::Prop::Value);
  }
  void apply(ui::Prop) override {
    SendMessageW(hwnd, TBM_SETRANGEMIN, FALSE, slider_.min());
    SendMessageW(hwnd, TBM_SETRANGEMAX, FALSE, slider_.max());
    SendMessageW(hwnd, TBM_SETPOS, TRUE, slider_.value());
  }
  // Keys and dragging move the value; only a release of the mouse clicks.
  void scrolled() override { slider_.setValue(position()); }

 private:
  int position() const { return static_cast<int>(SendMessageW(hwnd, TBM_GETPOS, 0, 0)); }

  // The slider's Click: a release of the left button that went down on it.
  static LRESULT CALLBACK SliderProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                     DWORD_PTR data) {
    auto* self = reinterpret_cast<SliderControl*>(data);
    switch (msg) {
      case WM_NCDESTROY:
        RemoveSubclass(hwnd, &SliderProc, kControlSubclassId);
        break;
      case WM_LBUTTONDOWN:
        self->pressed_ = true;
        break;
      case WM_LBUTTONUP: {
        const LRESULT result = DefaultSubclassProc(hwnd, msg, wParam, lParam);
        if (!self->pressed_ || self->window.applying) return result;
        self->pressed_ = false;
        ui::Slider& slider = self->slider_;
        slider.setValue(self->position());
        if (slider.onClick) slider.onClick();
        return result;
      }
      default:
        break;
    }
    return DefaultSubclassProc(hwnd, msg, wParam, lParam);
  }

  ui::Slider& slider_;
  bool pressed_ = false;  // the left button went down on the slider
};

}  // namespace

std::unique_ptr<NativeControl> MakeSliderControl(FormWindow& window, ui::Control& control) {
  return std::make_unique<SliderControl>(window, static_cast<ui::Slider&>(control));
}

}  // namespace zk::win32
