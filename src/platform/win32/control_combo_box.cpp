// Follows the Win32 combo box: https://learn.microsoft.com/windows/win32/controls/combo-boxes
#include "platform/twips.h"
#include "platform/ui/controls.h"
#include "platform/win32/errors.h"
#include "platform/win32/native_control.h"
#include "platform/win32/win32_backend.h"

namespace zk::win32 {

namespace {

// The drop-down part below the field: ten lines or so.
constexpr int kListTwips = 2400;

int ShiftState() {
  return (GetKeyState(VK_SHIFT) < 0 ? 1 : 0) | (GetKeyState(VK_CONTROL) < 0 ? 2 : 0) |
         (GetKeyState(VK_MENU) < 0 ? 4 : 0);
}

class ComboBoxControl final : public NativeControl {
 public:
  ComboBoxControl(FormWindow& w, ui::ComboBox& c) : NativeControl(w, c), combo_(c) {}

  CreateParams createParams(bool) const override {
    const DWORD kind = combo_.listOnly() ? CBS_DROPDOWNLIST : CBS_DROPDOWN | CBS_AUTOHSCROLL;
    return {L"COMBOBOX", kind | WS_VSCROLL | WS_TABSTOP, 0, {}};
  }
  int extraHeight() const override { return TwipsToPixels(kListTwips, backend().twipsPerPixelY()); }
  void created() override {
    apply(ui::Prop::List);
    // Keys reach the field's own edit window, or the combo box when it has none.
    subclass(&KeyProc);
    if (HWND edit = FindWindowExW(hwnd, nullptr, L"EDIT", nullptr))
      if (!AddSubclass(edit, &KeyProc, kControlSubclassId, reinterpret_cast<DWORD_PTR>(this)))
        ReportFailure("SetWindowSubclass");
  }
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
  static LRESULT CALLBACK KeyProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                  DWORD_PTR data) {
    auto* self = reinterpret_cast<ComboBoxControl*>(data);
    switch (msg) {
      case WM_NCDESTROY:
        RemoveSubclass(hwnd, &KeyProc, kControlSubclassId);
        break;
      case WM_KEYDOWN:
        self->eatChar_ = false;
        if (!self->window.applying && self->combo_.keyDown(static_cast<int>(wParam), ShiftState())) {
          // The character the key makes is not typed either.
          self->eatChar_ = true;
          return 0;
        }
        break;
      case WM_CHAR:
        if (self->eatChar_) {
          self->eatChar_ = false;
          return 0;
        }
        break;
      default:
        break;
    }
    return DefaultSubclassProc(hwnd, msg, wParam, lParam);
  }

  ui::ComboBox& combo_;
  bool eatChar_ = false;
};

}  // namespace

std::unique_ptr<NativeControl> MakeComboBoxControl(FormWindow& window, ui::Control& control) {
  return std::make_unique<ComboBoxControl>(window, static_cast<ui::ComboBox&>(control));
}

}  // namespace zk::win32
