// Follows the Win32 combo box: https://learn.microsoft.com/windows/win32/controls/combo-boxes
#include "platform/twips.h"
#include "platform/ui/controls.h"
#include "platform/win32/native_control.h"
#include "platform/win32/win32_backend.h"

namespace zk::win32 {

namespace {

// The drop-down part below the field: ten lines or so.
constexpr int kListTwips = 2400;

class ComboBoxControl final : public NativeControl {
 public:
  ComboBoxControl(FormWindow& w, ui::ComboBox& c) : NativeControl(w, c), combo_(c) {}

  CreateParams createParams(bool) const override {
    const DWORD kind = combo_.listOnly() ? CBS_DROPDOWNLIST : CBS_DROPDOWN | CBS_AUTOHSCROLL;
    return {L"COMBOBOX", kind | WS_VSCROLL | WS_TABSTOP, 0, {}};
  }
  int extraHeight() const override { return TwipsToPixels(kListTwips, backend().twipsPerPixelY()); }
  void created() override { apply(ui::Prop::List); }
  void apply(ui::Prop prop) override {
    if (prop == ui::Prop::List) SyncList(hwnd, combo_.items(), true);
    if (prop != ui::Prop::Text) SendMessageW(hwnd, CB_SETCURSEL, static_cast<WPARAM>(combo_.listIndex()), 0);
    // Resetting the list or the selection empties the field; a list alone
    // shows its entry and has no field of its own.
    if (!combo_.listOnly()) MirrorText(hwnd, combo_.text());
  }
  void command(UINT code) override {
    if (code == CBN_SELCHANGE) {
      const LRESULT index = SendMessageW(hwnd, CB_GETCURSEL, 0, 0);
      // The user's choice: the model puts the entry in the field and runs Click.
      if (index >= 0) combo_.setListIndex(static_cast<int>(index));
    } else if (code == CBN_EDITCHANGE) {
      combo_.setText(WindowText(hwnd));
    }
  }
  std::optional<LRESULT> colour(HDC) override { return std::nullopt; }

 private:
  ui::ComboBox& combo_;
};

}  // namespace

std::unique_ptr<NativeControl> MakeComboBoxControl(FormWindow& window, ui::Control& control) {
  return std::make_unique<ComboBoxControl>(window, static_cast<ui::ComboBox&>(control));
}

}  // namespace zk::win32
