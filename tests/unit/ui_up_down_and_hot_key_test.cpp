/*
 * Checks the arrows that step the number in a text box, and the hot key field. The arrows keep no
 * number of their own in these tests' view: value reads the box's text, while step and setValue
 * write a new text there, which runs the box's onChange if it differs. Except for the range test,
 * the form is never loaded, so all this has to work without a window.
 */
#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <string>
#include <vector>

#include "platform/headless/headless_backend.h"
#include "platform/ui/controls.h"
#include "platform/ui/desktop.h"
#include "platform/ui/form.h"

namespace zk {
namespace {

// A number box from 0 to 255 with its arrows, and a hot key field.
class NumberForm : public ui::Form {
 public:
  // The box is declared before the arrows because they take it as their buddy. The range is set
  // before finishDesign, which makes it part of the design that a later load restores.
  explicit NumberForm(ui::Desktop& d)
      : ui::Form(d, "frmNumber"),
        box(*this, "txtNumber"),
        arrows(*this, "updNumber", box),
        keys(*this, "hkyKeys") {
    arrows.setRange(0, 255);
    finishDesign();
  }
  ui::TextBox box;
  ui::UpDown arrows;
  ui::HotKeyBox keys;
};

struct UpDownAndHotKey : ::testing::Test {
  HeadlessBackend backend;
  ui::Desktop desktop{backend, backend};
  NumberForm form{desktop};
};

struct StepCase {
  const char* text;
  int delta;
  const char* after;
};

TEST_F(UpDownAndHotKey, AnArrowStepsTheBuddysNumberHeldInRange) {
  // The old number is brought into range before the step and the result after it: 300 becomes 255,
  // then 254. The two extreme deltas must end at the ends of the range, so 250 plus INT_MAX may
  // not wrap round.
  const StepCase cases[] = {
      {"5", 1, "6"},
      {"5", -1, "4"},
      {"5", 20, "25"},  // a held arrow speeds up
      {"255", 1, "255"},
      {"0", -1, "0"},
      {"300", -1, "254"},  // typed out of range: from the end it passed
      {"300", 1, "255"},
      {"-7", 1, "1"},
      {"", 1, "1"},  // no number: from the low end
      {"abc", -1, "0"},
      {" 12 ", 1, "13"},
      {"250", INT_MAX, "255"},
      {"3", INT_MIN, "0"},
  };
  for (const StepCase& c : cases) {
    SCOPED_TRACE(std::string("\"") + c.text + "\" by " + std::to_string(c.delta));
    form.box.setText(c.text);
    form.arrows.step(c.delta);
    EXPECT_EQ(form.box.text(), c.after);
  }
}

TEST_F(UpDownAndHotKey, AStepRunsTheBuddysChangeOnlyWhenTheNumberMoves) {
  std::vector<std::string> changes;
  form.box.setText("254");
  // The handler is attached after the starting text is set, so that text is not counted.
  form.box.onChange = [&] { changes.push_back(form.box.text()); };
  form.arrows.step(1);
  form.arrows.step(1);
  // 1000 is held to 255, which the box already shows, so no change runs.
  form.arrows.setValue(1000);
  EXPECT_EQ(changes, std::vector<std::string>{"255"});
  form.arrows.setValue(-3);
  EXPECT_EQ(changes, (std::vector<std::string>{"255", "0"}));
}

TEST_F(UpDownAndHotKey, TheValueIsTheBuddysTextAsAWholeNumber) {
  struct Case {
    const char* text;
    std::optional<int> value;
  };
  // Reading does not hold the number in range: 300 and -2 come back as typed. Blanks around it are
  // allowed, but anything else in the text, or a number too large for an int, gives no value.
  const Case cases[] = {
      {"42", 42},
      {" 7\t", 7},
      {"0300", 300},
      {"-2", -2},
      {"", std::nullopt},
      {"4 2", std::nullopt},
      {"1e3", std::nullopt},
      {"+5", std::nullopt},
      {"99999999999", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    form.box.setText(c.text);
    EXPECT_EQ(form.arrows.value(), c.value);
  }
}

TEST_F(UpDownAndHotKey, ANewRangeIsMirroredOnceAndLoadingRestoresTheDesignedOne) {
  form.load();
  // Loading may itself count as changes, so the test compares with the count taken after it.
  const int before = backend.changesOf(form.arrows);
  form.arrows.setRange(1, 64);
  form.arrows.setRange(1, 64);
  EXPECT_EQ(backend.changesOf(form.arrows), before + 1);
  form.unload();
  form.load();
  EXPECT_EQ(form.arrows.min(), 0);
  EXPECT_EQ(form.arrows.max(), 255);
}

TEST_F(UpDownAndHotKey, ACombinationSetByCodeRunsChangeAsTheUsersDoesAndOnlyOnAChange) {
  int changes = 0;
  form.keys.onChange = [&] { ++changes; };
  const HotKey ctrlAltK{kHotKeyCtrl | kHotKeyAlt, 'K'};
  form.keys.setHotKey(ctrlAltK);
  form.keys.setHotKey(ctrlAltK);
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(form.keys.hotKey(), ctrlAltK);
  form.keys.setHotKey(std::nullopt);
  // Clearing the field counts as a change like any other.
  EXPECT_EQ(changes, 2);
  EXPECT_EQ(form.keys.hotKey(), std::nullopt);
}

}  // namespace
}  // namespace zk
