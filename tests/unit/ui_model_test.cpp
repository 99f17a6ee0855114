#include <gtest/gtest.h>

#include "platform/headless/headless_backend.h"
#include "platform/ui/control_array.h"
#include "platform/ui/controls.h"
#include "platform/ui/desktop.h"
#include "platform/ui/form.h"

namespace zk {
namespace {

class TestForm : public ui::Form {
 public:
  explicit TestForm(ui::Desktop& d, std::string name = "frmTest")
      : ui::Form(d, std::move(name)),
        frame(*this, "Frame1"),
        text(*this, "Text1"),
        combo(*this, "Combo1"),
        check(*this, "Check1"),
        line(*this, "Line1"),
        timer(*this, "Timer1", 10) {
    for (int i = 0; i < 3; ++i) options.emplace(*this, "Option1", i, &frame);
    other.emplace(*this, "Option2", 0);
    line.setVisible(false);
    text.setText("design");
    finishDesign();
  }
  ui::Frame frame;
  ui::ControlArray<ui::OptionButton> options;
  ui::ControlArray<ui::OptionButton> other;
  ui::TextBox text;
  ui::ComboBox combo;
  ui::CheckBox check;
  ui::Line line;
  ui::Timer timer;
};

struct UiModel : ::testing::Test {
  HeadlessBackend backend;
  ui::Desktop desktop{backend, backend};
  TestForm form{desktop};
};

TEST_F(UiModel, SelectingAnOptionByCodeRunsItsClickAndDeselectsOnlyItsGroup) {
  int clicks = 0;
  form.options[1].onClick = [&] { ++clicks; };
  form.other[0].setValue(true);
  form.options[0].setValue(true);
  form.options[1].setValue(true);
  EXPECT_EQ(clicks, 1);
  EXPECT_FALSE(form.options[0].value());
  EXPECT_TRUE(form.options[1].value());
  EXPECT_TRUE(form.other[0].value()) << "another container is another group";
  form.options[1].setValue(true);
  EXPECT_EQ(clicks, 1) << "selecting the selected button raises nothing";
}

TEST_F(UiModel, SettingTextRunsChangeOnlyWhenTheTextDiffers) {
  std::vector<std::string> seen;
  form.text.onChange = [&] { seen.push_back(form.text.text()); };
  form.text.setText("1.0");
  form.text.setText("1.0");
  form.text.setText("");
  EXPECT_EQ(seen, (std::vector<std::string>{"1.0", ""}));
}

TEST_F(UiModel, AChangeHandlerThatRewritesTheTextRunsAgainOnTheNewText) {
  std::vector<std::string> seen;
  form.text.onChange = [&] {
    seen.push_back(form.text.text());
    if (form.text.text().find('a') != std::string::npos) form.text.setText("");
  };
  form.text.setText("1a");
  EXPECT_EQ(seen, (std::vector<std::string>{"1a", ""}));
  EXPECT_EQ(form.text.text(), "");
}

TEST_F(UiModel, MakingAComboEntryCurrentRunsClickButTypingRunsOnlyChange) {
  int clicks = 0, changes = 0;
  form.combo.onClick = [&] { ++clicks; };
  form.combo.onChange = [&] { ++changes; };
  form.combo.addItem("a");
  form.combo.addItem("b");
  form.combo.setListIndex(1);
  EXPECT_EQ(form.combo.text(), "b");
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(changes, 0);
  form.combo.setText("typed");
  EXPECT_EQ(form.combo.listIndex(), -1);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(changes, 1);
  form.combo.setListIndex(1);
  EXPECT_EQ(clicks, 2) << "choosing again after typing is a new choice";
}

TEST_F(UiModel, CheckBoxValueChangeByCodeRunsClick) {
  int clicks = 0;
  form.check.onClick = [&] { ++clicks; };
  form.check.setValue(1);
  form.check.setValue(1);
  form.check.setValue(0);
  EXPECT_EQ(clicks, 2);
}

TEST_F(UiModel, WritingAPropertyItsCurrentValueReachesNoBackend) {
  form.load();
  form.line.setX1(100);
  form.line.setVisible(true);
  const int before = backend.totalControlChanges();
  form.line.setX1(100);
  form.line.setVisible(true);
  form.line.setBorderColor(form.line.borderColor());
  form.text.setText(form.text.text());
  EXPECT_EQ(backend.totalControlChanges(), before);
  form.line.setX1(101);
  EXPECT_EQ(backend.totalControlChanges(), before + 1);
}

TEST_F(UiModel, EveryLoadStartsFromTheDesignState) {
  int loads = 0;
  form.onLoad = [&] { ++loads; };
  form.show();
  form.line.setVisible(true);
  form.text.setText("changed");
  form.show();
  EXPECT_EQ(loads, 1) << "showing a loaded form does not load it again";
  form.unload();
  form.load();
  EXPECT_EQ(loads, 2);
  EXPECT_FALSE(form.line.visible());
  EXPECT_EQ(form.text.text(), "design");
  EXPECT_EQ(backend.record(form).created, 2);
}

TEST_F(UiModel, OnlyAFormAllowedToCancelCanRefuseToClose) {
  form.onQueryUnload = [](bool& cancel, ui::CloseReason) { cancel = true; };
  form.load();
  EXPECT_TRUE(form.unload());
  EXPECT_FALSE(form.loaded());
  form.canCancelClose = true;
  form.load();
  EXPECT_FALSE(form.unload());
  EXPECT_TRUE(form.loaded());
}

TEST_F(UiModel, IsFormLoadedComparesNamesExactly) {
  TestForm scale(desktop, "frmScale");
  EXPECT_FALSE(desktop.isFormLoaded("frmScale"));
  scale.load();
  scale.hide();
  EXPECT_TRUE(desktop.isFormLoaded("frmScale")) << "hiding does not unload";
  EXPECT_FALSE(desktop.isFormLoaded("frmscale"));
  scale.unload();
  EXPECT_FALSE(desktop.isFormLoaded("frmScale"));
}

TEST_F(UiModel, TimersTickOnlyWhileRunningOnALoadedForm) {
  int ticks = 0;
  form.timer.onTimer = [&] { ++ticks; };
  form.timer.setRunning(true);
  backend.tickTimers(desktop);
  EXPECT_EQ(ticks, 0) << "form not loaded";
  form.load();
  form.timer.setRunning(true);
  backend.tickTimers(desktop);
  form.timer.setRunning(false);
  backend.tickTimers(desktop);
  EXPECT_EQ(ticks, 1);
}

TEST_F(UiModel, APopupReturnsAfterTheChosenCommandHasRun) {
  ui::MenuItem& menu = form.addMenu("mnuTest", "test");
  ui::MenuItem& sub = menu.add("mnuSub", "sub");
  ui::MenuItem& item = sub.add("mnuItem", "item");
  bool ran = false;
  item.onClick = [&] { ran = true; };
  form.load();
  backend.popupChoices.push_back("mnuItem");
  EXPECT_EQ(form.popupMenu(menu), &item);
  EXPECT_TRUE(ran);
  ran = false;
  sub.setEnabled(false);
  backend.popupChoices.push_back("mnuItem");
  EXPECT_EQ(form.popupMenu(menu), nullptr) << "an item in a disabled submenu cannot be reached";
  EXPECT_FALSE(ran);
}

}  // namespace
}  // namespace zk
