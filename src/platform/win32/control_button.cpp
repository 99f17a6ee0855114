// Follows the Win32 push button: https://learn.microsoft.com/windows/win32/controls/button-types
#include "platform/ui/controls.h"
#include "platform/win32/native_control.h"
#include "platform/win32/text.h"
#include "platform/win32/win32_backend.h"

namespace zk::win32 {

namespace {

// A push button; one with a colour of its own has a face the form draws,
// since a themed button ignores the colours it is given.
class ButtonControl final : public NativeControl {
 public:
  ButtonControl(FormWindow& w, ui::Button& b) : NativeControl(w, b), button_(b) {}

  CreateParams createParams(bool) const override {
    return {L"BUTTON", static_cast<DWORD>(pushStyle() | WS_TABSTOP), 0, Widen(button_.caption())};
  }
  const std::string* caption() const override { return &button_.caption(); }
  void apply(ui::Prop prop) override {
    if (prop == ui::Prop::Style) SendMessageW(hwnd, BM_SETSTYLE, pushStyle(), TRUE);
  }
  void command(UINT code) override {
    if (code == BN_CLICKED) button_.click();
  }
  bool drawItem(const DRAWITEMSTRUCT& item) override {
    if (item.CtlType != ODT_BUTTON || !drawn()) return false;
    DrawButtonFace(backend(), item, ResolveColour(button_.backColor()), GetSysColor(COLOR_BTNTEXT),
                   button_.caption(), (item.itemState & ODS_SELECTED) != 0);
    return true;
  }

 private:
  bool drawn() const { return button_.backColor() != kSystemButtonFace; }
  // The default button shows the thick frame Enter presses.
  DWORD pushStyle() const {
    if (drawn()) return BS_OWNERDRAW;
    return button_.isDefault() ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON;
  }

  ui::Button& button_;
};

}  // namespace

std::unique_ptr<NativeControl> MakeButtonControl(FormWindow& window, ui::Control& control) {
  return std::make_unique<ButtonControl>(window, static_cast<ui::Button&>(control));
}

}  // namespace zk::win32
