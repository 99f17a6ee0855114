#include "platform/ui/controls.h"
#include "platform/win32/native_control.h"
#include "platform/win32/text.h"

namespace zk::win32 {

namespace {

WPARAM CheckState(int value) {
  return value == 1 ? BST_CHECKED : value == 2 ? BST_INDETERMINATE : BST_UNCHECKED;
}

class CheckBoxControl final : public NativeControl {
 public:
  CheckBoxControl(FormWindow& w, ui::CheckBox& b) : NativeControl(w, b), box_(b) {}

  WindowSpec spec(bool) const override {
    return {L"BUTTON", BS_AUTOCHECKBOX | WS_TABSTOP, 0, Widen(box_.caption())};
  }
  const std::string* caption() const override { return &box_.caption(); }
  void created() override { apply(ui::Prop::Value); }
  void apply(ui::Prop) override { SendMessageW(hwnd, BM_SETCHECK, CheckState(box_.value()), 0); }
  void command(UINT code) override {
    if (code == BN_CLICKED) box_.setValue(SendMessageW(hwnd, BM_GETCHECK, 0, 0) == BST_CHECKED ? 1 : 0);
  }

 private:
  ui::CheckBox& box_;
};

}  // namespace

std::unique_ptr<NativeControl> MakeCheckBoxControl(FormWindow& window, ui::Control& control) {
  return std::make_unique<CheckBoxControl>(window, static_cast<ui::CheckBox&>(control));
}

}  // namespace zk::win32
