// Follows the Win32 edit control: https://learn.microsoft.com/windows/win32/controls/edit-controls
#include <algorithm>

#include "platform/ui/controls.h"
#include "platform/win32/native_control.h"
#include "platform/win32/text.h"
#include "platform/win32/win32_backend.h"

namespace zk::win32 {

namespace {

constexpr ui::Colour kSystemWindow = 0x80000005;

DWORD ScrollStyle(ui::ScrollBars bars) {
  switch (bars) {
    case ui::ScrollBars::Horizontal:
      return WS_HSCROLL;
    case ui::ScrollBars::Vertical:
      return WS_VSCROLL;
    case ui::ScrollBars::Both:
      return WS_HSCROLL | WS_VSCROLL;
    case ui::ScrollBars::None:
      break;
  }
  return 0;
}

class TextBoxControl final : public NativeControl {
 public:
  TextBoxControl(FormWindow& w, ui::TextBox& b) : NativeControl(w, b), box_(b) {}

  // Multi-line and scroll bars are styles of the window's making.
  CreateParams createParams(bool) const override {
    DWORD style = WS_TABSTOP | ScrollStyle(box_.scrollBars());
    const ui::ScrollBars bars = box_.scrollBars();
    // Without a horizontal bar a multi-line box breaks its lines at the edge.
    if (!box_.multiLine() || bars == ui::ScrollBars::Horizontal || bars == ui::ScrollBars::Both)
      style |= ES_AUTOHSCROLL;
    if (box_.multiLine()) style |= ES_MULTILINE | ES_WANTRETURN | ES_AUTOVSCROLL;
    if (box_.digitsOnly()) style |= ES_NUMBER;
    return {L"EDIT", style, WS_EX_CLIENTEDGE, Widen(box_.text())};
  }
  void created() override { apply(ui::Prop::Text); }
  void apply(ui::Prop prop) override {
    if (prop == ui::Prop::Style) return;
    SendMessageW(hwnd, EM_LIMITTEXT, static_cast<WPARAM>(std::max(box_.maxLength(), 0)), 0);
    MirrorText(hwnd, box_.text());
  }
  void command(UINT code) override {
    if (code == EN_CHANGE) box_.setText(WindowText(hwnd));
  }
  std::optional<LRESULT> colour(HDC dc) override {
    if (box_.backColor() == kSystemWindow) return std::nullopt;
    return paintWith(dc, box_.backColor());
  }

 private:
  ui::TextBox& box_;
};

}  // namespace

std::unique_ptr<NativeControl> MakeTextBoxControl(FormWindow& window, ui::Control& control) {
  return std::make_unique<TextBoxControl>(window, static_cast<ui::TextBox&>(control));
}

}  // namespace zk::win32
