// Follows the Win32 up-down control: https://learn.microsoft.com/windows/win32/controls/up-down-controls
#include <algorithm>

#include "platform/ui/controls.h"
#include "platform/win32/errors.h"
#include "platform/win32/native_control.h"
#include "platform/win32/win32_backend.h"

namespace zk::win32 {

namespace {

// The arrows report a press and leave the number to the model, which
// writes it into the buddy: no UDS_SETBUDDYINT. The control's own position
// follows the buddy's number, since the system may not report a press past
// the end of its range where the position stands.
class UpDownControl final : public NativeControl {
 public:
  UpDownControl(FormWindow& w, ui::UpDown& u) : NativeControl(w, u), upDown_(u) {}

  // UDS_ARROWKEYS: Up and Down in the buddy press the arrows too.
  CreateParams createParams(bool) const override {
    return {UPDOWN_CLASSW, UDS_ARROWKEYS | UDS_HOTTRACK, 0, {}};
  }
  void created() override {
    // The buddy comes first in the form, so its window is there already.
    const auto* buddy = dynamic_cast<const NativeControl*>(upDown_.buddy().peer.get());
    if (buddy)
      SendMessageW(hwnd, UDM_SETBUDDY, reinterpret_cast<WPARAM>(buddy->hwnd), 0);
    else
      ReportFailure("UDM_SETBUDDY: the text box has no window");
    apply(ui::Prop::Value);
  }
  void apply(ui::Prop prop) override {
    if (prop != ui::Prop::Value) return;
    SendMessageW(hwnd, UDM_SETRANGE32, upDown_.min(), upDown_.max());
    followBuddy();
  }
  std::optional<LRESULT> notify(const NMHDR& header) override {
    if (header.code != UDN_DELTAPOS) return std::nullopt;
    if (!window.applying) upDown_.step(reinterpret_cast<const NMUPDOWN&>(header).iDelta);
    followBuddy();
    return TRUE;
  }

 private:
  void followBuddy() {
    const int high = std::max(upDown_.min(), upDown_.max());
    SendMessageW(hwnd, UDM_SETPOS32, 0,
                 std::clamp(upDown_.value().value_or(upDown_.min()), upDown_.min(), high));
  }
  ui::UpDown& upDown_;
};

}  // namespace

std::unique_ptr<NativeControl> MakeUpDownControl(FormWindow& window, ui::Control& control) {
  return std::make_unique<UpDownControl>(window, static_cast<ui::UpDown&>(control));
}

}  // namespace zk::win32
