// Follows the Win32 check box: https://learn.microsoft.com/windows/win32/controls/button-types
#include "platform/ui/controls.h"
#include "platform/win32/native_control.h"
#include "platform/win32/text.h"
#include "platform/win32/win32_backend.h"

namespace zk::win32 {

namespace {

constexpr ui::Colour kDefaultText = 0x000000;

WPARAM CheckState(int value) {
  return value == 1 ? BST_CHECKED : value == 2 ? BST_INDETERMINATE : BST_UNCHECKED;
}

class CheckBoxControl final : public NativeControl {
 public:
  CheckBoxControl(FormWindow& w, ui::CheckBox& b) : NativeControl(w, b), box_(b) {}

  CreateParams createParams(bool) const override {
    return {L"BUTTON", BS_AUTOCHECKBOX | WS_TABSTOP, 0, Widen(box_.caption())};
  }
  const std::string* caption() const override { return &box_.caption(); }
  void apply(ui::Prop) override { SendMessageW(hwnd, BM_SETCHECK, CheckState(box_.value()), 0); }
  void created() override {
    // A theme draws the caption in its own colour whatever the program says.
    if (box_.foreColor() != kDefaultText) DrawWithoutTheme(hwnd);
    apply(ui::Prop::Value);
  }
  void command(UINT code) override {
    if (code == BN_CLICKED) box_.setValue(SendMessageW(hwnd, BM_GETCHECK, 0, 0) == BST_CHECKED ? 1 : 0);
  }
  std::optional<LRESULT> colour(HDC dc) override {
    // Unset, the box shows the form around it.
    if (box_.backColor() == kSystemButtonFace && box_.foreColor() == kDefaultText)
      return NativeControl::colour(dc);
    return paintWith(dc, box_.backColor(), box_.foreColor());
  }

 private:
  ui::CheckBox& box_;
};

}  // namespace

std::unique_ptr<NativeControl> MakeCheckBoxControl(FormWindow& window, ui::Control& control) {
  return std::make_unique<CheckBoxControl>(window, static_cast<ui::CheckBox&>(control));
}

}  // namespace zk::win32
