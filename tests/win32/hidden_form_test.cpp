#include <string>
#include <vector>

#include "platform/ui/control_array.h"
#include "platform/ui/controls.h"
#include "win32_fixture.h"

namespace zk::win32 {
namespace {

// The main window's kinds of controls: a frame of unit buttons, a frame of
// coloured faces, a slider, a check box, the calibration box and its
// buttons with tips, and the hidden list.
class MainLikeForm : public ui::Form {
 public:
  explicit MainLikeForm(ui::Desktop& d)
      : ui::Form(d, "frmMain"),
        units(*this, "Frame1"),
        colours(*this, "Frame2"),
        slider(*this, "Slider1"),
        check(*this, "Check1"),
        text(*this, "txtHosei"),
        accept(*this, "cmdHosei"),
        reset(*this, "cmdReset"),
        list(*this, "List1") {
    borderStyle = ui::BorderStyle::FixedSingle;
    minButton = true;
    move(0, 0, 6735, 3720);
    units.move(120, 120, 1575, 1815);
    units.setCaption("スケール単位");
    colours.move(1800, 120, 1095, 1815);
    colours.setCaption("ポイント色");
    colours.setToolTip("十字マークの色を設定します");
    for (int i = 0; i < 5; ++i) {
      unit.emplace(*this, "Option1", i, &units).move(120, 360 + 240 * i, 1215, 180);
      ui::OptionButton& face = colour.emplace(*this, "Option2", i, &colours);
      face.setGraphical(true);
      face.move(120, 240 + 240 * i, 855, 255);
    }
    slider.move(120, 2160, 6015, 255);
    check.move(120, 2760, 5175, 255);
    text.move(120, 3120, 1455, 270);
    text.setMaxLength(10);
    accept.move(1560, 3120, 975, 255);
    accept.setCaption("補正(&K)");
    accept.setToolTip("定規で寸法を確認してズレた分だけ補正できます");
    reset.move(2520, 3120, 975, 255);
    reset.setCaption("リセット(&L)");
    list.move(6600, 240, 495, 2040);
    finishDesign();
  }
  ui::Frame units;
  ui::Frame colours;
  ui::ControlArray<ui::OptionButton> unit;
  ui::ControlArray<ui::OptionButton> colour;
  ui::Slider slider;
  ui::CheckBox check;
  ui::TextBox text;
  ui::Button accept;
  ui::Button reset;
  ui::ListBox list;
};

struct HiddenForm : Win32Desktop {
  MainLikeForm form{desktop};
  ~HiddenForm() override { form.unload(); }

  std::vector<const ui::Control*> natives() const {
    std::vector<const ui::Control*> all{&form.units, &form.colours, &form.slider, &form.check,
                                        &form.text,  &form.accept,  &form.reset,  &form.list};
    for (int i = 0; i < form.unit.size(); ++i) all.push_back(&form.unit[i]);
    for (int i = 0; i < form.colour.size(); ++i) all.push_back(&form.colour[i]);
    return all;
  }
  static bool TabStop(const ui::Control& c) { return GetWindowLongW(HandleOf(c), GWL_STYLE) & WS_TABSTOP; }
  static int TabStopsOf(ui::ControlArray<ui::OptionButton>& group) {
    int n = 0;
    for (int i = 0; i < group.size(); ++i) n += TabStop(group[i]) ? 1 : 0;
    return n;
  }
};

TEST_F(HiddenForm, HasItsWindowButNoNativeControlsUntilItFirstShows) {
  form.load();
  HWND hwnd = HandleOf(form);
  ASSERT_TRUE(hwnd) << "the window is there for the tray icon";
  EXPECT_EQ(GetWindow(hwnd, GW_CHILD), nullptr);
  for (const ui::Control* c : natives()) EXPECT_EQ(HandleOf(*c), nullptr) << c->name();

  showInactive(form);
  for (const ui::Control* c : natives()) EXPECT_TRUE(HandleOf(*c)) << c->name();
}

TEST_F(HiddenForm, ShowsWhatTheModelDidWhileItWasHidden) {
  // A filter like the calibration box's: its own change is the last one.
  form.text.onChange = [this] {
    if (form.text.text().find_first_not_of("0123456789.") != std::string::npos) form.text.setText("");
  };
  form.load();
  form.unit[3].setValue(true);
  form.colour[2].setValue(true);
  form.slider.setRange(65, 250);
  form.slider.setValue(200);
  form.check.setValue(1);
  form.text.setText("0.985");
  form.text.setText("0.985a");
  form.text.setEnabled(false);
  form.accept.setEnabled(false);
  form.reset.setCaption("初期値(&L)");
  form.list.addItem("0");
  form.list.addItem("80");
  form.colours.setVisible(false);
  showInactive(form);

  for (int i = 0; i < form.unit.size(); ++i)
    EXPECT_EQ(SendMessageW(HandleOf(form.unit[i]), BM_GETCHECK, 0, 0), i == 3 ? BST_CHECKED : BST_UNCHECKED)
        << "unit " << i;
  // Each group is one tab stop, on its selected button.
  EXPECT_EQ(TabStopsOf(form.unit), 1);
  EXPECT_TRUE(TabStop(form.unit[3]));
  EXPECT_EQ(TabStopsOf(form.colour), 1);
  EXPECT_TRUE(TabStop(form.colour[2]));
  HWND slider = HandleOf(form.slider);
  EXPECT_EQ(SendMessageW(slider, TBM_GETRANGEMIN, 0, 0), 65);
  EXPECT_EQ(SendMessageW(slider, TBM_GETRANGEMAX, 0, 0), 250);
  EXPECT_EQ(SendMessageW(slider, TBM_GETPOS, 0, 0), 200);
  EXPECT_EQ(SendMessageW(HandleOf(form.check), BM_GETCHECK, 0, 0), BST_CHECKED);
  HWND text = HandleOf(form.text);
  EXPECT_EQ(WindowText(text), "");
  EXPECT_EQ(SendMessageW(text, EM_GETLIMITTEXT, 0, 0), 10);
  EXPECT_FALSE(IsWindowEnabled(text));
  EXPECT_FALSE(IsWindowEnabled(HandleOf(form.accept)));
  EXPECT_TRUE(IsWindowEnabled(HandleOf(form.reset)));
  EXPECT_EQ(WindowText(HandleOf(form.reset)), "初期値(&L)");
  EXPECT_EQ(SendMessageW(HandleOf(form.list), LB_GETCOUNT, 0, 0), 2);
  EXPECT_FALSE(IsWindowVisible(HandleOf(form.colours)));
  EXPECT_FALSE(IsWindowVisible(HandleOf(form.colour[0]))) << "a hidden frame hides its contents";
  EXPECT_TRUE(IsWindowVisible(HandleOf(form.unit[0])));

  // The tips came with the controls: the button's by its window, the frame's
  // (hidden now) not at all.
  const HWND tips = backend.windowOf(form)->tooltip;
  ASSERT_TRUE(tips);
  TTTOOLINFOW tool{};
  tool.cbSize = TTTOOLINFOW_V2_SIZE;
  tool.hwnd = HandleOf(form);
  tool.uId = reinterpret_cast<UINT_PTR>(HandleOf(form.accept));
  EXPECT_TRUE(SendMessageW(tips, TTM_GETTOOLINFOW, 0, reinterpret_cast<LPARAM>(&tool)));
  EXPECT_EQ(SendMessageW(tips, TTM_GETTOOLCOUNT, 0, 0), 1);
}

// The icons and the font wait for the first showing (the start reaches the
// tray icon sooner); shown, the window has the program's icons as its own and
// every control the user-interface font.
TEST_F(HiddenForm, ShownItHasTheProgramsIconsAndItsControlsTheUiFont) {
  form.hasIcon = true;
  form.load();
  HWND hwnd = HandleOf(form);
  ASSERT_TRUE(hwnd);
  showInactive(form);

  const auto icon = [hwnd](WPARAM size) { return SendMessageW(hwnd, WM_GETICON, size, 0); };
  EXPECT_NE(icon(ICON_BIG), 0);
  EXPECT_EQ(icon(ICON_BIG), static_cast<LRESULT>(GetClassLongPtrW(hwnd, GCLP_HICON)));
  EXPECT_NE(icon(ICON_SMALL), 0);
  EXPECT_EQ(icon(ICON_SMALL), static_cast<LRESULT>(GetClassLongPtrW(hwnd, GCLP_HICONSM)));
  const HFONT font = backend.uiFont();
  ASSERT_TRUE(font);
  for (const ui::Control* c : natives()) {
    if (c == &form.slider) continue;  // a trackbar writes nothing and keeps no font
    EXPECT_EQ(reinterpret_cast<HFONT>(SendMessageW(HandleOf(*c), WM_GETFONT, 0, 0)), font) << c->name();
  }
}

// The main window is made top-most at start while it is still hidden: it
// must not take the keyboard from the program the user is in, nor have the
// start wait for the input method it would then load; shown, it is active.
TEST_F(HiddenForm, MadeTopMostWhileHiddenStaysInactiveUntilItShows) {
  form.load();
  HWND hwnd = HandleOf(form);
  ASSERT_TRUE(hwnd);
  const HWND activeBefore = GetActiveWindow();
  ASSERT_NE(activeBefore, hwnd);
  form.setTopmostInPlace();
  EXPECT_TRUE(GetWindowLongW(hwnd, GWL_EXSTYLE) & WS_EX_TOPMOST);
  EXPECT_EQ(GetActiveWindow(), activeBefore);
  EXPECT_FALSE(IsWindowVisible(hwnd));

  form.show();
  EXPECT_EQ(GetActiveWindow(), hwnd);
  form.setTopmostInPlace();
  EXPECT_EQ(GetActiveWindow(), hwnd) << "shown, it is re-asserted as before";
}

}  // namespace
}  // namespace zk::win32
