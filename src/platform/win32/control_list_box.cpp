// Follows the Win32 list box: https://learn.microsoft.com/windows/win32/controls/list-boxes
#include "platform/ui/controls.h"
#include "platform/win32/native_control.h"

namespace zk::win32 {

namespace {

class ListBoxControl final : public NativeControl {
 public:
  ListBoxControl(FormWindow& w, ui::ListBox& l) : NativeControl(w, l), list_(l) {}

  CreateParams createParams(bool) const override {
    return {L"LISTBOX", LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | WS_VSCROLL | WS_TABSTOP, WS_EX_CLIENTEDGE, {}};
  }
  void created() override { apply(ui::Prop::List); }
  void apply(ui::Prop) override { SyncList(hwnd, list_.items(), false); }
  std::optional<LRESULT> colour(HDC) override { return std::nullopt; }

 private:
  ui::ListBox& list_;
};

}  // namespace

std::unique_ptr<NativeControl> MakeListBoxControl(FormWindow& window, ui::Control& control) {
  return std::make_unique<ListBoxControl>(window, static_cast<ui::ListBox&>(control));
}

}  // namespace zk::win32
