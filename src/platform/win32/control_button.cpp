#include "platform/ui/controls.h"
#include "platform/win32/native_control.h"
#include "platform/win32/text.h"

namespace zk::win32 {

namespace {

class ButtonControl final : public NativeControl {
 public:
  ButtonControl(FormWindow& w, ui::Button& b) : NativeControl(w, b), button_(b) {}

  WindowSpec spec(bool) const override {
    return {L"BUTTON", BS_PUSHBUTTON | WS_TABSTOP, 0, Widen(button_.caption())};
  }
  const std::string* caption() const override { return &button_.caption(); }
  void command(UINT code) override {
    if (code == BN_CLICKED) button_.click();
  }

 private:
  ui::Button& button_;
};

}  // namespace

std::unique_ptr<NativeControl> MakeButtonControl(FormWindow& window, ui::Control& control) {
  return std::make_unique<ButtonControl>(window, static_cast<ui::Button&>(control));
}

}  // namespace zk::win32
