#include <string>
#include <tuple>
#include <vector>

#include "platform/ui/control_array.h"
#include "platform/ui/controls.h"
#include "win32_fixture.h"

namespace zk::win32 {
namespace {

// Two frames of colour buttons, then a text box and two buttons, as the
// main window lays them out.
class ColourForm : public ui::Form {
 public:
  explicit ColourForm(ui::Desktop& d)
      : ui::Form(d, "frmColours"),
        frameA(*this, "Frame2"),
        frameB(*this, "Frame4"),
        text(*this, "txtHosei"),
        accept(*this, "cmdHosei"),
        reset(*this, "cmdReset") {
    borderStyle = ui::BorderStyle::FixedSingle;
    move(0, 0, 6735, 3720);
    frameA.move(120, 120, 1095, 1815);
    frameB.move(1800, 120, 1095, 1815);
    for (int i = 0; i < 3; ++i) {
      for (auto [group, frame, name] :
           {std::tuple{&colourA, &frameA, "Option2"}, {&colourB, &frameB, "Option3"}}) {
        ui::OptionButton& b = group->emplace(*this, name, i, frame);
        b.setGraphical(true);
        b.move(120, 240 + 240 * i, 855, 255);
      }
    }
    text.move(120, 3120, 1455, 270);
    accept.move(1560, 3120, 975, 255);
    reset.move(2520, 3120, 975, 255);
    finishDesign();
  }
  ui::Frame frameA;
  ui::Frame frameB;
  ui::ControlArray<ui::OptionButton> colourA;
  ui::ControlArray<ui::OptionButton> colourB;
  ui::TextBox text;
  ui::Button accept;
  ui::Button reset;
};

bool IsTabStop(HWND hwnd) { return (GetWindowLongW(hwnd, GWL_STYLE) & WS_TABSTOP) != 0; }

struct KeyboardFocus : Win32Desktop {
  ColourForm form{desktop};
  std::vector<int> clicksA;

  void SetUp() override {
    for (int i = 0; i < 3; ++i) form.colourA[i].onClick = [this, i] { clicksA.push_back(i); };
    form.show();
    SetForegroundWindow(HandleOf(form));
    settle();
  }
  ~KeyboardFocus() override { form.unload(); }

  // A key as the user presses it: through the program's own dispatch.
  void press(WPARAM key) {
    MSG msg{GetFocus(), WM_KEYDOWN, key, 0, 0, {}};
    backend.dispatch(msg);
  }
  int tabStopsOf(ui::ControlArray<ui::OptionButton>& group) {
    int n = 0;
    for (int i = 0; i < group.size(); ++i) n += IsTabStop(HandleOf(group[i])) ? 1 : 0;
    return n;
  }
};

TEST_F(KeyboardFocus, EachColourGroupIsOneTabStopOnItsSelectedButton) {
  EXPECT_EQ(tabStopsOf(form.colourA), 1);
  EXPECT_EQ(tabStopsOf(form.colourB), 1);
  form.colourA[2].setValue(true);
  EXPECT_EQ(tabStopsOf(form.colourA), 1);
  EXPECT_TRUE(IsTabStop(HandleOf(form.colourA[2])));
}

TEST_F(KeyboardFocus, TheArrowsMoveWithinAColourGroupAndSelect) {
  form.colourA[0].setValue(true);
  clicksA.clear();
  SetFocus(HandleOf(form.colourA[0]));
  press(VK_DOWN);
  EXPECT_EQ(GetFocus(), HandleOf(form.colourA[1]));
  EXPECT_TRUE(form.colourA[1].value());
  press(VK_RIGHT);
  EXPECT_TRUE(form.colourA[2].value());
  press(VK_UP);
  EXPECT_TRUE(form.colourA[1].value());
  EXPECT_EQ(clicksA, (std::vector<int>{1, 2, 1}));
  EXPECT_FALSE(form.colourB[0].value()) << "the next group is not reached by the arrows";
  EXPECT_EQ(tabStopsOf(form.colourA), 1);
}

TEST_F(KeyboardFocus, DisablingOrHidingTheFocusedControlPassesTheFocusOn) {
  SetFocus(HandleOf(form.accept));
  ASSERT_EQ(GetFocus(), HandleOf(form.accept));
  form.text.setEnabled(false);
  form.accept.setEnabled(false);
  EXPECT_EQ(GetFocus(), HandleOf(form.reset));

  form.accept.setEnabled(true);
  SetFocus(HandleOf(form.accept));
  form.accept.setVisible(false);
  EXPECT_EQ(GetFocus(), HandleOf(form.reset));
}

}  // namespace
}  // namespace zk::win32
