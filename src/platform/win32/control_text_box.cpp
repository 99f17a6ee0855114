#include <algorithm>

#include "platform/ui/controls.h"
#include "platform/win32/native_control.h"
#include "platform/win32/text.h"

namespace zk::win32 {

namespace {

class TextBoxControl final : public NativeControl {
 public:
  TextBoxControl(FormWindow& w, ui::TextBox& b) : NativeControl(w, b), box_(b) {}

  WindowSpec spec(bool) const override {
    return {L"EDIT", ES_AUTOHSCROLL | WS_TABSTOP, WS_EX_CLIENTEDGE, Widen(box_.text())};
  }
  void created() override { apply(ui::Prop::Text); }
  void apply(ui::Prop) override {
    SendMessageW(hwnd, EM_LIMITTEXT, static_cast<WPARAM>(std::max(box_.maxLength(), 0)), 0);
    MirrorText(hwnd, box_.text());
  }
  void command(UINT code) override {
    if (code == EN_CHANGE) box_.setText(WindowText(hwnd));
  }
  std::optional<LRESULT> colour(HDC) override { return std::nullopt; }

 private:
  ui::TextBox& box_;
};

}  // namespace

std::unique_ptr<NativeControl> MakeTextBoxControl(FormWindow& window, ui::Control& control) {
  return std::make_unique<TextBoxControl>(window, static_cast<ui::TextBox&>(control));
}

}  // namespace zk::win32
