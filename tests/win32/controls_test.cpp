#include "platform/ui/controls.h"

#include <string>
#include <utility>
#include <vector>

#include "platform/win32/text.h"
#include "win32_fixture.h"

namespace zk::win32 {
namespace {

class SettingsLikeForm : public ui::Form {
 public:
  explicit SettingsLikeForm(ui::Desktop& d)
      : ui::Form(d, "frmSettings"),
        frame(*this, "Frame1"),
        optionA(*this, "Option1", 0, &frame),
        optionB(*this, "Option1", 1, &frame),
        check(*this, "Check1"),
        text(*this, "txtHosei"),
        combo(*this, "Combo1"),
        slider(*this, "Slider1"),
        button(*this, "cmdReset") {
    borderStyle = ui::BorderStyle::FixedSingle;
    move(0, 0, 6735, 3720);
    frame.move(120, 120, 1575, 1200);
    optionA.move(120, 360, 1095, 240);
    optionA.setCaption("Twip(&A)");
    optionB.move(120, 720, 1095, 240);
    optionB.setCaption("ミリ[mm](&B)");
    check.move(1800, 120, 3000, 255);
    text.move(1800, 480, 1455, 270);
    text.setMaxLength(10);
    combo.move(1800, 900, 2640, 300);
    slider.move(120, 1500, 6015, 255);
    button.move(1800, 2400, 975, 255);
    button.setCaption("リセット(&L)");
    finishDesign();
  }
  ui::Frame frame;
  ui::OptionButton optionA;
  ui::OptionButton optionB;
  ui::CheckBox check;
  ui::TextBox text;
  ui::ComboBox combo;
  ui::Slider slider;
  ui::Button button;
};

std::string TextOf(HWND hwnd) {
  wchar_t buffer[256] = {};
  GetWindowTextW(hwnd, buffer, 255);
  return Narrow(buffer);
}

struct Controls : Win32Desktop {
  SettingsLikeForm form{desktop};
  int textChanges = 0, comboChanges = 0, comboClicks = 0, optionClicks = 0, checkClicks = 0, sliderClicks = 0,
      buttonClicks = 0;

  void SetUp() override {
    form.text.onChange = [&] { ++textChanges; };
    form.combo.onChange = [&] { ++comboChanges; };
    form.combo.onClick = [&] { ++comboClicks; };
    form.optionA.onClick = [&] { ++optionClicks; };
    form.optionB.onClick = [&] { ++optionClicks; };
    form.check.onClick = [&] { ++checkClicks; };
    form.slider.onClick = [&] { ++sliderClicks; };
    form.button.onClick = [&] { ++buttonClicks; };
    form.load();
    form.slider.setRange(65, 250);
    form.slider.setValue(80);
    showInactive(form);
  }
  ~Controls() override { form.unload(); }
};

TEST_F(Controls, CodeChangesShowOnTheControlsAndRaiseOnlyTheModelsOwnEvents) {
  form.text.setText("0.985");
  form.combo.addItem("1440 [Twip]");
  form.combo.addItem("選択しない");
  form.combo.setText("typed");
  form.combo.setListIndex(1);
  form.optionB.setValue(true);
  form.check.setValue(1);
  settle();

  EXPECT_EQ(TextOf(HandleOf(form.text)), "0.985");
  EXPECT_EQ(SendMessageW(HandleOf(form.text), EM_GETLIMITTEXT, 0, 0), 10);
  HWND combo = HandleOf(form.combo);
  EXPECT_EQ(SendMessageW(combo, CB_GETCOUNT, 0, 0), 2);
  EXPECT_EQ(SendMessageW(combo, CB_GETCURSEL, 0, 0), 1);
  EXPECT_EQ(TextOf(combo), "選択しない");
  EXPECT_EQ(SendMessageW(HandleOf(form.optionB), BM_GETCHECK, 0, 0), BST_CHECKED);
  EXPECT_EQ(SendMessageW(HandleOf(form.optionA), BM_GETCHECK, 0, 0), BST_UNCHECKED);
  EXPECT_EQ(SendMessageW(HandleOf(form.check), BM_GETCHECK, 0, 0), BST_CHECKED);
  HWND slider = HandleOf(form.slider);
  EXPECT_EQ(SendMessageW(slider, TBM_GETRANGEMIN, 0, 0), 65);
  EXPECT_EQ(SendMessageW(slider, TBM_GETRANGEMAX, 0, 0), 250);
  EXPECT_EQ(SendMessageW(slider, TBM_GETPOS, 0, 0), 80);
  // Each change raised its event once, in the model; none came back.
  EXPECT_EQ(textChanges, 1);
  EXPECT_EQ(comboChanges, 1);
  EXPECT_EQ(comboClicks, 1);
  EXPECT_EQ(optionClicks, 1);
  EXPECT_EQ(checkClicks, 1);
  EXPECT_EQ(sliderClicks, 0);

  form.combo.clear();
  EXPECT_EQ(SendMessageW(combo, CB_GETCOUNT, 0, 0), 0);
  EXPECT_EQ(TextOf(combo), "選択しない") << "clearing the list keeps the field";
}

TEST_F(Controls, TheUsersInputRunsTheSameEventsAsCode) {
  SendMessageW(HandleOf(form.button), BM_CLICK, 0, 0);
  EXPECT_EQ(buttonClicks, 1);

  SendMessageW(HandleOf(form.optionB), BM_CLICK, 0, 0);
  EXPECT_TRUE(form.optionB.value());
  SendMessageW(HandleOf(form.optionA), BM_CLICK, 0, 0);
  EXPECT_TRUE(form.optionA.value());
  EXPECT_FALSE(form.optionB.value());
  EXPECT_EQ(SendMessageW(HandleOf(form.optionB), BM_GETCHECK, 0, 0), BST_UNCHECKED);
  SendMessageW(HandleOf(form.optionA), BM_CLICK, 0, 0);
  EXPECT_EQ(optionClicks, 2) << "choosing the chosen button raises nothing";

  SendMessageW(HandleOf(form.check), BM_CLICK, 0, 0);
  EXPECT_EQ(form.check.value(), 1);
  SendMessageW(HandleOf(form.check), BM_CLICK, 0, 0);
  EXPECT_EQ(form.check.value(), 0);
  EXPECT_EQ(checkClicks, 2);

  HWND edit = HandleOf(form.text);
  SendMessageW(edit, EM_SETSEL, 0, -1);
  SendMessageW(edit, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(L"1.0a"));
  EXPECT_EQ(form.text.text(), "1.0a");
  EXPECT_EQ(textChanges, 1);

  form.combo.addItem("24.18745 [mm]");
  form.combo.addItem("1440 [Twip]");
  form.combo.setListIndex(0);
  ASSERT_EQ(comboClicks, 1);
  HWND combo = HandleOf(form.combo);
  SendMessageW(combo, WM_KEYDOWN, VK_DOWN, 0);  // the next entry, as the arrow key chooses it
  EXPECT_EQ(form.combo.listIndex(), 1);
  EXPECT_EQ(form.combo.text(), "1440 [Twip]");
  EXPECT_EQ(comboClicks, 2);
  EXPECT_EQ(comboChanges, 0) << "choosing is no editing";

  HWND field = GetWindow(combo, GW_CHILD);
  ASSERT_TRUE(field);
  SetWindowTextW(field, L"");
  SendMessageW(combo, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(field), EN_CHANGE),
               reinterpret_cast<LPARAM>(field));
  EXPECT_EQ(form.combo.text(), "");
  EXPECT_EQ(form.combo.listIndex(), -1);
  EXPECT_EQ(comboChanges, 1);
}

TEST_F(Controls, AKeyTheComboBoxTakesTypesNothingInItsField) {
  std::vector<int> keys;
  form.combo.onKeyDown = [&](int keyCode, int) {
    keys.push_back(keyCode);
    return keyCode == 'P';
  };
  HWND field = GetWindow(HandleOf(form.combo), GW_CHILD);
  ASSERT_TRUE(field);
  SetWindowTextW(field, L"12");
  SendMessageW(field, EM_SETSEL, 2, 2);
  // As TranslateMessage makes them: the key, then its character.
  for (const auto& [key, character] : {std::pair{'P', 'p'}, std::pair{'Q', 'q'}}) {
    SendMessageW(field, WM_KEYDOWN, static_cast<WPARAM>(key), 0);
    SendMessageW(field, WM_CHAR, static_cast<WPARAM>(character), 0);
  }
  EXPECT_EQ(keys, (std::vector<int>{'P', 'Q'}));
  EXPECT_EQ(TextOf(field), "12q") << "the key taken typed nothing, the other its character";
}

TEST_F(Controls, TheSliderClicksWhenTheMouseIsReleasedOnItAndNotForKeys) {
  HWND slider = HandleOf(form.slider);
  SendMessageW(slider, WM_KEYDOWN, VK_RIGHT, 0);
  SendMessageW(slider, WM_KEYUP, VK_RIGHT, 0);
  EXPECT_EQ(form.slider.value(), 81);
  EXPECT_EQ(sliderClicks, 0);

  RECT r{};
  GetClientRect(slider, &r);
  const LPARAM nearRightEnd = MAKELPARAM(r.right - 8, (r.top + r.bottom) / 2);
  SendMessageW(slider, WM_LBUTTONDOWN, MK_LBUTTON, nearRightEnd);
  SendMessageW(slider, WM_LBUTTONUP, 0, nearRightEnd);
  EXPECT_EQ(sliderClicks, 1);
  EXPECT_GT(form.slider.value(), 81);
  EXPECT_EQ(form.slider.value(), SendMessageW(slider, TBM_GETPOS, 0, 0));
}

}  // namespace
}  // namespace zk::win32
