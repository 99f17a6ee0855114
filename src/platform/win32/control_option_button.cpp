// Follows the Win32 radio button: https://learn.microsoft.com/windows/win32/controls/button-types
#include "platform/ui/controls.h"
#include "platform/win32/native_control.h"
#include "platform/win32/text.h"
#include "platform/win32/win32_backend.h"

namespace zk::win32 {

namespace {

// An option button: a radio button, or a push button with a coloured face
// (graphical) that the form draws.
class OptionButtonControl final : public NativeControl {
 public:
  OptionButtonControl(FormWindow& w, ui::OptionButton& o) : NativeControl(w, o), option_(o) {}

  CreateParams createParams(bool startsGroup) const override {
    // A group is one tab stop, on its selected button; a group with none
    // selected starts at its first.
    const bool tabStop = option_.value() || (startsGroup && !groupHasSelection());
    return {L"BUTTON",
            static_cast<DWORD>((option_.graphical() ? BS_OWNERDRAW : BS_AUTORADIOBUTTON) |
                               (tabStop ? WS_TABSTOP : 0)),
            0, Widen(option_.caption())};
  }
  const std::string* caption() const override { return &option_.caption(); }
  void created() override {
    // A drawn face is no radio button to the dialog keys: the arrows are its own.
    if (option_.graphical()) subclass(&ColourButtonProc);
    // Unchecking would also take the group's tab stop away.
    if (option_.value()) apply(ui::Prop::Value);
  }
  void apply(ui::Prop) override {
    if (!option_.graphical()) {
      // The system moves the tab stop with the check.
      SendMessageW(hwnd, BM_SETCHECK, option_.value() ? BST_CHECKED : BST_UNCHECKED, 0);
      return;
    }
    InvalidateRect(hwnd, nullptr, FALSE);  // the face shows the state
    if (option_.value()) moveGroupTabStopHere();
  }
  void command(UINT code) override {
    if (code == BN_CLICKED) option_.setValue(true);
  }
  std::optional<LRESULT> colour(HDC dc) override {
    if (option_.graphical()) return NativeControl::colour(dc);
    return paintWith(dc, option_.backColor(), option_.foreColor());
  }
  bool drawItem(const DRAWITEMSTRUCT& item) override;

 private:
  // The buttons of a frame (or of the form) make one group.
  bool groupHasSelection() const {
    for (const ui::Control* c : window.form.controls())
      if (c->kind() == ui::ControlKind::OptionButton && c->container() == option_.container() &&
          static_cast<const ui::OptionButton*>(c)->value())
        return true;
    return false;
  }

  void moveGroupTabStopHere() {
    for (ui::Control* c : window.form.controls()) {
      if (c->kind() != ui::ControlKind::OptionButton || c->container() != option_.container()) continue;
      if (const auto* native = dynamic_cast<const NativeControl*>(c->peer.get()))
        SetTabStop(native->hwnd, c == &option_);
    }
  }

  // The arrows move through a group of coloured faces and select, as they
  // do through radio buttons.
  static LRESULT CALLBACK ColourButtonProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                           DWORD_PTR data) {
    auto* self = reinterpret_cast<OptionButtonControl*>(data);
    switch (msg) {
      case WM_NCDESTROY:
        RemoveSubclass(hwnd, &ColourButtonProc, kControlSubclassId);
        break;
      case WM_GETDLGCODE:
        return DefaultSubclassProc(hwnd, msg, wParam, lParam) | DLGC_WANTARROWS;
      case WM_KEYDOWN: {
        const bool back = wParam == VK_LEFT || wParam == VK_UP;
        if (!back && wParam != VK_RIGHT && wParam != VK_DOWN) break;
        FormWindow& w = self->window;
        HWND next = GetNextDlgGroupItem(w.hwnd, hwnd, back);
        auto it = w.controls.find(next);
        if (!next || next == hwnd || it == w.controls.end() || w.applying) return 0;
        SetFocus(next);
        static_cast<ui::OptionButton&>(it->second->control).setValue(true);
        return 0;
      }
      default:
        break;
    }
    return DefaultSubclassProc(hwnd, msg, wParam, lParam);
  }

  ui::OptionButton& option_;
};

bool OptionButtonControl::drawItem(const DRAWITEMSTRUCT& item) {
  if (item.CtlType != ODT_BUTTON) return false;
  DrawButtonFace(backend(), item, ResolveColour(option_.backColor()), ResolveColour(option_.foreColor()),
                 option_.caption(), option_.value() || (item.itemState & ODS_SELECTED));
  return true;
}

}  // namespace

std::unique_ptr<NativeControl> MakeOptionButtonControl(FormWindow& window, ui::Control& control) {
  return std::make_unique<OptionButtonControl>(window, static_cast<ui::OptionButton&>(control));
}

}  // namespace zk::win32
