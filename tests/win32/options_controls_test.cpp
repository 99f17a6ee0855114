/*
 * Checks that the native hot key field, arrows, number box and drop-down list agree with the ui
 * model in both directions. A test either sets the model and asks the control by its own messages,
 * or plays keys and clicks and reads the model. Keys are built as messages for the focused window
 * and handed to backend.dispatch, so the focus has to be set before a press. The fixture records
 * the change events, which shows echoes and steps that changed nothing.
 */
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/controls.h"
#include "platform/win32/text.h"
#include "win32_fixture.h"

namespace zk::win32 {
namespace {

// The kinds the options window brings: a hot key field, a number with its
// arrows, a drop-down list, and labels whose letters lead to the field
// after them.
class SettingsForm : public ui::Form {
 public:
  explicit SettingsForm(ui::Desktop& d)
      : ui::Form(d, "frmSettings"),
        keysLabel(*this, "lblKeys"),
        keys(*this, "hkyKeys"),
        none(*this, "chkNone"),
        numberLabel(*this, "lblNumber"),
        number(*this, "txtNumber"),
        arrows(*this, "updNumber", number),
        listLabel(*this, "lblList"),
        list(*this, "cboList") {
    borderStyle = ui::BorderStyle::FixedSingle;
    move(1500, 1500, 5000, 2400);
    keysLabel.move(120, 150, 1500, 255);
    keysLabel.setCaption("キー(&K):");
    keys.move(1680, 120, 2400, 300);
    none.move(1680, 480, 1200, 255);
    none.setCaption("なし(&N)");
    numberLabel.move(120, 900, 1500, 255);
    numberLabel.setCaption("数(&T):");
    number.move(1680, 870, 720, 300);
    number.setDigitsOnly(true);
    arrows.move(2400, 870, 255, 300);
    arrows.setRange(1, 64);
    listLabel.move(120, 1380, 1500, 255);
    listLabel.setCaption("倍率(&Z):");
    list.move(1680, 1350, 1200, 300);
    list.setListOnly(true);
    for (const char* entry : {"2 倍", "4 倍", "8 倍"}) list.addItem(entry);
    finishDesign();
  }
  // Declaration order matters: a label's letter leads to the field declared after it, and number
  // must exist before arrows, which takes it as its buddy.
  ui::Label keysLabel;
  ui::HotKeyBox keys;
  ui::CheckBox none;
  ui::Label numberLabel;
  ui::TextBox number;
  ui::UpDown arrows;
  ui::Label listLabel;
  ui::ComboBox list;
};

struct OptionsControls : Win32Desktop {
  SettingsForm form{desktop};
  int keyChanges = 0;
  // Each text the number box reported, in order. Setting up may add entries, so a test clears it
  // before counting.
  std::vector<std::string> numbers;

  void SetUp() override {
    form.keys.onChange = [this] { ++keyChanges; };
    form.number.onChange = [this] { numbers.push_back(form.number.text()); };
    form.show();
    // press, release and altLetter address GetFocus(), which is null unless a window of this
    // thread has the focus.
    SetForegroundWindow(HandleOf(form));
    settle();
  }
  ~OptionsControls() override { form.unload(); }

  // A key as the user presses it, to the window with the focus, through the
  // program's own dispatch; `message` WM_SYSKEYDOWN while Alt is held.
  void press(WPARAM key, UINT message = WM_KEYDOWN) {
    MSG msg{GetFocus(), message, key, 0, 0, {}};
    backend.dispatch(msg);
  }
  void release(WPARAM key) {
    MSG msg{GetFocus(), WM_KEYUP, key, 0xC0000001, 0, {}};
    backend.dispatch(msg);
  }
  // Alt and a letter: the character the key becomes.
  void altLetter(wchar_t letter) {
    // Bit 29 says that Alt is held, as in the message the system makes from Alt and a letter.
    MSG msg{GetFocus(), WM_SYSCHAR, static_cast<WPARAM>(letter), 1u << 29, 0, {}};
    backend.dispatch(msg);
  }
  // The key code is in the low byte and the HOTKEYF flags in the high byte; 0 means no
  // combination.
  LRESULT nativeHotKey() { return SendMessageW(HandleOf(form.keys), HKM_GETHOTKEY, 0, 0); }
};

struct HotKeyCase {
  const char* name;
  std::optional<HotKey> model;
  // What the field should answer: Ctrl+Alt+K is 0x064B, from 'K' (0x4B) and the flags 2 and 4.
  WORD native;
};

TEST_F(OptionsControls, TheHotKeyFieldShowsTheModelsCombination) {
  const HotKeyCase cases[] = {
      {"Ctrl+Alt+K", HotKey{kHotKeyCtrl | kHotKeyAlt, 'K'}, MAKEWORD('K', HOTKEYF_CONTROL | HOTKEYF_ALT)},
      {"Ctrl+Shift+F9", HotKey{kHotKeyCtrl | kHotKeyShift, VK_F9},
       MAKEWORD(VK_F9, HOTKEYF_CONTROL | HOTKEYF_SHIFT)},
      // The cursor block's keys, not the number pad's.
      {"Ctrl+Alt+Left", HotKey{kHotKeyCtrl | kHotKeyAlt, VK_LEFT},
       MAKEWORD(VK_LEFT, HOTKEYF_CONTROL | HOTKEYF_ALT | HOTKEYF_EXT)},
      {"Alt+Num5", HotKey{kHotKeyAlt, VK_NUMPAD5}, MAKEWORD(VK_NUMPAD5, HOTKEYF_ALT)},
      // The field has no Win key: it shows the rest.
      {"Win+Ctrl+X", HotKey{kHotKeyWin | kHotKeyCtrl, 'X'}, MAKEWORD('X', HOTKEYF_CONTROL)},
      {"none", std::nullopt, 0},
  };
  for (const HotKeyCase& c : cases) {
    SCOPED_TRACE(c.name);
    const int before = keyChanges;
    form.keys.setHotKey(c.model);
    EXPECT_EQ(nativeHotKey(), c.native);
    // Lets an echo from the field arrive, if there is one. For Win+Ctrl+X it would cost the model
    // its Win, which the field cannot show.
    settle();
    EXPECT_EQ(form.keys.hotKey(), c.model) << "the field echoes nothing back";
    EXPECT_EQ(keyChanges, before + 1) << "the model's own Change only";
  }
}

TEST_F(OptionsControls, KeysPressedInTheHotKeyFieldBecomeTheModelsCombination) {
  // Starts with a Win combination, so the test also shows that keys pressed in the field replace
  // it whole, Win included.
  form.keys.setHotKey(HotKey{kHotKeyWin | kHotKeyCtrl, 'X'});
  SetFocus(HandleOf(form.keys));
  press(VK_CONTROL);
  press(VK_SHIFT);
  press('J');
  EXPECT_EQ(form.keys.hotKey(), (HotKey{kHotKeyCtrl | kHotKeyShift, 'J'}));
  EXPECT_EQ(nativeHotKey(), MAKEWORD('J', HOTKEYF_CONTROL | HOTKEYF_SHIFT));
  for (WPARAM key : {WPARAM{'J'}, WPARAM{VK_SHIFT}, WPARAM{VK_CONTROL}}) release(key);
  EXPECT_EQ(form.keys.hotKey(), (HotKey{kHotKeyCtrl | kHotKeyShift, 'J'})) << "kept once the keys are up";

  // Alt with a letter is the combination, not the check box's mnemonic.
  press(VK_MENU, WM_SYSKEYDOWN);
  // N is the letter of the check box's caption, so both the key and the character after it could
  // be taken for its mnemonic.
  press('N', WM_SYSKEYDOWN);
  altLetter(L'n');
  EXPECT_EQ(form.none.value(), 0);
  EXPECT_EQ(GetFocus(), HandleOf(form.keys));
  EXPECT_EQ(form.keys.hotKey(), (HotKey{kHotKeyAlt, 'N'}));
}

TEST_F(OptionsControls, TheArrowsTakeTheModelsRangeAndStepTheBuddysText) {
  HWND arrows = HandleOf(form.arrows);
  HWND number = HandleOf(form.number);
  EXPECT_EQ(reinterpret_cast<HWND>(SendMessageW(arrows, UDM_GETBUDDY, 0, 0)), number);
  INT low = 0, high = 0;
  SendMessageW(arrows, UDM_GETRANGE32, reinterpret_cast<WPARAM>(&low), reinterpret_cast<LPARAM>(&high));
  EXPECT_EQ(std::vector<int>({low, high}), std::vector<int>({1, 64}));
  form.arrows.setRange(0, 255);
  SendMessageW(arrows, UDM_GETRANGE32, reinterpret_cast<WPARAM>(&low), reinterpret_cast<LPARAM>(&high));
  EXPECT_EQ(std::vector<int>({low, high}), std::vector<int>({0, 255}));
  EXPECT_TRUE(GetWindowLongW(number, GWL_STYLE) & ES_NUMBER);

  form.number.setText("254");
  numbers.clear();
  // Up in the box presses the upper arrow; a click on the arrows does too.
  SetFocus(number);
  press(VK_UP);
  EXPECT_EQ(form.number.text(), "255");
  RECT r{};
  GetClientRect(arrows, &r);
  // Three quarters of the way down the control lies the lower arrow, which steps the number down.
  const LPARAM lower = MAKELPARAM(r.right / 2, r.bottom * 3 / 4);
  SendMessageW(arrows, WM_LBUTTONDOWN, MK_LBUTTON, lower);
  SendMessageW(arrows, WM_LBUTTONUP, 0, lower);
  EXPECT_EQ(form.number.text(), "254");
  press(VK_UP);
  press(VK_UP);
  EXPECT_EQ(form.number.text(), "255") << "held at the top of the range";
  EXPECT_EQ(WindowText(number), "255");
  // Four steps but three changes: 254 to 255, back to 254, up to 255, and a last press that had
  // nowhere to go and so reports nothing.
  EXPECT_EQ(numbers, (std::vector<std::string>{"255", "254", "255"}));
  // The control's own position stands on the number, never at an end the
  // system might not step past.
  SendMessageW(arrows, WM_LBUTTONDOWN, MK_LBUTTON, lower);
  SendMessageW(arrows, WM_LBUTTONUP, 0, lower);
  EXPECT_EQ(SendMessageW(arrows, UDM_GETPOS32, 0, 0), 254);
}

TEST_F(OptionsControls, ALabelsLetterTakesTheFocusToTheFieldAfterIt) {
  form.number.setText("12");
  SetFocus(HandleOf(form.none));
  // One letter is given in lower case and the next in upper case; both have to match the caption's
  // capital.
  altLetter(L'z');
  EXPECT_EQ(GetFocus(), HandleOf(form.list));
  altLetter(L'T');
  EXPECT_EQ(GetFocus(), HandleOf(form.number));
  // The selection's start is in the low word and its end in the high word, so 0 and 2 cover both
  // digits of "12".
  EXPECT_EQ(SendMessageW(HandleOf(form.number), EM_GETSEL, 0, 0), MAKELRESULT(0, 2))
      << "selected to type over";
  // With keys disabled, the next control in order after the label is the check box.
  form.keys.setEnabled(false);
  altLetter(L'k');
  EXPECT_EQ(GetFocus(), HandleOf(form.none)) << "past a field that takes no focus";
}

TEST_F(OptionsControls, AListOnlyComboBoxIsADropDownList) {
  // The low two bits hold the combo box's kind, and CBS_DROPDOWNLIST is 3, both of them set.
  EXPECT_EQ(GetWindowLongW(HandleOf(form.list), GWL_STYLE) & 3, CBS_DROPDOWNLIST);
  // The index counts from 0, so 2 is the third entry.
  form.list.setListIndex(2);
  EXPECT_EQ(SendMessageW(HandleOf(form.list), CB_GETCURSEL, 0, 0), 2);
  EXPECT_EQ(WindowText(HandleOf(form.list)), "8 倍");
}

}  // namespace
}  // namespace zk::win32
