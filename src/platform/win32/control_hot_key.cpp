// Follows the Win32 hot key control: https://learn.microsoft.com/windows/win32/controls/hot-key-controls
#include "platform/ui/controls.h"
#include "platform/win32/native_control.h"
#include "platform/win32/win32_backend.h"

namespace zk::win32 {

namespace {

// Keys of the cursor block: without HOTKEYF_EXT the control names them as
// the number pad's keys ("Num 4" for Left).
bool IsExtendedKey(int key) {
  return (key >= VK_PRIOR && key <= VK_DOWN) || key == VK_SNAPSHOT || key == VK_INSERT || key == VK_DELETE;
}

// The control has no Win modifier: a combination with it shows without it,
// and the model keeps its own until the user presses another.
WPARAM NativeHotKey(const std::optional<HotKey>& hotKey) {
  if (!hotKey) return 0;
  BYTE flags = 0;
  if (hotKey->modifiers & kHotKeyShift) flags |= HOTKEYF_SHIFT;
  if (hotKey->modifiers & kHotKeyCtrl) flags |= HOTKEYF_CONTROL;
  if (hotKey->modifiers & kHotKeyAlt) flags |= HOTKEYF_ALT;
  if (IsExtendedKey(hotKey->key)) flags |= HOTKEYF_EXT;
  return MAKEWORD(static_cast<BYTE>(hotKey->key), flags);
}

// Modifiers held alone are no combination yet.
std::optional<HotKey> ModelHotKey(LRESULT native) {
  const BYTE key = LOBYTE(LOWORD(native));
  const BYTE flags = HIBYTE(LOWORD(native));
  if (key == 0) return std::nullopt;
  HotKey hotKey;
  hotKey.key = key;
  if (flags & HOTKEYF_SHIFT) hotKey.modifiers |= kHotKeyShift;
  if (flags & HOTKEYF_CONTROL) hotKey.modifiers |= kHotKeyCtrl;
  if (flags & HOTKEYF_ALT) hotKey.modifiers |= kHotKeyAlt;
  return hotKey;
}

// What the control can show of a combination.
std::optional<HotKey> Showable(std::optional<HotKey> hotKey) {
  if (hotKey) hotKey->modifiers &= static_cast<std::uint8_t>(~kHotKeyWin);
  return hotKey;
}

class HotKeyControl final : public NativeControl {
 public:
  HotKeyControl(FormWindow& w, ui::HotKeyBox& b) : NativeControl(w, b), box_(b) {}

  CreateParams createParams(bool) const override { return {HOTKEY_CLASSW, WS_TABSTOP, WS_EX_CLIENTEDGE, {}}; }
  void created() override { apply(ui::Prop::Value); }
  void apply(ui::Prop prop) override {
    if (prop != ui::Prop::Value) return;
    // Set again, the keys the user holds (Ctrl alone, before the letter)
    // would vanish from the field.
    if (ModelHotKey(SendMessageW(hwnd, HKM_GETHOTKEY, 0, 0)) == Showable(box_.hotKey())) return;
    SendMessageW(hwnd, HKM_SETHOTKEY, NativeHotKey(box_.hotKey()), 0);
  }
  void command(UINT code) override {
    if (code == EN_CHANGE) box_.setHotKey(ModelHotKey(SendMessageW(hwnd, HKM_GETHOTKEY, 0, 0)));
  }
  // The field has taken the combination from the key going down already.
  bool takesAltLetters() const override { return true; }
  std::optional<LRESULT> colour(HDC) override { return std::nullopt; }

 private:
  ui::HotKeyBox& box_;
};

}  // namespace

std::unique_ptr<NativeControl> MakeHotKeyControl(FormWindow& window, ui::Control& control) {
  return std::make_unique<HotKeyControl>(window, static_cast<ui::HotKeyBox&>(control));
}

}  // namespace zk::win32
