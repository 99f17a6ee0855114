#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

#include "app_shell_fixture.h"

namespace zk {
namespace {

auto Fields(const Settings& s) {
  return std::tuple(s.unitIndex, s.scaleAlpha, s.pointColour, s.rulerColour, s.scaleColour, s.pointWidth,
                    s.rulerShown, s.hoseiFactor, s.temp1X, s.temp1Y, s.temp2X, s.temp2Y, s.noClipboardCopy,
                    s.hoseiGuideDone);
}

class MainWindow : public AppShell {
 protected:
  MainWindow() {
    StartProgram(app);
    // Back from the tray, as the user works in it.
    app.frmMain.onTrayMessage(513, ui::kLeftButton);
    backend.messages.clear();
  }
  FrmMain& f = app.frmMain;
};

TEST_F(MainWindow, EachOptionButtonWritesOnlyItsOwnSetting) {
  struct Case {
    ui::ControlArray<ui::OptionButton> FrmMain::*group;
    int button;
    std::uint8_t Settings::*field;
    std::uint8_t value;
  };
  const Case cases[] = {
      {&FrmMain::Option1, 4, &Settings::unitIndex, 4},   {&FrmMain::Option1, 2, &Settings::unitIndex, 2},
      {&FrmMain::Option2, 5, &Settings::pointColour, 5}, {&FrmMain::Option3, 2, &Settings::rulerColour, 2},
      {&FrmMain::Option4, 3, &Settings::scaleColour, 3}, {&FrmMain::Option5, 5, &Settings::pointWidth, 6},
      {&FrmMain::Option5, 0, &Settings::pointWidth, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE((f.*c.group)[c.button].name() + "(" + std::to_string(c.button) + ")");
    Settings expected = app.settings;
    expected.*c.field = c.value;
    (f.*c.group)[c.button].setValue(true);
    EXPECT_EQ(Fields(app.settings), Fields(expected));
  }
}

TEST_F(MainWindow, TheSliderStoresItsValueOnlyWhenClicked) {
  f.Slider1.setValue(200);
  EXPECT_EQ(app.settings.scaleAlpha, 80) << "a keyboard change alone is not stored";
  f.Slider1.onClick();
  EXPECT_EQ(app.settings.scaleAlpha, 200);
}

TEST_F(MainWindow, TheCheckBoxTurnsTheClipboardCopyOffAndOn) {
  f.Check1.setValue(1);
  EXPECT_EQ(app.settings.noClipboardCopy, 1);
  f.Check1.setValue(0);
  EXPECT_EQ(app.settings.noClipboardCopy, 0);
}

TEST_F(MainWindow, TheCalibrationBoxEmptiesAtTheFirstCharacterThatIsNoDigitOrPoint) {
  struct Case {
    std::string typed;
    std::vector<std::string> shown;  // after each character
  };
  const Case cases[] = {
      {"1.0a", {"1", "1.", "1.0", ""}},
      {"1..0", {"1", "1.", "1..", "1..0"}},
      {"x1", {"", "1"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    f.txtHosei.setText("");
    std::vector<std::string> shown;
    for (char ch : c.typed) {
      f.txtHosei.setText(f.txtHosei.text() + ch);
      shown.push_back(f.txtHosei.text());
    }
    EXPECT_EQ(shown, c.shown);
  }
  f.txtHosei.setText("0.98,5");
  EXPECT_EQ(f.txtHosei.text(), "") << "a pasted text is judged whole";
}

TEST_F(MainWindow, ResetPutsNoCorrectionInTheBoxAndUnlocksIt) {
  f.txtHosei.setText("0.985");
  ASSERT_FALSE(f.txtHosei.enabled());
  f.cmdReset.click();
  EXPECT_EQ(f.txtHosei.text(), "1.00");
  EXPECT_TRUE(f.txtHosei.enabled());
  EXPECT_TRUE(f.cmdHosei.enabled());
}

TEST_F(MainWindow, TheCorrectionButtonAcceptsTheFactor) {
  f.cmdReset.click();
  f.txtHosei.setText("1.02");
  f.cmdHosei.click();
  EXPECT_EQ(app.settings.hoseiFactor, 1.02);
  EXPECT_EQ(app.settings.hoseiGuideDone, 1);
  EXPECT_FALSE(f.txtHosei.enabled());
  EXPECT_FALSE(f.cmdHosei.enabled());
}

TEST_F(MainWindow, StartingTheOverlayOpensItAndPutsTheMainWindowInTheTray) {
  f.cmdReset.click();
  f.Command2.click();
  EXPECT_TRUE(app.frmScale.loaded());
  EXPECT_TRUE(app.frmScale.visible());
  EXPECT_EQ(f.windowState(), ui::WindowState::Minimized);
  EXPECT_FALSE(f.visible());
  EXPECT_TRUE(backend.trayIconPresent);
}

TEST_F(MainWindow, ARejectedCalibrationTextStartsNothing) {
  f.cmdReset.click();
  f.txtHosei.setText("1.2.3");
  f.Command2.click();
  EXPECT_EQ(timesShown("小数点が2つ以上あります。"), 1);
  EXPECT_FALSE(app.frmScale.loaded());
  EXPECT_EQ(f.windowState(), ui::WindowState::Normal);
  EXPECT_TRUE(f.visible());
}

}  // namespace
}  // namespace zk
