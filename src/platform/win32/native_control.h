#pragma once

// A control realised as a native child window. Each kind is a subclass in a
// file of its own (control_<kind>.cpp): its window class and styles, how a
// property of its own reaches the window, and what the window's
// notifications mean to the model. What every kind shares (place,
// visibility, enabling, caption, tooltip) the backend applies itself.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/control.h"
#include "platform/win32/common_controls.h"
#include "platform/win32/windows_headers.h"

namespace zk::win32 {

struct FormWindow;
class Win32Backend;

class NativeControl : public ui::Peer {
 public:
  NativeControl(FormWindow& window, ui::Control& control) : window(window), control(control) {}

  struct CreateParams {
    const wchar_t* windowClass = L"BUTTON";
    DWORD style = 0;  // beyond WS_CHILD, WS_GROUP, WS_VISIBLE and WS_DISABLED
    DWORD exStyle = 0;
    std::wstring text;
    // A class of the system's controls, which comctl32 provides (or
    // redirects to its own themed version): loaded before the first such
    // window is made.
    bool systemClass = true;
  };
  // How the window is made; startsGroup: the first button of an option group.
  virtual CreateParams createParams(bool startsGroup) const = 0;
  // Pixels the window reaches below the control (a combo box's list).
  virtual int extraHeight() const { return 0; }
  // The model's caption of this kind, when it has one.
  virtual const std::string* caption() const { return nullptr; }
  // Right after the window is made: subclassing, the first state.
  virtual void created() {}
  // A property of this kind changed in the model (value, text, list).
  virtual void apply(ui::Prop) {}
  // WM_COMMAND notifications and scrolling; never while the model applies.
  virtual void command(UINT) {}
  virtual void scrolled() {}
  // WM_NOTIFY from the control; nullopt leaves it to the system. Also while
  // the model applies, since the control asks for what it shows this way.
  virtual std::optional<LRESULT> notify(const NMHDR&) { return std::nullopt; }
  // Alt and a letter is input of the control, not a mnemonic of the form.
  virtual bool takesAltLetters() const { return false; }
  // WM_CTLCOLOR*; nullopt leaves the colours to the system.
  virtual std::optional<LRESULT> colour(HDC dc);
  virtual bool drawItem(const DRAWITEMSTRUCT&) { return false; }

  Win32Backend& backend() const;
  // The answer to WM_CTLCOLOR*: this background (and text colour, when
  // given) in the device context, and the brush that paints it.
  LRESULT paintWith(HDC dc, ui::Colour back, std::optional<ui::Colour> text = std::nullopt) const;
  // Subclasses the window with proc; its reference data is this peer.
  void subclass(SUBCLASSPROC proc);

  FormWindow& window;
  ui::Control& control;
  HWND hwnd = nullptr;
};

// The peer of a native kind; nullptr for lines, labels, shapes and timers.
std::unique_ptr<NativeControl> MakeNativeControl(FormWindow& window, ui::Control& control);

// One per kind, in its file.
std::unique_ptr<NativeControl> MakeButtonControl(FormWindow& window, ui::Control& control);
std::unique_ptr<NativeControl> MakeOptionButtonControl(FormWindow& window, ui::Control& control);
std::unique_ptr<NativeControl> MakeCheckBoxControl(FormWindow& window, ui::Control& control);
std::unique_ptr<NativeControl> MakeTextBoxControl(FormWindow& window, ui::Control& control);
std::unique_ptr<NativeControl> MakeListBoxControl(FormWindow& window, ui::Control& control);
std::unique_ptr<NativeControl> MakeComboBoxControl(FormWindow& window, ui::Control& control);
std::unique_ptr<NativeControl> MakeSliderControl(FormWindow& window, ui::Control& control);
std::unique_ptr<NativeControl> MakeFrameControl(FormWindow& window, ui::Control& control);
std::unique_ptr<NativeControl> MakeListViewControl(FormWindow& window, ui::Control& control);
std::unique_ptr<NativeControl> MakeHotKeyControl(FormWindow& window, ui::Control& control);
std::unique_ptr<NativeControl> MakeUpDownControl(FormWindow& window, ui::Control& control);

// The form's controls in the order the native ones are made, which is the
// tab order: each frame's contents right after it.
std::vector<ui::Control*> TabOrder(const ui::Form& form);
// Alt and a letter that a shown label's caption marks with "&": the focus
// goes to the first control after the label that takes it, as the dialog
// manager does for a static text. False when no label has the letter.
bool FocusAfterLabelMnemonic(FormWindow& window, wchar_t letter);

// --- shared by the kinds ---
// The text of a native window, UTF-8.
std::string WindowText(HWND hwnd);
// Sets a native text only when it differs, so a field being typed in keeps its caret.
void MirrorText(HWND hwnd, const std::string& text);
// Brings a list or combo box's entries in line; the model only appends or clears.
void SyncList(HWND hwnd, const std::vector<std::string>& items, bool combo);
void SetTabStop(HWND hwnd, bool on);
// A push-button face the program draws (BS_OWNERDRAW): its colour, a raised
// or pressed edge, the caption with its mnemonic, and the focus.
void DrawButtonFace(Win32Backend& backend, const DRAWITEMSTRUCT& item, COLORREF face, COLORREF text,
                    const std::string& caption, bool down);
// The model's default colour for a control's back, the system's button face.
inline constexpr ui::Colour kSystemButtonFace = 0x8000000F;

// The id under which the backend subclasses controls.
inline constexpr UINT_PTR kControlSubclassId = 1;

// A plain child window of one colour that lets the mouse through, as a
// static control does, but of the program's own class: a window that has
// only such panels (the splash) needs nothing of comctl32. It asks its
// parent for its brush with WM_CTLCOLORSTATIC.
inline constexpr wchar_t kPanelClass[] = L"Zelkora.Panel";
LRESULT CALLBACK PanelProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

}  // namespace zk::win32
